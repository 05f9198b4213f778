// The review window's layout on its real widgets: the minimum size on showing, controls that
// follow their panes at once, the splitters dragged with the mouse, the view items hiding and
// showing panes, and grabbed pictures of it at two sizes and with each view hidden.
#include "tests/practice_log/ViewPaperTest.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SystemColors.h"
#include "practice_log/FrmViewPaper.h"
#include "practice_log/FrmViewPaperLayoutWiring.h"
#include "tests/support/RectPrinter.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture helpers for the review window: show and load a form, wait until its twips layout agrees
// with the real client area, resize by outer frame size, compare each widget's geometry with its
// pane, save pictures on request and drag a splitter bar with the mouse.
class FrmViewPaperWindowLayoutTest : public ViewPaperTest
{
protected:
    // Practice 1 loaded and shown, once the window system has settled its size.
    std::unique_ptr<FrmViewPaper> shown()
    {
        // The form for practice 1, loaded before it is shown so the layout is filled when the
        // first resize arrives.
        auto form = window(1);
        form->Form_Load();
        form->show();
        // The window must be exposed before its sizes mean anything; settle then waits for the
        // layout to catch up.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        settle(*form);
        return form;
    }

    static void settle(FrmViewPaper& form)
    {
        // Done when the window's client area and the layout's agree.
        QWidget* client = form.FrameLeft->parentWidget();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The layout counts 15 twips per pixel, so a client 620 pixels wide must read 9300
            // twips. The outer frame must also have reached the 640 x 467 minimum, so a wait that
            // returns early on a smaller first size keeps polling.
            return layoutOf(form).Form.ScaleWidth() == client->width() * 15
                   && layoutOf(form).Form.ScaleHeight() == client->height() * 15 && form.frameGeometry().width() >= 640
                   && form.frameGeometry().height() >= 467;
        }));
    }

    static FrmViewPaperLayout& layoutOf(FrmViewPaper& form)
    {
        // Takes the first wiring child and dereferences it unchecked, so every form passed in must
        // have one.
        return form.findChild<FrmViewPaperLayoutWiring*>()->layout();
    }

    static void resizeOuter(FrmViewPaper& form, QSize outer)
    {
        // resize() sets the client size, so the frame's extra width and height are taken off
        // first: if the frame adds 16 x 39 pixels, an outer 1000 x 700 asks for 984 x 661.
        form.resize(outer - (form.frameGeometry().size() - form.size()));
        // The window system applies the size later, so this polls for it before settle waits for
        // the layout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().size() == outer; }));
        settle(form);
    }

    // Every placed control sits where its pane says, in pixels of its container.
    static void expectControlsOnTheirPanes(FrmViewPaper& form, const std::string& where)
    {
        FrmViewPaperLayout& layout = layoutOf(form);
        // Splitter bars are compared through their pane() accessor; every other entry is a pane
        // itself.
        const std::pair<QWidget*, TwipsPane*> pairs[] = {
            {form.FrameLeft, &layout.FrameLeft},
            {form.FlexGridQuestions, &layout.FlexGridQuestions},
            {form.LneQuestionNo, &layout.LneQuestionNo},
            {form.PicLeftRight, &layout.PicLeftRight.pane()},
            {form.PicRight, &layout.PicRight},
            {form.PicTitle, &layout.PicTitle},
            {form.FrameTitle, &layout.FrameTitle},
            {form.RtfTitle, &layout.RtfTitle},
            {form.PicTopBottom, &layout.PicTopBottom.pane()},
            {form.PicChoice, &layout.PicChoice},
            {form.FrameChoiceTitle, &layout.FrameChoiceTitle},
            {form.RtfChoice, &layout.RtfChoice},
            {form.PicMaskUnion, &layout.PicMaskUnion},
            {form.PbUnion, &layout.PbUnion},
        };
        for (const auto& [widget, pane] : pairs) {
            // Builds without the loading mask have no mask widgets.
            if (widget) {
                // Both sides are in pixels of the widget's parent; the message names the step and
                // the widget that differs.
                EXPECT_EQ(widget->geometry(), pane->pixelRect()) << where << " " << widget->objectName().toStdString();
            }
        }
    }

    static void shot(QWidget& form, const QString& name)
    {
        // Pictures are saved only when the variable is set; its value is the folder.
        if (qEnvironmentVariableIsSet("PEVROLOG_SCREENSHOTS"))
            form.grab().save(qEnvironmentVariable("PEVROLOG_SCREENSHOTS") + "/" + name + ".png");
    }

    // The bar moves by where the mouse is relative to it, so the drag starts at its corner.
    static void drag(QWidget* bar, QPoint by)
    {
        const QPoint start(0, 0);
        // Pressing at (0, 0) makes the offset of the move equal to the distance the border should
        // travel.
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        // Built by hand so the move carries the held left button in its button state.
        QMouseEvent move(QEvent::MouseMove, QPointF(start + by), bar->mapToGlobal(QPointF(start + by)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        // The release at start + by is where the border is committed.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, start + by);
    }
};

TEST_F(FrmViewPaperWindowLayoutTest, ShownWindowTakesItsMinimumSizeAndEveryControlItsPane)
{
    auto form = shown();
    // 9600 x 7000 twips outside, frame and menu bar included.
    EXPECT_EQ(form->frameGeometry().size(), QSize(640, 467));
    expectControlsOnTheirPanes(*form, "minimum");
    QWidget* client = form->FrameLeft->parentWidget();
    // In its frame the grid sits 2 pixels in and 28 down, 290 wide, and its height follows the
    // client: a client 440 high gives 440 + 6 - 30 = 416.
    EXPECT_EQ(form->FlexGridQuestions->geometry(), QRect(2, 28, 290, client->height() + 6 - 30));
    EXPECT_EQ(form->PicRight->geometry().right(), client->width() - 2) << "one pixel short of the right edge";
    shot(*form, "FrmViewPaper-minimum");
}

TEST_F(FrmViewPaperWindowLayoutTest, AtItsSmallestSizeTheGridShowsBothAnswerColumns)
{
    auto form = shown();
    QTableWidget* table = form->FlexGridQuestions->view();
    // Columns 7 and 8 are checked against the visible width, not the table's full width.
    const int inView = table->viewport()->width();
    // "标准答案" whole, and enough of "考生答案" for an answer's first letters.
    EXPECT_LE(table->columnViewportPosition(7) + table->columnWidth(7), inView);
    // Only the first 16 pixels of column 8 need to be inside the viewport.
    EXPECT_LE(table->columnViewportPosition(8) + 16, inView);
    // Zero means the columns fit without the grid having scrolled to show them.
    EXPECT_EQ(table->horizontalScrollBar()->value(), 0);
}

TEST_F(FrmViewPaperWindowLayoutTest, EarliestBuildLaysOutTheSamePanesWithoutTheLoadingMask)
{
    // Switched before the form is made, so the form is built for that build.
    setBuild(Build::v7());
    auto form = shown();
    ASSERT_EQ(form->PicMaskUnion, nullptr);
    resizeOuter(*form, QSize(800, 600));
    expectControlsOnTheirPanes(*form, "earliest build");
    EXPECT_EQ(form->RtfChoice->geometry(), layoutOf(*form).RtfChoice.pixelRect());
}

TEST_F(FrmViewPaperWindowLayoutTest, ResizingMovesTheControlsWithTheWindow)
{
    auto form = shown();
    for (const QSize outer : {QSize(1000, 700), QSize(700, 500), QSize(500, 300)}) {
        // expandedTo keeps each size at least the minimum: 500 x 300 becomes 640 x 467, while 1000
        // x 700 and 700 x 500 pass unchanged; the label still uses the requested size.
        resizeOuter(*form, outer.expandedTo(QSize(640, 467)));
        const std::string where = std::to_string(outer.width()) + "x" + std::to_string(outer.height());
        expectControlsOnTheirPanes(*form, where);
        QWidget* client = form->FrameLeft->parentWidget();
        EXPECT_EQ(form->PicRight->geometry().bottom(), client->height() - 1) << where;
        // The list keeps its 294 pixels at every size, the grid's 290 plus 2 on each side; only
        // the right pane grows or shrinks.
        EXPECT_EQ(form->FrameLeft->width(), 294) << where;
    }
    resizeOuter(*form, QSize(1000, 700));
    shot(*form, "FrmViewPaper-large");
}

TEST_F(FrmViewPaperWindowLayoutTest, SplittersDraggedWithTheMouseMoveTheBordersOnRelease)
{
    auto form = shown();
    resizeOuter(*form, QSize(1000, 700));
    // One pixel inside the bar, read back as a system colour code so it can be compared with the
    // resolved code.
    const quint32 bar = SystemColors::fromRgb(form->PicLeftRight->grab().toImage().pixel(1, 5));
    EXPECT_EQ(bar, SystemColors::resolve(0x80000004));

    drag(form->PicLeftRight, QPoint(100, 0));
    // 294 + 100 = 394; the right pane starts after the 5-pixel bar at 399, and the grid keeps 4
    // pixels less than its frame, 390.
    EXPECT_EQ(form->FrameLeft->width(), 394);
    EXPECT_EQ(form->PicRight->x(), 394 + 5);
    EXPECT_EQ(form->FlexGridQuestions->width(), 390);
    // 394 - 380 leaves 14 pixels, 210 twips, so the drag is refused and the width stays 394 rather
    // than being clamped to the limit.
    drag(form->PicLeftRight, QPoint(-380, 0)); // beyond 600 twips from the left: stays
    EXPECT_EQ(form->FrameLeft->width(), 394);

    const int titleBefore = form->PicTitle->height();
    drag(form->PicTopBottom, QPoint(0, 60));
    // A 60-pixel drag down grows the text pane by exactly 60, and the choices pane starts on the
    // row right under the bar.
    EXPECT_EQ(form->PicTitle->height(), titleBefore + 60);
    EXPECT_EQ(form->PicChoice->y(), form->PicTopBottom->geometry().bottom() + 1);
    expectControlsOnTheirPanes(*form, "dragged");
    shot(*form, "FrmViewPaper-dragged");
}

TEST_F(FrmViewPaperWindowLayoutTest, ViewItemsHideAndShowTheirPanes)
{
    auto form = shown();
    resizeOuter(*form, QSize(900, 600));
    QWidget* client = form->FrameLeft->parentWidget();
    const QRect rightBefore = form->PicRight->geometry();

    form->mnuViewArr[0]->trigger();
    EXPECT_FALSE(form->FrameLeft->isVisible());
    EXPECT_FALSE(form->PicLeftRight->isVisible());
    // With the list and its bar gone the right pane starts at the client's corner, still one pixel
    // short of the right edge.
    EXPECT_EQ(form->PicRight->geometry(), QRect(0, 0, client->width() - 1, client->height()));
    shot(*form, "FrmViewPaper-no-list");
    form->mnuViewArr[0]->trigger();
    EXPECT_TRUE(form->FrameLeft->isVisible());
    // Showing the list again restores the exact geometry it had before, not a new split.
    EXPECT_EQ(form->PicRight->geometry(), rightBefore);

    form->mnuViewArr[1]->trigger();
    EXPECT_FALSE(form->PicTitle->isVisible());
    EXPECT_FALSE(form->PicTopBottom->isVisible());
    // Coordinates are inside the right pane, so the choices pane fills it from its own origin.
    EXPECT_EQ(form->PicChoice->geometry(), QRect(0, 0, rightBefore.width(), rightBefore.height()));
    shot(*form, "FrmViewPaper-no-text");
    // Shows the text again so the next step starts from all three views.
    form->mnuViewArr[1]->trigger();

    form->mnuViewArr[2]->trigger();
    EXPECT_FALSE(form->PicChoice->isVisible());
    EXPECT_EQ(form->PicTitle->geometry(), QRect(0, 0, rightBefore.width(), rightBefore.height()));
    shot(*form, "FrmViewPaper-no-choices");
    // With choices already hidden, hiding the text leaves no view in the right pane, so the whole
    // pane goes and the list takes the client's full width.
    form->mnuViewArr[1]->trigger();
    EXPECT_FALSE(form->PicRight->isVisible());
    EXPECT_EQ(form->FrameLeft->width(), client->width());
    shot(*form, "FrmViewPaper-list-only");
    form->mnuViewArr[0]->trigger(); // the last view stays
    // The list was the only checked item, so its click is refused and its mark stays.
    EXPECT_TRUE(form->mnuViewArr[0]->isChecked());
    EXPECT_TRUE(form->FrameLeft->isVisible());
    expectControlsOnTheirPanes(*form, "list only");
}

} // namespace
