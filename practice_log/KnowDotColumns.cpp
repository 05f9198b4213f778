// The knowledge-point grid's column table. The knowledge point's header is indented with
// ideographic spaces, and its three characters are spaced by them.
#include "practice_log/KnowDotColumns.h"

#include "platform/ui/ColumnTable.h"
#include "platform/vb/VbConvert.h"

#include <QStringList>

namespace {

using Row = KnowCountRow;
using enum KnowDotColumns::Id;

// clang-format off
constexpr std::array<KnowDotColumns::Column, Count> columns{{
    // id          alignment header                           twips value
    {Number,       u"^",     u"序号",                         500,  [](const Row& r) { return r.id; }},
    {Point,        u"",      u"　　　　　　　　　知　识　点", 4200, [](const Row& r) { return r.knowDot; }},
    {SingleChoice, u"^",     u"单选",                         800,  [](const Row& r) { return r.singleChoice; }},
    {FillIn,       u"^",     u"填空",                         800,  [](const Row& r) { return r.fillIn; }},
}};
// clang-format on
static_assert(ColumnTable::inStep(columns), "each column of KnowDotColumns::Id has its entry, in enum order");

} // namespace

const std::array<KnowDotColumns::Column, KnowDotColumns::Count>& KnowDotColumns::all()
{
    return columns;
}

QString KnowDotColumns::formatString()
{
    QStringList pieces;
    for (const Column& column : columns)
        pieces.append(column.alignment.toString() + column.header.toString());
    return pieces.join(u'|');
}

QString KnowDotColumns::text(const KnowCountRow& row, int id)
{
    return CStr(columns[id].value(row));
}
