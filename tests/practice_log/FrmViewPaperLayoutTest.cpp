// The review window's layout without widgets: pane rectangles after resizes, the splitters
// dragged within and beyond their limits, and the view menu hiding and restoring panes.
#include "practice_log/FrmViewPaperLayout.h"

#include "tests/support/RectPrinter.h"

#include <gtest/gtest.h>

namespace {

// Holds one snapshot of every laid-out pane, so a whole layout can be saved before an action and
// compared after it.
struct Panes
{
    QRect frameLeft, grid, bar, right, title, rtfTitle, split, choice, rtfChoice, mask;
};

// Reads each pane's current rectangle. The two splitter entries come from the bar's pane(), which
// is what moves on screen, not from the SplitterBar object itself.
Panes panesOf(const FrmViewPaperLayout& l)
{
    return {l.FrameLeft.rect(), l.FlexGridQuestions.rect(), l.PicLeftRight.pane().rect(), l.PicRight.rect(),
            l.PicTitle.rect(),  l.RtfTitle.rect(),          l.PicTopBottom.pane().rect(), l.PicChoice.rect(),
            l.RtfChoice.rect(), l.PicMaskUnion.rect()};
}

// Compares pane by pane rather than as one struct, so a failure names the pane that moved. `where`
// tags the case in the failure output.
void expectPanes(const Panes& actual, const Panes& expected, const std::string& where)
{
    EXPECT_EQ(actual.frameLeft, expected.frameLeft) << where;
    EXPECT_EQ(actual.grid, expected.grid) << where;
    EXPECT_EQ(actual.bar, expected.bar) << where;
    EXPECT_EQ(actual.right, expected.right) << where;
    EXPECT_EQ(actual.title, expected.title) << where;
    EXPECT_EQ(actual.rtfTitle, expected.rtfTitle) << where;
    EXPECT_EQ(actual.split, expected.split) << where;
    EXPECT_EQ(actual.choice, expected.choice) << where;
    EXPECT_EQ(actual.rtfChoice, expected.rtfChoice) << where;
    EXPECT_EQ(actual.mask, expected.mask) << where;
}

// A window shown at 12000 x 9000 twips with no border: the client area is the same size.
struct ShownWindow
{
    FrmViewPaperLayout layout;
    // No non-client size is set here, so the outer size and the client size are both 12000 x 9000.
    ShownWindow() { layout.Form.resize(12000, 9000); }
    // Presses, moves and releases the bar. Each move is an offset from the bar's last accepted
    // position, not from the press point: 4410 - 3710 gives 700, and a further -200 is judged
    // against 700. The offset is applied only along the bar's axis, and the other coordinate stays
    // 0.
    void drag(SplitterBar& bar, std::initializer_list<double> moves)
    {
        bar.mouseDown(Qt::LeftButton);
        for (double m : moves)
            bar.mouseMove(bar.axis() == SplitterBar::Axis::Vertical ? m : 0,
                          bar.axis() == SplitterBar::Axis::Vertical ? 0 : m);
        // The panes take their new places only on release. While the button is down, only the bar
        // itself moves.
        bar.mouseUp();
    }
};

} // namespace

TEST(FrmViewPaperLayout, ResizeGivesEachPaneItsPlace)
{
    // `width` and `height` are the requested outer size and `border*` the non-client size. `outer`
    // is the size the window actually takes, and `panes` holds the expected rectangles for the
    // resulting client area.
    struct Case
    {
        int width, height, borderWidth, borderHeight;
        QSize outer;
        Panes panes;
    };
    // In every case the list keeps a width of 4410, the bar sits at 4410 with a width of 72, and
    // the right pane starts at 4482 with a width of client - 4482 - 15 (12000 gives 7503). The
    // title is 2355 high, then comes the 90-high bar, then the choices from 2445 to the bottom.
    // Each rich text box loses 60 in width. The choice box starts 375 down and is choice height -
    // 435 high (6555 gives 6120).
    const Case cases[] = {
        {12000,
         9000,
         0,
         0,
         {12000, 9000},
         {{0, -90, 4410, 9090},
          {30, 420, 4350, 8640},
          {4410, 0, 72, 9000},
          {4482, 0, 7503, 9000},
          {0, 0, 7503, 2355},
          {0, 330, 7443, 1965},
          {0, 2355, 7503, 90},
          {0, 2445, 7503, 6555},
          {0, 375, 7443, 6120},
          {0, 375, 7443, 6120}}},
        // Below the minimum with a border: the outer size grows to 9600 x 7000.
        {5000,
         3000,
         120,
         750,
         {9600, 7000},
         {{0, -90, 4410, 6340},
          {30, 420, 4350, 5890},
          {4410, 0, 72, 6250},
          {4482, 0, 4983, 6250},
          {0, 0, 4983, 2355},
          {0, 330, 4923, 1965},
          {0, 2355, 4983, 90},
          {0, 2445, 4983, 3805},
          {0, 375, 4923, 3370},
          {0, 375, 4923, 3370}}},
        // Exactly the minimum, width and height set back separately.
        {9600,
         20000,
         0,
         0,
         {9600, 20000},
         {{0, -90, 4410, 20090},
          {30, 420, 4350, 19640},
          {4410, 0, 72, 20000},
          {4482, 0, 5103, 20000},
          {0, 0, 5103, 2355},
          {0, 330, 5043, 1965},
          {0, 2355, 5103, 90},
          {0, 2445, 5103, 17555},
          {0, 375, 5043, 17120},
          {0, 375, 5043, 17120}}},
        {20000,
         6999,
         0,
         0,
         {20000, 7000},
         {{0, -90, 4410, 7090},
          {30, 420, 4350, 6640},
          {4410, 0, 72, 7000},
          {4482, 0, 15503, 7000},
          {0, 0, 15503, 2355},
          {0, 330, 15443, 1965},
          {0, 2355, 15503, 90},
          {0, 2445, 15503, 4555},
          {0, 375, 15443, 4120},
          {0, 375, 15443, 4120}}},
    };
    // A fresh layout for each case, so no earlier resize or drag carries over.
    for (const Case& c : cases) {
        FrmViewPaperLayout layout;
        // The border is set before the resize, so the minimum of 9600 x 7000 is applied to the
        // outer size. With a 120 x 750 border, the client area becomes 9480 x 6250.
        layout.Form.setNonClientSize(c.borderWidth, c.borderHeight);
        layout.Form.resize(c.width, c.height);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(QSize(layout.Form.Width(), layout.Form.Height()), c.outer) << where;
        expectPanes(panesOf(layout), c.panes, where);
        // The question-number box stays 4380 wide whatever the window size, because it follows the
        // list width, less 30.
        EXPECT_EQ(layout.LneQuestionNo.width(), 4410 - 30) << where;
    }
}

TEST(FrmViewPaperLayout, LoadingMaskIsCentredOverTheChoiceBoxWhenTheBuildHasOne)
{
    ShownWindow w;
    // The choice box is 7443 x 6120: (7443 - 2760) / 2 = 2341.5 rounds to the even 2342.
    EXPECT_EQ(w.layout.PbUnion.rect(), QRect(2342, 2880, 2760, 360));
    // The label is 210 high and sits directly on the bar. The bar's top is (6120 - 360) / 2 =
    // 2880.
    EXPECT_EQ(w.layout.LblUnion.rect(), QRect(2342, 2880 - 210, 2340, 210));

    // Built without the mask, the layout still places the choice box, but the mask and the
    // progress bar keep their design rectangles.
    FrmViewPaperLayout withoutMask(false);
    withoutMask.Form.resize(12000, 9000);
    EXPECT_EQ(withoutMask.RtfChoice.rect(), QRect(0, 375, 7443, 6120));
    EXPECT_EQ(withoutMask.PicMaskUnion.rect(), QRect(165, 540, 3105, 930));
    EXPECT_EQ(withoutMask.PbUnion.rect(), QRect(300, 405, 2760, 360));
}

TEST(FrmViewPaperLayout, ShownAtItsDesignSizeEveryPaneIsLaidOut)
{
    // The design's client area under a border and menu bar of 120 x 1050 twips: the window
    // grows to its minimum and each pane takes its place from its rule, not from the design.
    FrmViewPaperLayout layout;
    layout.Form.setNonClientSize(120, 1050);
    layout.Form.resize(8955 + 120, 5685 + 1050);
    // The requested 9075 x 6735 is below the 9600 x 7000 minimum. Removing the 120 x 1050 border
    // leaves a client area of 9480 x 5950.
    ASSERT_EQ(QSize(layout.Form.ScaleWidth(), layout.Form.ScaleHeight()), QSize(9480, 5950));
    EXPECT_EQ(layout.FlexGridQuestions.rect(), QRect(30, 420, 4350, 5590));
    EXPECT_EQ(layout.PicRight.rect(), QRect(4482, 0, 9480 - 4482 - 15, 5950));
    EXPECT_EQ(layout.PicChoice.rect(), QRect(0, 2445, 4983, 5950 - 2445));
    // 5950 - 2445 - 375 - 60 gives 3070, the height that is halved to centre the bar.
    EXPECT_EQ(layout.RtfChoice.rect(), QRect(0, 375, 4923, 5950 - 2445 - 375 - 60));
    // The mask covers the choice box and centres the progress bar, its label above it:
    // (4923 - 2760) / 2 = 1081.5 rounds to the even 1082, (3070 - 360) / 2 = 1355.
    EXPECT_EQ(layout.PicMaskUnion.rect(), layout.RtfChoice.rect());
    EXPECT_EQ(layout.PbUnion.rect(), QRect(1082, 1355, 2760, 360));
    EXPECT_EQ(layout.LblUnion.rect(), QRect(1082, 1355 - 210, 2340, 210));
}

TEST(FrmViewPaperLayout, MinimisingSkipsRefusedStepsAndRestoringGivesTheLayoutBack)
{
    ShownWindow w;
    const Panes before = panesOf(w.layout);
    // A minimised window has no client area. The right pane's width would be 0 - 4482 - 15, so
    // that step is refused, while its height of 0 is accepted.
    w.layout.Form.setMinimized(true);
    EXPECT_EQ(w.layout.Form.Width(), 12000) << "a minimised window keeps its size";
    EXPECT_EQ(w.layout.PicRight.width(), 7503) << "a negative width is skipped";
    EXPECT_EQ(w.layout.PicRight.height(), 0);
    w.layout.Form.setMinimized(false);
    // Restoring lays everything out again from the full size, so no pane keeps the zero height it
    // had while minimised.
    expectPanes(panesOf(w.layout), before, "restored");
}

TEST(FrmViewPaperLayout, VerticalSplitterStopsAtItsLimitsAndPlacesThePanesOnRelease)
{
    // `border` is the non-client width set before the drag. `listWidth` is the expected list
    // width, which is also the bar's left edge after release. `rightWidth` is the expected width
    // of the right pane.
    struct Case
    {
        std::initializer_list<double> moves;
        int border;
        int listWidth;
        int rightWidth;
    };
    // The bar must stay strictly more than 600 from each side. A move that lands on or beyond a
    // limit is refused and the bar stays where it was. On release the right pane runs from the
    // bar's right edge to the client edge, so its width here is 12000 - list - 72, with no 15
    // taken off.
    const Case cases[] = {
        {{-3710, -200}, 0, 700, 12000 - 700 - 72},  // 700, then 500 refused
        {{-3810}, 0, 4410, 12000 - 4410 - 72},      // 600 is on the limit: unmoved
        {{6989}, 0, 11399 - 0, 12000 - 11399 - 72}, // 11399 is just inside 12000 - 600 ...
        {{6989}, 300, 11700 - 400, 328},            // ... but a list that wide is cut back
        {{6990}, 0, 4410, 12000 - 4410 - 72},       // 11400 is on the limit
        {{}, 0, 4410, 12000 - 4410 - 72},           // released unmoved: the same places
    };
    for (const Case& c : cases) {
        ShownWindow w;
        // With a 300 border the client width drops to 11700. The drag still accepts 11399, but on
        // release the list is cut to 11700 - 400 = 11300, which leaves 11700 - 11300 - 72 = 328
        // for the right pane.
        w.layout.Form.setNonClientSize(c.border, 0);
        // The panes are placed again for the new client area before the drag, so the release
        // starts from a layout that matches the border.
        w.layout.LayoutLeftPane();
        w.layout.LayoutRightPane();
        SplitterBar& bar = w.layout.PicLeftRight;
        bar.mouseDown(Qt::LeftButton);
        for (double m : c.moves)
            bar.mouseMove(m, 0);
        EXPECT_EQ(w.layout.FrameLeft.width(), 4410) << "only the bar moves while dragging";
        bar.mouseUp();
        const std::string where = std::to_string(c.listWidth);
        EXPECT_EQ(w.layout.FrameLeft.width(), c.listWidth) << where;
        EXPECT_EQ(bar.pane().left(), c.listWidth) << where;
        EXPECT_EQ(w.layout.FlexGridQuestions.width(), c.listWidth - 60) << where;
        EXPECT_EQ(w.layout.PicRight.left(), c.listWidth + 72) << where;
        EXPECT_EQ(w.layout.PicRight.width(), c.rightWidth) << where;
        EXPECT_EQ(w.layout.PicTitle.width(), c.rightWidth) << where;
        EXPECT_EQ(w.layout.RtfChoice.width(), c.rightWidth - 60) << where;
        // After release the bar is back in its released colour and its Tag is empty, so no drag is
        // left in progress.
        EXPECT_EQ(bar.BackColor(), SplitterBar::releasedColor);
        EXPECT_EQ(bar.Tag(), "");
    }
}

TEST(FrmViewPaperLayout, HorizontalSplitterStopsAtItsLimitsAndPlacesThePanesOnRelease)
{
    struct Case
    {
        std::initializer_list<double> moves;
        int titleHeight;
    };
    // Offsets are added to the title height of 2355. For example, 2645 gives 5000, then 3398 gives
    // 8398, and then 2 would reach 8400 = 9000 - 600, which is refused, so the bar stays at 8398.
    // -1754 gives 601, just inside the top limit of 600.
    const Case cases[] = {
        {{2645}, 5000},  {{2645, 3398, 2}, 8398}, // 8400 = 9000 - 600 is on the limit: the bar stays
        {{-1755}, 2355},                          // 600 is on the limit
        {{-1754}, 601},  {{6044}, 8399},
    };
    for (const Case& c : cases) {
        ShownWindow w;
        SplitterBar& bar = w.layout.PicTopBottom;
        w.drag(bar, c.moves);
        const std::string where = std::to_string(c.titleHeight);
        EXPECT_EQ(w.layout.PicTitle.height(), c.titleHeight) << where;
        // The title box starts 330 down and loses 60 more, so it is 390 shorter than its pane.
        EXPECT_EQ(w.layout.RtfTitle.height(), c.titleHeight - 330 - 60) << where;
        EXPECT_EQ(bar.pane().top(), c.titleHeight) << where;
        // The choices start just below the 90-high bar and fill the rest of the height.
        EXPECT_EQ(w.layout.PicChoice.rect(), QRect(0, c.titleHeight + 90, 7503, 9000 - c.titleHeight - 90)) << where;
        EXPECT_EQ(w.layout.RtfChoice.height(), 9000 - c.titleHeight - 90 - 375 - 60) << where;
    }
}

TEST(FrmViewPaperLayout, ShrinkingTheWindowCutsWidePanesBackSoTheOthersKeepTheirShare)
{
    ShownWindow w;
    // The list is dragged to 9300 and the title to 8000. Both are within the limits at 12000 x
    // 9000.
    w.drag(w.layout.PicLeftRight, {9300 - 4410});
    w.drag(w.layout.PicTopBottom, {8000 - 2355});
    ASSERT_EQ(w.layout.FrameLeft.width(), 9300);
    ASSERT_EQ(w.layout.PicTitle.height(), 8000);

    // At 9600 x 7000 the list is cut to 9600 - 400 = 9200 and the title to 7000 - 600 = 6400. That
    // leaves the right pane 9600 - 9272 - 15 = 313 wide, and the choices 7000 - 6490 = 510 high.
    w.layout.Form.resize(9600, 7000);
    EXPECT_EQ(w.layout.FrameLeft.width(), 9600 - 400);
    EXPECT_EQ(w.layout.PicRight.rect(), QRect(9200 + 72, 0, 9600 - 9200 - 72 - 15, 7000));
    EXPECT_EQ(w.layout.PicTitle.height(), 7000 - 600);
    EXPECT_EQ(w.layout.PicChoice.rect(), QRect(0, 6490, 313, 510));
    // The pane keeps what the cut left it when the window grows again.
    w.layout.Form.resize(12000, 9000);
    EXPECT_EQ(w.layout.FrameLeft.width(), 9200);
    EXPECT_EQ(w.layout.PicTitle.height(), 6400);
}

TEST(FrmViewPaperLayout, HidingTheListGivesTheRightPaneTheWholeWidth)
{
    ShownWindow w;
    const Panes before = panesOf(w.layout);
    // Item 0 is the list. Unchecking it hides the list and its bar, and parks the bar at -72 so
    // that its right edge meets the window's left edge.
    w.layout.mnuViewArr_Click(0);
    EXPECT_FALSE(w.layout.mnuViewArr[0].Checked);
    EXPECT_FALSE(w.layout.FrameLeft.visible());
    EXPECT_FALSE(w.layout.PicLeftRight.pane().visible());
    EXPECT_EQ(w.layout.PicLeftRight.pane().left(), -72);
    EXPECT_EQ(w.layout.PicRight.rect(), QRect(0, 0, 12000 - 15, 9000));
    EXPECT_EQ(w.layout.RtfChoice.width(), 12000 - 15 - 60);

    // A second click checks the item again, and the layout comes back exactly as it was before.
    w.layout.mnuViewArr_Click(0);
    EXPECT_TRUE(w.layout.FrameLeft.visible());
    EXPECT_TRUE(w.layout.PicLeftRight.pane().visible());
    expectPanes(panesOf(w.layout), before, "list shown again");
}

TEST(FrmViewPaperLayout, TheLastCheckedViewCannotBeSwitchedOff)
{
    // `clicks` are the menu items clicked in order (0 is the list, 1 the text, 2 the choices).
    // `checked` is the expected state of each item afterwards.
    struct Case
    {
        std::vector<int> clicks;
        std::array<bool, 3> checked;
    };
    // A click that would uncheck the only item still checked is ignored. For example, after 0 and
    // 1 are off, clicking 2 leaves it on. Items that are off can always be checked again.
    const Case cases[] = {
        {{0, 1, 2}, {false, false, true}}, // the choices are the last view
        {{0, 2, 1}, {false, true, false}},  {{1, 2, 0}, {true, false, false}},
        {{1, 2, 1}, {true, true, false}}, // the text may come back
        {{0, 0, 1, 1}, {true, true, true}},
    };
    for (const Case& c : cases) {
        ShownWindow w;
        for (int i : c.clicks)
            w.layout.mnuViewArr_Click(i);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(w.layout.mnuViewArr[i].Checked, c.checked[i]) << "item " << i;
    }
}

TEST(FrmViewPaperLayout, HidingBothRightViewsStoresTheRightWidthForItsReturn)
{
    ShownWindow w;
    // Hiding both the text and the choices hides the right pane. Its width of 7503 is stored as
    // text in item 0's Tag, and the list takes the whole width.
    w.layout.mnuViewArr_Click(1);
    w.layout.mnuViewArr_Click(2);
    EXPECT_FALSE(w.layout.PicRight.visible());
    EXPECT_EQ(w.layout.mnuViewArr[0].Tag, "7503");
    EXPECT_EQ(w.layout.FrameLeft.width(), 12000);
    EXPECT_EQ(w.layout.FlexGridQuestions.width(), 12000 - 60);
    // The bar is parked at the client width, so it starts just past the right edge.
    EXPECT_EQ(w.layout.PicLeftRight.pane().left(), 12000) << "the bar waits just outside the window";

    w.layout.Form.resize(13000, 9000); // the list follows the window while alone
    EXPECT_EQ(w.layout.FrameLeft.width(), 13000);
    EXPECT_EQ(w.layout.mnuViewArr[0].Tag, "7503");

    // Checking the text again gives the right pane its stored width, measured from the right edge,
    // 13000 - 7503. The list keeps the rest less the bar, and the Tag is cleared.
    w.layout.mnuViewArr_Click(1);
    EXPECT_TRUE(w.layout.PicRight.visible());
    EXPECT_EQ(w.layout.mnuViewArr[0].Tag, "") << "a saved size is used once";
    EXPECT_EQ(w.layout.FrameLeft.width(), 13000 - 7503 - 72);
    EXPECT_EQ(w.layout.PicRight.rect(), QRect(13000 - 7503, 0, 7503 - 15, 9000));
    EXPECT_TRUE(w.layout.PicTitle.visible());
    EXPECT_FALSE(w.layout.PicChoice.visible());
    EXPECT_EQ(w.layout.PicTitle.height(), 9000) << "the text alone fills the right pane";
}

TEST(FrmViewPaperLayout, ASavedWidthThatLeavesTooLittleIsCutBackOnReturn)
{
    ShownWindow w;
    w.layout.mnuViewArr_Click(1);
    w.layout.mnuViewArr_Click(2);
    // A stored width of 100 would leave the list far wider than the window allows, so on return
    // the list is cut to the client width less 400.
    w.layout.mnuViewArr[0].Tag = "100"; // would leave the list 12000 - 100 - 72
    w.layout.Form.resize(9600, 9000);
    w.layout.mnuViewArr_Click(2);
    EXPECT_EQ(w.layout.FrameLeft.width(), 9600 - 400);
    // 9600 - 9200 - 72 - 15 gives 313.
    EXPECT_EQ(w.layout.PicRight.width(), 9600 - 9200 - 72 - 15);
}

TEST(FrmViewPaperLayout, HidingTheChoicesKeepsTheirHeightAndCheckingThemGivesItBack)
{
    ShownWindow w;
    // The title is dragged to 4000, so the choices start at 4090 and are 4910 high.
    w.drag(w.layout.PicTopBottom, {4000 - 2355});
    ASSERT_EQ(w.layout.PicChoice.height(), 9000 - 4090);

    // Hiding the choices stores their height as text in item 2's Tag. Their bar is parked at -90,
    // and the text pane fills the whole height.
    w.layout.mnuViewArr_Click(2);
    EXPECT_EQ(w.layout.mnuViewArr[2].Tag, "4910");
    EXPECT_FALSE(w.layout.PicChoice.visible());
    EXPECT_FALSE(w.layout.PicTopBottom.pane().visible());
    EXPECT_EQ(w.layout.PicTopBottom.pane().top(), -90);
    EXPECT_EQ(w.layout.PicTitle.height(), 9000);

    w.layout.Form.resize(12000, 10000); // the text pane follows the window meanwhile
    EXPECT_EQ(w.layout.PicTitle.height(), 10000);

    // On return the choices take the stored height at the bottom of the new height of 10000. The
    // text gets 10000 - 4910 - 90 = 5000, and the Tag is cleared.
    w.layout.mnuViewArr_Click(2);
    EXPECT_EQ(w.layout.mnuViewArr[2].Tag, "");
    EXPECT_TRUE(w.layout.PicTopBottom.pane().visible());
    EXPECT_EQ(w.layout.PicTitle.height(), 10000 - 4910 - 90);
    EXPECT_EQ(w.layout.PicChoice.rect(), QRect(0, 10000 - 4910, 7503, 4910));
}

TEST(FrmViewPaperLayout, ChoicesAloneStartAtTheTopOfTheRightPane)
{
    ShownWindow w;
    // Hiding the text does not store anything in a Tag. The text pane keeps its height, and the
    // choices move up to the top of the right pane.
    w.layout.mnuViewArr_Click(1);
    EXPECT_FALSE(w.layout.PicTitle.visible());
    EXPECT_EQ(w.layout.PicTitle.height(), 2355) << "the hidden text pane keeps its height";
    EXPECT_FALSE(w.layout.PicTopBottom.pane().visible());
    EXPECT_EQ(w.layout.PicChoice.rect(), QRect(0, 0, 7503, 9000));
    EXPECT_EQ(w.layout.RtfChoice.height(), 9000 - 375 - 60);
    EXPECT_EQ(w.layout.mnuViewArr[2].Tag, "");

    // Showing the text again puts the bar back at 2355 and the choices at 2445, the same as
    // before.
    w.layout.mnuViewArr_Click(1);
    EXPECT_EQ(w.layout.PicTitle.height(), 2355);
    EXPECT_EQ(w.layout.PicChoice.rect(), QRect(0, 2445, 7503, 6555));
}
