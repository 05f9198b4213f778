// The grid control: format templates, texts of fixed and scrolling rows, hidden columns and
// rows, the header that stays in place, the current cell and selection, and cell colours, as
// the question grid and the knowledge-point table set them up.
#include "platform/ui/FlexGrid.h"

#include "platform/com/ComError.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<int> errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ComError& e) {
        return e.number();
    }
    return std::nullopt;
}

class FlexGridTest : public testing::Test
{
protected:
    FlexGridTest()
    {
        grid.setFont(QFont(QStringLiteral("宋体"), 9));
        grid.resize(264, 327);
    }

    // The question grid's set-up: two fixed rows of which the first is hidden, nine columns.
    void setUpQuestionGrid()
    {
        grid.setRows(3);
        grid.setFixedCols(0);
        grid.setFixedRows(2);
        grid.setFormatString("<#####|<#####|<#####|<#####|<#########|<#########|<#########|<#########|<########");
        const QStringList headers = {"题号",     "题库号",   "总题号",   "题号",    "分值",
                                     "考生得分", "试题类型", "标准答案", "考生答案"};
        for (int col = 0; col < headers.size(); ++col)
            grid.setTextMatrix(1, col, headers[col]);
        for (int col = 0; col < 3; ++col)
            grid.setColWidth(col, 0);
        grid.setRowHeight(0, 0);
    }

    QString headerText(int col) const
    {
        const QTableWidgetItem* item = grid.view()->horizontalHeaderItem(col);
        return item ? item->text() : QString();
    }

    FlexGrid grid;
};

TEST_F(FlexGridTest, FormatStringSetsColumnsAlignmentsTemplatesAndWidths)
{
    grid.setFormatString("^序号|<　　知　识　点|^单选|>#########|##");
    ASSERT_EQ(grid.Cols(), 5);
    // Widths as the design face (宋体 9 points, 12 pixels an em) lays the templates out: 12
    // pixels a Chinese character or ideographic space, 6 a half-width one, 2 more on each side.
    const struct
    {
        QString text;
        Qt::Alignment alignment;
        int pixels;
    } columns[] = {
        {"序号", Qt::AlignHCenter, 24}, {"　　知　识　点", Qt::AlignLeft, 84},
        {"单选", Qt::AlignHCenter, 24}, {"#########", Qt::AlignRight, 54},
        {"##", Qt::AlignLeft, 12},
    };
    for (int col = 0; col < 5; ++col) {
        EXPECT_EQ(grid.TextMatrix(0, col), columns[col].text) << col;
        EXPECT_EQ(headerText(col), columns[col].text) << col;
        EXPECT_EQ(grid.ColWidth(col), (columns[col].pixels + 4) * 15) << col;
        const auto alignment = Qt::Alignment(grid.view()->item(0, col)->textAlignment()) & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(alignment, columns[col].alignment) << col;
    }
}

// The rightmost dark pixel in `image` between `left` and `left + width - 2` and between `top`
// and `top + height - 2`, relative to `left`; -1 when there is none. The last pixel of each range
// is a light grid line or section edge; text is dark.
int rightmostInk(const QImage& image, int left, int top, int width, int height)
{
    for (int x = width - 2; x >= 0; --x) {
        for (int y = 0; y < height - 1; ++y) {
            if (qGray(image.pixel(left + x, top + y)) < 128)
                return x;
        }
    }
    return -1;
}

// The rightmost pixel of a cell's text as the grid draws it, relative to the cell's left edge.
int rightmostInk(QTableWidget* table, int bodyRow, int col)
{
    return rightmostInk(table->viewport()->grab().toImage(), table->columnViewportPosition(col),
                        table->rowViewportPosition(bodyRow), table->columnWidth(col), table->rowHeight(bodyRow));
}

// The same for the header's section of a column.
int rightmostHeaderInk(QTableWidget* table, int col)
{
    QHeaderView* header = table->horizontalHeader();
    return rightmostInk(header->viewport()->grab().toImage(), header->sectionViewportPosition(col), 0,
                        header->sectionSize(col), header->height());
}

TEST_F(FlexGridTest, CellTextIsDrawnAtTheFixedPitchItsColumnWasMeasuredIn)
{
    setUpQuestionGrid();
    grid.setRows(4);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTableWidget* table = grid.view();
    // Column 4 is as wide as "#########" (54 pixels) and the room on either side; row 3 is not
    // selected, so its text is the only dark ink in it.
    const int width = table->columnWidth(4);
    ASSERT_EQ(width, 58);
    int previous = -1;
    for (int length = 1; length <= 9; ++length) {
        grid.setTextMatrix(3, 4, QString(length, QLatin1Char('#')));
        const int ink = rightmostInk(table, 1, 4);
        // Each character takes six pixels; the ninth ends inside the column.
        EXPECT_GT(ink, 2 + 6 * (length - 1)) << length;
        EXPECT_LT(ink, 2 + 6 * length) << length;
        if (previous >= 0) {
            EXPECT_EQ(ink - previous, 6) << length;
        }
        previous = ink;
    }
    // A Chinese character takes twelve pixels, two half-width ones' room.
    grid.setTextMatrix(3, 4, QStringLiteral("考生答案#"));
    const int chinese = rightmostInk(table, 1, 4);
    EXPECT_GT(chinese, 2 + 48);
    EXPECT_LT(chinese, 2 + 54);
    // The header row is drawn the same way.
    grid.setTextMatrix(1, 4, QStringLiteral("考生答案#"));
    EXPECT_EQ(rightmostHeaderInk(table, 4), chinese);
}

TEST_F(FlexGridTest, QuestionGridShowsItsSecondFixedRowAsHeaderAndHidesColumns)
{
    setUpQuestionGrid();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.view()->rowCount(), 1);
    // Row 0 keeps its templates but is zero high, so row 1 is the header on screen.
    EXPECT_EQ(grid.TextMatrix(0, 4), "#########");
    EXPECT_EQ(grid.RowHeight(0), 0);
    EXPECT_EQ(headerText(6), "试题类型");
    for (int col = 0; col < 9; ++col) {
        EXPECT_EQ(grid.view()->isColumnHidden(col), col < 3) << col;
        EXPECT_EQ(grid.ColWidth(col) == 0, col < 3) << col;
    }
    // Adding rows keeps what the others hold.
    grid.setTextMatrix(2, 3, "1");
    grid.setRows(grid.Rows() + 1);
    grid.setTextMatrix(3, 3, "2");
    EXPECT_EQ(grid.TextMatrix(2, 3), "1");
    EXPECT_EQ(grid.TextMatrix(3, 3), "2");
    EXPECT_EQ(grid.TextMatrix(1, 3), "题号");
}

TEST_F(FlexGridTest, MovingRowsBetweenFixedAndScrollingKeepsTheirTexts)
{
    grid.setRows(4);
    grid.setCols(2);
    for (int row = 0; row < 4; ++row)
        grid.setTextMatrix(row, 1, QString::number(row));
    for (int fixed : {3, 0, 2, 1}) {
        grid.setFixedRows(fixed);
        EXPECT_EQ(grid.view()->rowCount(), 4 - fixed);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(grid.TextMatrix(row, 1), QString::number(row)) << fixed << " " << row;
    }
}

TEST_F(FlexGridTest, KnowledgePointTableHasAFixedColumnAndRowsOfItsOwnHeight)
{
    grid.setFormatString("^序号|　　　　　　　　　知　识　点|^单选|^填空");
    grid.setCols(4);
    grid.setRows(4);
    const int widths[] = {500, 4200, 800, 800};
    for (int col = 0; col < 4; ++col)
        grid.setColWidth(col, widths[col]);
    for (int row = 1; row < 4; ++row) {
        grid.setRowHeight(row, 300);
        grid.setTextMatrix(row, 0, QString::number(row));
    }
    EXPECT_EQ(grid.view()->columnWidth(1), 280);
    EXPECT_EQ(grid.view()->rowHeight(0), 20);
    EXPECT_EQ(grid.RowHeight(3), 300);
    EXPECT_EQ(headerText(0), "序号");
    // The fixed column is drawn as buttons and cannot be selected; the others can.
    EXPECT_FALSE(grid.view()->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid.view()->item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_NE(grid.view()->item(0, 0)->background().style(), Qt::NoBrush);
}

TEST_F(FlexGridTest, HeaderStaysWhenTheRowsScroll)
{
    setUpQuestionGrid();
    grid.setRows(102);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QScrollBar* bar = grid.view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_TRUE(grid.view()->horizontalHeader()->isVisible());
    EXPECT_EQ(grid.view()->horizontalHeader()->y(), grid.view()->frameWidth());
}

TEST_F(FlexGridTest, OutOfRangeRowsAndColumnsAreRefused)
{
    setUpQuestionGrid();
    const struct
    {
        const char* call;
        std::function<void()> run;
        int error;
    } cases[] = {
        {"TextMatrix row", [&] { grid.TextMatrix(3, 0); }, 30009},
        {"TextMatrix negative row", [&] { grid.setTextMatrix(-1, 0, "x"); }, 30009},
        {"TextMatrix column", [&] { grid.TextMatrix(2, 9); }, 30010},
        {"ColWidth", [&] { grid.setColWidth(9, 10); }, 30010},
        {"RowHeight", [&] { grid.setRowHeight(3, 10); }, 30009},
        {"Row on a fixed row", [&] { grid.setRow(1); }, 30009},
        {"RowSel beyond", [&] { grid.setRowSel(3); }, 30009},
        {"Col beyond", [&] { grid.setCol(9); }, 30010},
        {"Rows below the fixed", [&] { grid.setRows(1); }, 30009},
        {"FixedRows above Rows", [&] { grid.setFixedRows(4); }, 30009},
        {"colour of a fixed row", [&] { grid.setCellForeColor(1, 0, 255); }, 30009},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.run), c.error) << c.call;
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 9);
}

TEST_F(FlexGridTest, SelectionSetInCodeIsShownAndToldOncePerChange)
{
    setUpQuestionGrid();
    grid.setRows(5);
    int changes = 0;
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { ++changes; });

    grid.setRow(3);
    grid.setRowSel(3);
    grid.setCol(0);
    grid.setColSel(8);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.ColSel(), 8);
    // Setting RowSel to the row it already is changes nothing.
    EXPECT_EQ(changes, 3);
    const QModelIndexList selected = grid.view()->selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 9);
    for (const QModelIndex& index : selected)
        EXPECT_EQ(index.row(), 1);

    // Moving the current cell collapses the selection onto it.
    grid.setRow(4);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 0);
    grid.setColSel(8);
    grid.setCol(2);
    EXPECT_EQ(grid.RowSel(), 4);
    EXPECT_EQ(grid.ColSel(), 2);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(grid.view()->selectionModel()->selectedIndexes().size(), 1);
}

TEST_F(FlexGridTest, ClickingACellMovesTheCurrentRow)
{
    setUpQuestionGrid();
    grid.setRows(5);
    for (int row = 2; row < 5; ++row)
        grid.setTextMatrix(row, 3, QString::number(row - 1));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QList<int> rowsSeen;
    QObject::connect(&grid, &FlexGrid::SelChange, [&] { rowsSeen << grid.Row(); });
    QTableWidget* view = grid.view();
    const QRect cell = view->visualItemRect(view->item(2, 4));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(rowsSeen, QList<int>{4});
}

// The question grid opens with its current cell in a hidden column, as its window sets it: the
// arrows still move from row to row at once, and Tab and Shift+Tab leave the grid in one press.
TEST_F(FlexGridTest, ArrowsMoveFromAHiddenCurrentColumnAndTabLeavesTheGrid)
{
    setUpQuestionGrid();
    grid.setRows(5);
    grid.setRow(2);
    grid.setRowSel(2);
    grid.setCol(0);
    grid.setColSel(8);
    QWidget form;
    auto* before = new QLineEdit(&form);
    grid.setParent(&form);
    auto* after = new QLineEdit(&form);
    const auto unparent = qScopeGuard([&] { grid.setParent(nullptr); });
    QWidget::setTabOrder(before, &grid);
    QWidget::setTabOrder(&grid, after);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTableWidget* view = grid.view();

    struct Step
    {
        Qt::Key key;
        int row;
    };
    view->setFocus();
    for (const Step& step : {Step{Qt::Key_Down, 3}, Step{Qt::Key_Down, 4}, Step{Qt::Key_Up, 3}}) {
        QTest::keyClick(view, step.key);
        EXPECT_EQ(grid.Row(), step.row) << QKeySequence(step.key).toString().toStdString();
    }
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(FlexGridTest, CellColoursAreKeptPerCell)
{
    setUpQuestionGrid();
    grid.setRows(4);
    const struct
    {
        int row, col;
        qint32 color;
    } cells[] = {{2, 0, 255}, {2, 8, 255}, {3, 5, 0xC00000}};
    for (const auto& c : cells)
        grid.setCellForeColor(c.row, c.col, c.color);
    for (const auto& c : cells) {
        EXPECT_EQ(grid.CellForeColor(c.row, c.col), c.color);
        EXPECT_EQ(grid.view()->item(c.row - 2, c.col)->foreground().color(),
                  QColor::fromRgb(0xFF & c.color, (c.color >> 8) & 0xFF, (c.color >> 16) & 0xFF));
    }
    EXPECT_EQ(grid.CellForeColor(3, 0), 0);
}

TEST_F(FlexGridTest, BorderStyleNoneDrawsNoFrame)
{
    grid.setBorderStyle(0);
    EXPECT_EQ(grid.view()->frameShape(), QFrame::NoFrame);
    grid.setBorderStyle(1);
    EXPECT_NE(grid.view()->frameShape(), QFrame::NoFrame);
}

} // namespace
