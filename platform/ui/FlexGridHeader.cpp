// The style draws each section with its text left out; the text follows, in the section's own
// alignment and the header's font, inside the same margin the cells keep.
#include "platform/ui/FlexGridHeader.h"

#include "platform/ui/FixedPitchText.h"
#include "platform/ui/FlexGridDelegate.h"

#include <QPainter>
#include <QStyleOptionHeader>

FlexGridHeader::FlexGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{}

void FlexGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader section;
    initStyleOption(&section);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    const QString text = section.text;
    const Qt::Alignment alignment = section.textAlignment;
    section.text.clear();
    // Drawing the section changes the painter's state in ways that would hide the text after it.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &section, painter, this);
    painter->restore();

    painter->save();
    painter->setPen(section.palette.color(QPalette::ButtonText));
    // The section's own edge takes the room on the right, as the grid line does in the cells.
    const QRect inside = rect.adjusted(FlexGridDelegate::textMargin, 0, -1, 0);
    FixedPitchText::draw(*painter, inside, alignment, text, font());
    painter->restore();
}
