// The notes window's layout without widgets: pane rectangles after resizes, the bottom strip,
// the answer button, the splitters within and beyond their limits and the band's region.
#include "notes/FrmNotesLayout.h"

#include "tests/support/RectPrinter.h"

#include <gtest/gtest.h>

namespace {

// The pane rectangles compared by the layout tests. bar and split are the panes of the two
// splitter bars.
struct Panes
{
    QRect content, left, tree, bar, right, list, listView, note, text, split, question, rtf;
};

Panes panesOf(const FrmNotesLayout& l)
{
    return {l.PicContent.rect(),  l.PicLeft.rect(),
            l.TvNotes.rect(),     l.PicLeftRight.pane().rect(),
            l.PicRight.rect(),    l.PicRight2.rect(),
            l.LvNotes.rect(),     l.PicNote.rect(),
            l.TxtNote.rect(),     l.PicTopBottom.pane().rect(),
            l.PicQuestion.rect(), l.RtfQuestion.rect()};
}

// Compares field by field so a failure names the pane that differs.
void expectPanes(const Panes& actual, const Panes& expected, const std::string& where)
{
    EXPECT_EQ(actual.content, expected.content) << where;
    EXPECT_EQ(actual.left, expected.left) << where;
    EXPECT_EQ(actual.tree, expected.tree) << where;
    EXPECT_EQ(actual.bar, expected.bar) << where;
    EXPECT_EQ(actual.right, expected.right) << where;
    EXPECT_EQ(actual.list, expected.list) << where;
    EXPECT_EQ(actual.listView, expected.listView) << where;
    EXPECT_EQ(actual.note, expected.note) << where;
    EXPECT_EQ(actual.text, expected.text) << where;
    EXPECT_EQ(actual.split, expected.split) << where;
    EXPECT_EQ(actual.question, expected.question) << where;
    EXPECT_EQ(actual.rtf, expected.rtf) << where;
}

// A window shown at 12000 x 9000 twips with no border.
struct ShownWindow
{
    FrmNotesLayout layout;
    ShownWindow() { layout.Form.resize(12000, 9000); }
    // Presses, moves the given distance along the bar's own axis only (x for a vertical bar, y for
    // a horizontal one) and releases. Release is when the panes are placed.
    void drag(SplitterBar& bar, double by)
    {
        bar.mouseDown(Qt::LeftButton);
        bar.mouseMove(bar.axis() == SplitterBar::Axis::Vertical ? by : 0,
                      bar.axis() == SplitterBar::Axis::Vertical ? 0 : by);
        bar.mouseUp();
    }
};

} // namespace

TEST(FrmNotesLayout, ResizeGivesEachPaneItsPlace)
{
    // The panes at the least width inside a border, 5400 twips high inside.
    const Panes leastInside5400 = {{0, 330, 9135, 4035},  {0, 360, 2565, 3675},    {105, 105, 2355, 3465},
                                   {2565, 360, 45, 3675}, {2610, 360, 6525, 3675}, {2610, 360, 6525, 3675},
                                   {60, 60, 6405, 3555},  {45, 75, 6435, 2205},    {30, 405, 6375, 1770},
                                   {0, 2310, 6480, 45},   {45, 2385, 6435, 1230},  {45, 435, 6345, 765}};
    struct Case
    {
        int width, height, borderWidth, borderHeight;
        QSize outer;
        Panes panes;
        int answerLeft;
    };
    // In the first case the band is 9000 - 330 - 1035 = 7635 high, between the toolbar and the
    // bottom strip. The answer's left is 9300 - 1250, the question pane's width less 1250.
    const Case cases[] = {
        {12000,
         9000,
         0,
         0,
         {12000, 9000},
         {{0, 330, 12000, 7635},
          {0, 360, 2565, 7275},
          {105, 105, 2355, 7065},
          {2565, 360, 45, 7275},
          {2610, 360, 9390, 7275},
          {2610, 360, 9390, 7275},
          {60, 60, 9270, 7155},
          {45, 75, 9300, 2205},
          {30, 405, 9240, 1770},
          {0, 2310, 9345, 45},
          {45, 2385, 9300, 4830},
          {45, 435, 9210, 4365}},
         9300 - 1050 - 200},
        // Below the minimum with a border: 6000 high outside, and wide enough for 9135 twips
        // inside, where the answer button stands clear of the analysis button (its right edge
        // at 5175).
        {3000, 2000, 120, 600, {9255, 6000}, leastInside5400, 5185},
        // Exactly the minimum is kept; only the width is set back.
        {8999,
         6000,
         0,
         0,
         {9135, 6000},
         {{0, 330, 9135, 4635},
          {0, 360, 2565, 4275},
          {105, 105, 2355, 4065},
          {2565, 360, 45, 4275},
          {2610, 360, 6525, 4275},
          {2610, 360, 6525, 4275},
          {60, 60, 6405, 4155},
          {45, 75, 6435, 2205},
          {30, 405, 6375, 1770},
          {0, 2310, 6480, 45},
          {45, 2385, 6435, 1830},
          {45, 435, 6345, 1365}},
         5185},
        // A wide border: the outer minimum of 9000 leaves too little inside, so the window grows.
        {9000, 6000, 300, 600, {9435, 6000}, leastInside5400, 5185},
    };
    // Per these cases the inside width is kept at 9135 or more, and the outer height at 6000 or
    // more. For example, a 120-wide border with 3000 asked gives 9135 + 120 = 9255 outside.
    for (const Case& c : cases) {
        FrmNotesLayout layout;
        // Set before the resize so the minimum is applied to the width left inside the border.
        layout.Form.setNonClientSize(c.borderWidth, c.borderHeight);
        layout.Form.resize(c.width, c.height);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(QSize(layout.Form.Width(), layout.Form.Height()), c.outer) << where;
        expectPanes(panesOf(layout), c.panes, where);
        EXPECT_EQ(layout.BtnViewAnswer.left(), c.answerLeft) << where;
        // The lines under the note and the question take the note pane's width.
        EXPECT_EQ(layout.LineNote.width(), c.panes.note.width()) << where;
        EXPECT_EQ(layout.LineQuestion.width(), c.panes.note.width()) << where;
    }
}

TEST(FrmNotesLayout, ToolbarAndPictureStripFollowTheClientArea)
{
    struct Case
    {
        int width, height;
    };
    // 9690 x 6780 is the design's client area: the strip's design width is already the client's,
    // and the window's first showing lays it out all the same.
    for (const Case c : {Case{9690, 6780}, Case{12000, 9000}, Case{9135, 6000}, Case{20000, 7000}}) {
        FrmNotesLayout layout;
        layout.Form.resize(c.width, c.height);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(layout.ToolbarNotes.rect(), QRect(0, 0, c.width, 330)) << where;
        EXPECT_EQ(layout.PicBottom.rect(), QRect(0, c.height - 1035, c.width, 1035)) << where;
        EXPECT_EQ(layout.ImgBottom[0].rect(), QRect(0, 0, 2835, 1035)) << where;
        // The two end images keep their widths and the middle one takes the rest; at 12000 wide
        // that is 12000 - 2835 - 210 = 8955.
        EXPECT_EQ(layout.ImgBottom[1].rect(), QRect(2835, 0, c.width - 2835 - 210, 1035)) << where;
        EXPECT_EQ(layout.ImgBottom[2].rect(), QRect(c.width - 210, 0, 210, 1035)) << where;
        // At 9000 high the band ends at 330 + 7635 = 7965, which is exactly 9000 - 1035.
        EXPECT_EQ(layout.PicContent.rect().bottom() + 1, layout.PicBottom.top()) << "the band meets the strip";
    }
}

TEST(FrmNotesLayout, NarrowingTheWindowTakesWidthFromTheTreeSoTheRightPartKeepsItsReserve)
{
    ShownWindow w;
    // The bar moves from 2565 to 8800, so the right part starts at 8800 + 45 = 8845.
    w.drag(w.layout.PicLeftRight, 8800 - 2565);
    ASSERT_EQ(w.layout.PicRight.rect(), QRect(8845, 360, 12000 - 8845, 7275));

    // At 9135 the right part would be only 9135 - 8845 = 290 wide. The tree gives up 300 - 290 =
    // 10, putting the bar at 8790 and leaving the right part 300 wide.
    w.layout.Form.resize(9135, 9000);
    EXPECT_EQ(w.layout.PicLeft.width(), 8800 - (300 - (9135 - 8845)));
    EXPECT_EQ(w.layout.PicLeftRight.pane().left(), 8790);
    EXPECT_EQ(w.layout.PicRight.rect(), QRect(8835, 360, 300, 7275));
    EXPECT_EQ(w.layout.PicRight2.rect(), QRect(8835, 360, 300, 7275));
    EXPECT_EQ(w.layout.TvNotes.width(), 8790 - 210);
    // The reserve is kept, not grown, when the window widens again.
    w.layout.Form.resize(10000, 9000);
    EXPECT_EQ(w.layout.PicRight.rect(), QRect(8835, 360, 1165, 7275));
}

TEST(FrmNotesLayout, ShorteningTheWindowTakesHeightFromTheNoteSoTheQuestionKeepsItsReserve)
{
    ShownWindow w;
    // The bar moves from 2310 to 6000, so the note is 6000 - 75 - 30 = 5895 high.
    w.drag(w.layout.PicTopBottom, 6000 - 2310);
    ASSERT_EQ(w.layout.PicNote.height(), 6000 - 75 - 30);

    // At 7000 high the right part shrinks by 2000, from 7275 to 5275.
    w.layout.Form.resize(12000, 7000); // the right part is 5275 high, above the question's top
    // The question's top was 6075, so the note gives up 300 - (5275 - 6075) = 1100, ending at
    // 4795.
    EXPECT_EQ(w.layout.PicNote.height(), 5895 - (300 - (5275 - 6075)));
    EXPECT_EQ(w.layout.PicTopBottom.pane().top(), 75 + 4795 + 30);
    // The question starts 75 below the bar at 4900 and is 5275 - 4975 - 60 = 240 high.
    EXPECT_EQ(w.layout.PicQuestion.rect(), QRect(45, 4975, 9300, 5275 - 4975 - 60));
    EXPECT_EQ(w.layout.TxtNote.height(), 4795 - 405 - 30);
}

TEST(FrmNotesLayout, VerticalSplitterStopsAtItsLimitsAndPlacesThePanesOnRelease)
{
    struct Case
    {
        int to;
        int treeWidth;
    };
    // Drops at 601 and 11399 are taken, while 600 and 11400 are refused and the bar goes back to
    // 2565.
    const Case cases[] = {
        {4000, 4000},   {601, 601},    {600, 2565},  {500, 2565},
        {11399, 11399}, {11400, 2565}, {2565, 2565}, // released where it was
    };
    for (const Case& c : cases) {
        ShownWindow w;
        SplitterBar& bar = w.layout.PicLeftRight;
        bar.mouseDown(Qt::LeftButton);
        // Dragging moves only the bar and shows its dragging colour; the panes wait for the
        // release.
        bar.mouseMove(c.to - 2565, 0);
        EXPECT_EQ(w.layout.PicLeft.width(), 2565) << "only the bar moves while dragging";
        EXPECT_EQ(bar.BackColor(), SplitterBar::draggingColor);
        bar.mouseUp();
        const std::string where = "to " + std::to_string(c.to);
        EXPECT_EQ(bar.pane().left(), c.treeWidth) << where;
        EXPECT_EQ(w.layout.PicLeft.width(), c.treeWidth) << where;
        EXPECT_EQ(w.layout.TvNotes.width(), c.treeWidth - 210) << where;
        // The right part starts 45 past the tree, and the question and list view are 90 and 120
        // narrower than it.
        const QRect right(c.treeWidth + 45, 360, 12000 - c.treeWidth - 45, 7275);
        EXPECT_EQ(w.layout.PicRight.rect(), right) << where;
        EXPECT_EQ(w.layout.PicRight2.rect(), right) << where;
        EXPECT_EQ(w.layout.PicQuestion.width(), right.width() - 90) << where;
        EXPECT_EQ(w.layout.LvNotes.width(), right.width() - 120) << where;
        // Release restores the released colour and leaves the Tag empty.
        EXPECT_EQ(bar.BackColor(), SplitterBar::releasedColor) << where;
        EXPECT_EQ(bar.Tag(), "") << where;
    }
}

TEST(FrmNotesLayout, HorizontalSplitterStopsAtItsLimitsAndPlacesThePanesOnRelease)
{
    struct Case
    {
        int to;
        int splitTop;
    };
    // Drops at 801 and 6474 are taken, while 800 and 6475 send the bar back to 2310.
    const Case cases[] = {
        {4000, 4000}, {801, 801}, {800, 2310}, {6474, 6474}, {6475, 2310}, {2310, 2310},
    };
    for (const Case& c : cases) {
        ShownWindow w;
        w.drag(w.layout.PicTopBottom, c.to - 2310);
        const std::string where = "to " + std::to_string(c.to);
        EXPECT_EQ(w.layout.PicTopBottom.pane().top(), c.splitTop) << where;
        EXPECT_EQ(w.layout.PicNote.height(), c.splitTop - 75 - 30) << where;
        EXPECT_EQ(w.layout.TxtNote.height(), c.splitTop - 105 - 405 - 30) << where;
        const QRect question(45, c.splitTop + 75, 9300, 7275 - c.splitTop - 75 - 60);
        EXPECT_EQ(w.layout.PicQuestion.rect(), question) << where;
        EXPECT_EQ(w.layout.RtfQuestion.height(), question.height() - 435 - 30) << where;
    }
}

TEST(FrmNotesLayout, AnswerButtonKeepsItsRightMarginUntilItReachesItsLeftmostPlace)
{
    // The question pane is the right part less 90; the right part is 12000 - the bar's left - 45.
    struct Case
    {
        int barLeft;
        int questionWidth;
        int answerLeft;
    };
    // The answer's left is the question width less 1250, but never less than 500. For example,
    // 1751 - 1250 = 501, 1750 gives 500, and 1749 stays at 500.
    const Case cases[] = {
        {10114, 1751, 501}, {10115, 1750, 500}, {10116, 1749, 500}, {11399, 466, 500}, {4000, 7865, 6615},
    };
    for (const Case& c : cases) {
        ShownWindow w;
        w.drag(w.layout.PicLeftRight, c.barLeft - 2565);
        ASSERT_EQ(w.layout.PicQuestion.width(), c.questionWidth);
        EXPECT_EQ(w.layout.BtnViewAnswer.left(), c.answerLeft) << c.questionWidth;
        EXPECT_EQ(w.layout.BtnViewAnswer.top(), 15) << c.questionWidth;
    }
}

TEST(FrmNotesLayout, MinimisingSkipsRefusedStepsAndRestoringGivesTheLayoutBack)
{
    ShownWindow w;
    const Panes before = panesOf(w.layout);
    w.layout.Form.setMinimized(true);
    EXPECT_EQ(w.layout.Form.Width(), 12000);
    // Minimised, the band's width becomes 0 but it keeps its 7635 height, and the strip's top goes
    // to 0 - 1035.
    EXPECT_EQ(w.layout.PicContent.width(), 0);
    EXPECT_EQ(w.layout.PicContent.height(), 7635) << "a negative height is skipped";
    EXPECT_EQ(w.layout.PicBottom.top(), -1035);
    w.layout.Form.setMinimized(false);
    // Restoring recomputes every pane from the restored size, so the rectangles match those from
    // before minimising.
    expectPanes(panesOf(w.layout), before, "restored");
    EXPECT_EQ(w.layout.ImgBottom[1].width(), 12000 - 2835 - 210);
}

TEST(FrmNotesLayout, BandRegionRoundsOnlyTheTopCornersOfTheBandAsItIsNow)
{
    FrmNotesLayout layout;
    QRegion region;
    int handedOver = 0;
    // Records the last region handed over and how many times one was handed over.
    layout.onBandRegion = [&](const QRegion& r) {
        region = r;
        ++handedOver;
    };
    layout.Form.resize(12000, 9000);
    EXPECT_GT(handedOver, 0);
    const QSize band = layout.PicContent.pixelRect().size();
    ASSERT_EQ(band, QSize(800, 509));
    // At 800 x 509 pixels the two top corners are cut and the middle of the top row is kept. Both
    // bottom corners are kept, every row from 3 down is whole, and column 800 lies outside.
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(799, 0)));
    EXPECT_TRUE(region.contains(QPoint(400, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 508)));
    EXPECT_TRUE(region.contains(QPoint(799, 508)));
    EXPECT_TRUE(region.contains(QRect(0, 3, 800, 506)));
    EXPECT_FALSE(region.contains(QPoint(800, 100)));

    // After the resize the region follows the narrower band: column 608 is inside, 609 is outside,
    // and the top corner at 608 is cut.
    layout.Form.resize(9135, 6000);
    EXPECT_TRUE(region.contains(QPoint(608, 300)));
    EXPECT_FALSE(region.contains(QPoint(609, 300)));
    EXPECT_FALSE(region.contains(QPoint(608, 0)));
}
