// The grid control over a QTableWidget. The table holds the rows below the fixed ones; the fixed
// rows live here, and the last one that is not zero high is shown as the table's header, so the
// header does not scroll away. Fixed columns are ordinary cells drawn as buttons, which cannot be
// selected. The grid keeps its own current cell and selection and shows them in the table.
#include "platform/ui/FlexGrid.h"

#include "platform/com/ComError.h"
#include "platform/ui/FixedPitchText.h"
#include "platform/ui/FlexGridDelegate.h"
#include "platform/ui/FlexGridHeader.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Width in twips that each new column starts with, both in the constructor and in setCols.
constexpr int defaultColWidth = 960; // twips

int toTwips(int pixels)
{
    return int(pixelsToTwips(pixels));
}

// The qint32 is turned into unsigned bits before SystemColors::toRgb sees it, so a negative value
// keeps its bit pattern.
QColor fromBgr(qint32 color)
{
    return QColor::fromRgb(SystemColors::toRgb(quint32(color)));
}

// Background of the fixed-column cells; it is looked up through SystemColors on every call, not
// stored.
QColor buttonFace()
{
    return QColor::fromRgb(SystemColors::toRgb(SystemColors::systemFlag | 15));
}

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QWidget(parent), mTable(new QTableWidget(this))
{
    // The design face is fixed-pitch; cells and header are drawn at its pitch, so a column as wide
    // as its template shows a text as long as the template.
    mTable->setHorizontalHeader(new FlexGridHeader(mTable));
    mTable->setItemDelegate(new FlexGridDelegate(mTable));
    // Cells change only through setTextMatrix; the user cannot edit them in place.
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab leave the grid for the next control, as they leave a list.
    mTable->setTabKeyNavigation(false);
    // The grid's selection is one rectangle, from the current cell to (RowSel, ColSel), so the
    // table may hold only one contiguous block.
    mTable->setSelectionMode(QAbstractItemView::ContiguousSelection);
    mTable->setWordWrap(false);
    mTable->verticalHeader()->hide();
    // Minimum section sizes of 0 let setRowHeight and setColWidth go below the style's minimum,
    // down to 0; Fixed keeps the user from dragging rows or columns to other sizes.
    mTable->verticalHeader()->setMinimumSectionSize(0);
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = mTable->horizontalHeader();
    header->setMinimumSectionSize(0);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // A click on the header selects no column, so the selection only ever comes from cells.
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    // Both signals feed takeSelection, which turns the user's moves into Row, Col, RowSel and
    // ColSel; showSelection sets mApplying so that its own changes are not read back.
    connect(mTable->selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::takeSelection);
    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlexGrid::takeSelection);

    // These lists must be sized before fillItems and showHeader index them: one fixed row with
    // empty texts at the default height, one body row and two columns, so Rows() is 2 and the
    // starting current cell (1, 1) is a body cell beside the fixed column.
    mFixedTexts = {QStringList(2)};
    mFixedHeights = {-1};
    mRowHeights = {-1};
    mColWidths = {defaultColWidth, defaultColWidth};
    mAlignments = {Qt::AlignLeft, Qt::AlignLeft};
    mTable->setColumnCount(2);
    mTable->setRowCount(1);
    fillItems();
    showHeader();
    applyRowHeights();
    showSelection();
}

int FlexGrid::Rows() const
{
    // Fixed rows are not table rows, so the count adds them back.
    return mFixedRows + mTable->rowCount();
}

void FlexGrid::setRows(int rows)
{
    // A value equal to FixedRows is allowed and leaves the table with no rows.
    if (rows < mFixedRows)
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    const int body = rows - mFixedRows;
    // mRowHeights holds one entry per table row, and new rows take the default (-1);
    // applyRowHeights indexes it by table row.
    mRowHeights.resize(body, -1);
    mTable->setRowCount(body);
    fillItems();
    applyRowHeights();
    // When rows were removed, clampSelection pulls Row and RowSel back inside the grid.
    clampSelection();
}

int FlexGrid::Cols() const
{
    return int(mColWidths.size());
}

void FlexGrid::setCols(int cols)
{
    // At least one column always remains, even with no fixed columns, and fixed columns cannot be
    // removed this way.
    if (cols < std::max(mFixedCols, 1))
        throw ComError::runtime(30010, QStringLiteral("Invalid Col value"));
    const int old = Cols();
    mColWidths.resize(cols, defaultColWidth);
    mAlignments.resize(cols, Qt::AlignLeft);
    for (QStringList& texts : mFixedTexts)
        texts.resize(cols);
    mTable->setColumnCount(cols);
    // Resizing mColWidths only records the width; setColWidth also gives the new table columns
    // their pixel width. Columns kept from before keep their width.
    for (int col = old; col < cols; ++col)
        setColWidth(col, defaultColWidth);
    fillItems();
    showHeader();
    clampSelection();
}

void FlexGrid::setFixedRows(int rows)
{
    // rows may equal Rows(): every row is then fixed and the table is empty.
    if (rows < 0 || rows > Rows())
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    // Rows move between the table and the fixed rows here; their texts go with them.
    const int total = Rows();
    // Every row's text and height is copied out before mFixedRows changes, because TextMatrix and
    // the height lists pick their store by mFixedRows. Example: with Rows 5, going from FixedRows
    // 1 to 2 moves rows 0 and 1 to mFixedTexts and leaves 3 table rows, whose heights come from
    // entries 2 to 4.
    QList<QStringList> texts;
    QList<int> heights;
    for (int row = 0; row < total; ++row) {
        QStringList line;
        for (int col = 0; col < Cols(); ++col)
            line << TextMatrix(row, col);
        texts << line;
        heights << (row < mFixedRows ? mFixedHeights[row] : mRowHeights[row - mFixedRows]);
    }
    mFixedRows = rows;
    mFixedTexts = texts.mid(0, rows);
    mFixedHeights = heights.mid(0, rows);
    mRowHeights = heights.mid(rows);
    // All table items are recreated, and then the texts of the rows below the new fixed ones are
    // written back through bodyItem, which already counts the new mFixedRows.
    mTable->clearContents();
    mTable->setRowCount(total - rows);
    fillItems();
    for (int row = rows; row < total; ++row) {
        for (int col = 0; col < Cols(); ++col)
            bodyItem(row, col)->setText(texts[row][col]);
    }
    showHeader();
    applyRowHeights();
    clampSelection();
}

void FlexGrid::setFixedCols(int cols)
{
    if (cols < 0 || cols > Cols())
        throw ComError::runtime(30010, QStringLiteral("Invalid Col value"));
    mFixedCols = cols;
    // Only body items carry the fixed-column style, so every one is restyled; cols may equal
    // Cols(), which leaves no selectable cell.
    for (int row = 0; row < mTable->rowCount(); ++row) {
        for (int col = 0; col < Cols(); ++col)
            styleItem(mTable->item(row, col), col);
    }
    clampSelection();
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    // Fixed rows read the grid's own store; any other row reads the table item mFixedRows rows
    // higher up.
    if (row < mFixedRows)
        return mFixedTexts[row][col];
    return bodyItem(row, col)->text();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    if (row >= mFixedRows) {
        bodyItem(row, col)->setText(text);
        return;
    }
    mFixedTexts[row][col] = text;
    // The edited row may be the one shown as the header, so the header is rebuilt.
    showHeader();
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    return mColWidths[col];
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // A negative width counts as 0. A zero width hides the column and leaves its pixel width
    // alone; any other width is at least 1 pixel, so a tiny width in twips does not hide the
    // column.
    mColWidths[col] = std::max(twips, 0);
    mTable->setColumnHidden(col, mColWidths[col] == 0);
    if (mColWidths[col] > 0)
        mTable->setColumnWidth(col, std::max(twipsToWholePixels(mColWidths[col]), 1));
    // Hiding or showing the current column changes which table column shownColumn picks for it.
    if (col == mCol)
        showSelection();
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    const int twips = row < mFixedRows ? mFixedHeights[row] : mRowHeights[row - mFixedRows];
    // A stored -1 reports the font-based default, converted to twips, so the reported value
    // follows font changes.
    return twips < 0 ? toTwips(defaultRowHeight()) : twips;
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    twips = std::max(twips, 0);
    if (row < mFixedRows) {
        mFixedHeights[row] = twips;
        // A fixed row's height can decide which fixed row is the header. With FixedRows 2, setting
        // row 1 to 0 shows row 0 instead; with every fixed row at 0, the header disappears.
        showHeader();
        return;
    }
    mRowHeights[row - mFixedRows] = twips;
    // Only this row: a window that sets every row's height in turn stays linear in rows.
    applyRowHeight(row - mFixedRows);
}

void FlexGrid::setFormatString(const QString& format)
{
    mFormatString = format;
    const QStringList templates = format.split(QLatin1Char('|'));
    // split always gives at least one template, and the max with mFixedCols keeps setCols from
    // failing when there are fewer templates than fixed columns.
    setCols(std::max(int(templates.size()), mFixedCols));
    // Example: "<Name|^Qty" gives two templates. "^Qty" becomes the centred text "Qty", and "<" is
    // removed only as a marker, since left is the default. Columns beyond the templates keep their
    // alignment and width.
    for (int col = 0; col < templates.size(); ++col) {
        QString text = templates[col];
        Qt::Alignment alignment = Qt::AlignLeft;
        if (text.startsWith(QLatin1Char('^')))
            alignment = Qt::AlignHCenter;
        else if (text.startsWith(QLatin1Char('>')))
            alignment = Qt::AlignRight;
        if (alignment != Qt::AlignLeft || text.startsWith(QLatin1Char('<')))
            text.remove(0, 1);
        mAlignments[col] = alignment;
        if (mFixedRows > 0)
            mFixedTexts[0][col] = text;
        // The width is the template at the fixed pitch plus a margin on each side. With a 12-pixel
        // em, "Qty" is 3 halves, so (3 * 12 + 1) / 2 = 18 pixels, plus 4 makes 22 pixels, which is
        // stored in twips.
        setColWidth(col, toTwips(FixedPitchText::width(text, font()) + 2 * FlexGridDelegate::textMargin));
    }
    // The new alignments reach existing cells only through this restyle; showHeader then rebuilds
    // the header items with them.
    for (int row = 0; row < mTable->rowCount(); ++row) {
        for (int col = 0; col < Cols(); ++col)
            styleItem(mTable->item(row, col), col);
    }
    showHeader();
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    if (row < mFixedRows)
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    // The selection collapses onto the new current cell, in the current column.
    mRow = mRowSel = row;
    mColSel = mCol;
    showSelection();
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    // Unlike setRow, this accepts a fixed column as the current column.
    mCol = mColSel = col;
    mRowSel = mRow;
    showSelection();
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    if (row < mFixedRows)
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    // Only the far corner moves; Row and Col stay where they are.
    mRowSel = row;
    showSelection();
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    mColSel = col;
    showSelection();
}

qint32 FlexGrid::CellForeColor(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    if (row < mFixedRows)
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    const QTableWidgetItem* item = bodyItem(row, col);
    // A cell with no foreground of its own reports the table's text colour, so every body cell
    // gives a value, converted back to the 0xBBGGRR form.
    const QColor color = item->foreground().style() == Qt::NoBrush ? mTable->palette().color(QPalette::Text)
                                                                   : item->foreground().color();
    return qint32(SystemColors::fromRgb(color.rgb()));
}

void FlexGrid::setCellForeColor(int row, int col, qint32 color)
{
    checkRow(row);
    checkCol(col);
    if (row < mFixedRows)
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
    bodyItem(row, col)->setForeground(fromBgr(color));
}

void FlexGrid::setBorderStyle(int style)
{
    // Any style other than 0 is stored as 1.
    mBorderStyle = style == 0 ? 0 : 1;
    mTable->setFrameShape(mBorderStyle == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The table fills the whole control.
    mTable->setGeometry(rect());
}

void FlexGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The header view keeps its own font, so it is set too; the header height and the default
        // row heights derive from the font's metrics and are recomputed.
        mTable->setFont(font());
        mTable->horizontalHeader()->setFont(font());
        showHeader();
        applyRowHeights();
    }
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows())
        throw ComError::runtime(30009, QStringLiteral("Invalid Row value"));
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols())
        throw ComError::runtime(30010, QStringLiteral("Invalid Col value"));
}

QTableWidgetItem* FlexGrid::bodyItem(int row, int col) const
{
    // Converts a grid row to a table row; callers pass a row at or below mFixedRows.
    return mTable->item(row - mFixedRows, col);
}

// Every cell has an item, so fixed columns are drawn as buttons before they hold text.
void FlexGrid::fillItems()
{
    for (int row = 0; row < mTable->rowCount(); ++row) {
        for (int col = 0; col < mTable->columnCount(); ++col) {
            // Existing items are kept, so growing the grid leaves their texts and colours in
            // place; only new cells get items.
            if (mTable->item(row, col))
                continue;
            auto* item = new QTableWidgetItem;
            styleItem(item, col);
            mTable->setItem(row, col, item);
        }
    }
}

void FlexGrid::styleItem(QTableWidgetItem* item, int col) const
{
    // A null item is skipped.
    if (!item)
        return;
    item->setTextAlignment(mAlignments[col] | Qt::AlignVCenter);
    const bool fixed = col < mFixedCols;
    // Without Selectable, fixed columns stay out of both clicks and selection ranges; the default
    // QBrush() removes the button face when a column stops being fixed.
    item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setBackground(fixed ? QBrush(buttonFace()) : QBrush());
}

void FlexGrid::showHeader()
{
    int shown = -1;
    // The header is the last fixed row whose height is not 0, and -1 (default) counts as shown.
    // Example: heights {-1, 0, 0} show row 0; when every height is 0, the header is hidden.
    for (int row = mFixedRows - 1; row >= 0 && shown < 0; --row) {
        if (mFixedHeights[row] != 0)
            shown = row;
    }
    QHeaderView* header = mTable->horizontalHeader();
    header->setVisible(shown >= 0);
    if (shown < 0)
        return;
    for (int col = 0; col < Cols(); ++col) {
        // Header items are recreated with text and alignment on each call, so any change to
        // fixed-row texts, alignments or the column count only needs this call.
        auto* item = new QTableWidgetItem(mFixedTexts[shown][col]);
        item->setTextAlignment(mAlignments[col] | Qt::AlignVCenter);
        mTable->setHorizontalHeaderItem(col, item);
    }
    const int twips = mFixedHeights[shown];
    // -1 means the font's default height; a set height is at least 1 pixel.
    header->setFixedHeight(twips < 0 ? defaultRowHeight() : std::max(twipsToWholePixels(twips), 1));
}

void FlexGrid::applyRowHeights()
{
    QHeaderView* rows = mTable->verticalHeader();
    // Each row is sized explicitly below, so rows at -1 follow the current font rather than
    // keeping an old size.
    rows->setDefaultSectionSize(defaultRowHeight());
    for (int row = 0; row < mTable->rowCount(); ++row)
        applyRowHeight(row);
}

void FlexGrid::applyRowHeight(int bodyRow)
{
    const int twips = mRowHeights[bodyRow];
    // 0 twips gives a 0-pixel row, which the vertical header's minimum of 0 allows.
    mTable->verticalHeader()->resizeSection(bodyRow, twips < 0 ? defaultRowHeight() : twipsToWholePixels(twips));
}

void FlexGrid::showSelection()
{
    // With no body rows there is no valid index to select; noteSelection still reports the clamped
    // values.
    if (mTable->rowCount() > 0) {
        // setCurrentIndex and select emit currentChanged and selectionChanged. Without mApplying,
        // takeSelection would read the half-applied state and overwrite RowSel and ColSel.
        mApplying = true;
        QItemSelectionModel* model = mTable->selectionModel();
        const QModelIndex current = mTable->model()->index(mRow - mFixedRows, mCol);
        const QModelIndex corner = mTable->model()->index(mRowSel - mFixedRows, mColSel);
        // NoUpdate moves only the current index, so the selection set next stays the rectangle
        // from (Row, Col) to the corner.
        model->setCurrentIndex(current.siblingAtColumn(shownColumn(mCol)), QItemSelectionModel::NoUpdate);
        model->select(QItemSelection(current, corner), QItemSelectionModel::ClearAndSelect);
        mApplying = false;
    }
    noteSelection();
}

// The keys move from the table's current cell, and from a hidden column they move nowhere: a
// current cell in a hidden column stands, for the table, in the nearest shown column (the next
// one, else the one before).
int FlexGrid::shownColumn(int col) const
{
    // Example: with columns 1 and 2 of four hidden, column 1 maps to 3; with columns 1 to 3
    // hidden, it maps back to 0; with every column hidden, it maps to itself.
    for (int c = col; c < Cols(); ++c) {
        if (!mTable->isColumnHidden(c))
            return c;
    }
    for (int c = col - 1; c >= 0; --c) {
        if (!mTable->isColumnHidden(c))
            return c;
    }
    return col;
}

// What the user did in the table becomes the grid's current cell and selection corner.
void FlexGrid::takeSelection()
{
    if (mApplying)
        return;
    const QModelIndex current = mTable->selectionModel()->currentIndex();
    // An invalid current index, as when the table has no rows, leaves the grid's state alone.
    if (!current.isValid())
        return;
    mRow = mRowSel = current.row() + mFixedRows;
    mCol = mColSel = current.column();
    // The corner is the side of the range that holds the current cell, opposite to it. Example
    // with one fixed row: dragging from table cell (2, 1) to (4, 3) gives Row 5, Col 3, RowSel 3,
    // ColSel 1. When no range holds the current cell, the selection stays collapsed onto it.
    for (const QItemSelectionRange& range : mTable->selectionModel()->selection()) {
        if (!range.contains(current))
            continue;
        mRowSel = (current.row() == range.top() ? range.bottom() : range.top()) + mFixedRows;
        mColSel = current.column() == range.left() ? range.right() : range.left();
        break;
    }
    noteSelection();
}

void FlexGrid::clampSelection()
{
    // lastRow is at least mFixedRows, so std::clamp's bounds stay ordered when there are no body
    // rows. Cols() is at least 1 after setCols and the constructor, so Cols() - 1 is never
    // negative.
    const int lastRow = std::max(Rows() - 1, mFixedRows);
    mRow = std::clamp(mRow, mFixedRows, lastRow);
    mRowSel = std::clamp(mRowSel, mFixedRows, lastRow);
    mCol = std::clamp(mCol, 0, Cols() - 1);
    mColSel = std::clamp(mColSel, 0, Cols() - 1);
    showSelection();
}

void FlexGrid::noteSelection()
{
    const std::array<int, 4> now = {mRow, mCol, mRowSel, mColSel};
    // One change can arrive through both currentChanged and selectionChanged, and showSelection
    // may repeat the current state; comparing with the last report sends SelChange once. mNoted
    // starts at the constructor's selection, so construction sends nothing.
    if (now == mNoted)
        return;
    mNoted = now;
    emit SelChange();
}

int FlexGrid::defaultRowHeight() const
{
    // The result is in pixels, unlike the twips the height lists store: the font's line height
    // plus 4.
    return QFontMetrics(font()).height() + 4;
}
