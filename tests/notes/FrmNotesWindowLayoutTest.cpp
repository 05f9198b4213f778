// The notes window's layout on its real widgets: the minimum size, controls that follow their
// panes at once, the band's rounded region, the drawn borders in a grabbed picture, the
// splitters dragged with the mouse, and pictures of it at two sizes.
#include "tests/notes/NotesTest.h"
#include "tests/notes/NotesWindow.h"

#include "notes/FrmNotes.h"
#include "notes/FrmNotesLayoutWiring.h"
#include "notes/UIManageNotes.h"
#include "platform/ui/SystemColors.h"
#include "tests/support/RectPrinter.h"

#include <QMouseEvent>
#include <QTest>
#include <algorithm>

using namespace noteswindow;

namespace {

class FrmNotesWindowLayoutTest : public NotesTest
{
protected:
    static FrmNotesLayout& layoutOf(FrmNotes& window) { return window.findChild<FrmNotesLayoutWiring*>()->layout(); }

    // Waits until the window has the outer size `outer` (frame included) and its layout agrees.
    static void settle(FrmNotes& window, QSize outer)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return window.frameGeometry().size() == outer && layoutOf(window).Form.ScaleWidth() == window.width() * 15
                   && layoutOf(window).Form.ScaleHeight() == window.height() * 15;
        })) << window.frameGeometry().width()
            << "x" << window.frameGeometry().height();
    }

    // The least outer width in pixels: 9000 twips outside, and 9135 twips (609 pixels) inside
    // the frame, where the answer button stands clear of the analysis button.
    static int leastWidth(const FrmNotes& window)
    {
        return std::max(600, 609 + window.frameGeometry().width() - window.width());
    }

    static void resizeOuter(FrmNotes& window, QSize asked, QSize settled)
    {
        window.resize(asked - (window.frameGeometry().size() - window.size()));
        settle(window, settled);
    }

    static void expectControlsOnTheirPanes(FrmNotes& window, const std::string& where)
    {
        FrmNotesLayout& l = layoutOf(window);
        const std::pair<const char*, TwipsPane*> pairs[] = {
            {"ToolbarNotes", &l.ToolbarNotes},
            {"PicBottom", &l.PicBottom},
            {"ImgBottom(1)", &l.ImgBottom[1]},
            {"ImgBottom(2)", &l.ImgBottom[2]},
            {"PicContent", &l.PicContent},
            {"PicLeft", &l.PicLeft},
            {"TvNotes", &l.TvNotes},
            {"PicLeftRight", &l.PicLeftRight.pane()},
            {"PicRight", &l.PicRight},
            {"PicRight2", &l.PicRight2},
            {"LvNotes", &l.LvNotes},
            {"PicNote", &l.PicNote},
            {"TxtNote", &l.TxtNote},
            {"PicTopBottom", &l.PicTopBottom.pane()},
            {"PicQuestion", &l.PicQuestion},
            {"RtfQuestion", &l.RtfQuestion},
            {"BtnViewAnswer", &l.BtnViewAnswer},
        };
        for (const auto& [name, pane] : pairs)
            EXPECT_EQ(control(window, name)->geometry(), pane->pixelRect()) << where << " " << name;
    }

    static quint32 pixel(const QImage& image, QPoint at) { return SystemColors::fromRgb(image.pixel(at)); }

    static void shot(QWidget& window, const QString& name)
    {
        if (const QByteArray folder = qgetenv("PEVROLOG_SCREENSHOTS"); !folder.isEmpty())
            window.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }

    // The bar moves by where the mouse is relative to it, so the drag starts at its corner.
    static void drag(QWidget* bar, QPoint to)
    {
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(0, 0));
        QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
    }

    // Runs `body` on the shown window with note 3 open.
    void withNoteOpen(const std::function<void(FrmNotes&)>& body)
    {
        UIManageNotes entry;
        setUp(entry, 1, 1);
        EXPECT_TRUE(whileShown(entry, [&](FrmNotes& window) {
            clickNode(window, QStringLiteral("Note3"));
            body(window);
        }));
    }
};

TEST_F(FrmNotesWindowLayoutTest, ShownAtItsDesignSizeTheBottomStripIsLaidOut)
{
    withNoteOpen([&](FrmNotes& window) {
        // The design's client area, 9690 twips wide: the strip's own design width.
        ASSERT_EQ(window.width(), 646);
        expectControlsOnTheirPanes(window, "design size");
        const QRect filler = control(window, "ImgBottom(1)")->geometry();
        const QRect endCap = control(window, "ImgBottom(2)")->geometry();
        EXPECT_EQ(filler.left(), 189);
        EXPECT_EQ(filler.right() + 1, endCap.left());
        EXPECT_EQ(endCap.right(), window.width() - 1);
    });
}

TEST_F(FrmNotesWindowLayoutTest, WindowKeepsItsMinimumAndEveryControlFollowsItsPane)
{
    withNoteOpen([&](FrmNotes& window) {
        struct Case
        {
            QSize asked;
            QSize settled;
        };
        const int least = leastWidth(window);
        const Case cases[] = {
            {{1000, 700}, {1000, 700}},
            {{300, 200}, {least, 400}},
            {{800, 380}, {800, 400}},
            {{580, 500}, {least, 500}},
        };
        for (const Case& c : cases) {
            resizeOuter(window, c.asked, c.settled);
            const std::string where = std::to_string(c.asked.width()) + "x" + std::to_string(c.asked.height());
            expectControlsOnTheirPanes(window, where);
            QWidget* strip = control(window, "PicBottom");
            EXPECT_EQ(strip->geometry().bottom(), window.height() - 1) << where;
            EXPECT_EQ(control(window, "ImgBottom(2)")->geometry().right(), window.width() - 1) << where;
            EXPECT_EQ(control(window, "PicContent")->geometry().bottom() + 1, strip->y()) << where;
        }
    });
}

TEST_F(FrmNotesWindowLayoutTest, BandIsMaskedToRoundedTopCornersAndPanesShowTheirBorders)
{
    withNoteOpen([&](FrmNotes& window) {
        resizeOuter(window, QSize(900, 600), QSize(900, 600));
        QWidget* band = control(window, "PicContent");
        const QRegion mask = band->mask();
        const int right = band->width() - 1;
        const int bottom = band->height() - 1;
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_FALSE(mask.contains(QPoint(right, 0)));
        EXPECT_TRUE(mask.contains(QPoint(3, 0)));
        EXPECT_TRUE(mask.contains(QPoint(0, bottom)));
        EXPECT_TRUE(mask.contains(QPoint(right, bottom)));

        const QImage image = window.grab().toImage();
        const QPoint origin = band->pos();
        const quint32 grey = 0x888888;
        const quint32 paneLine = 0xDCA28F;
        // The band's outline along its top and left, its blue inside under the titles' row.
        EXPECT_EQ(pixel(image, origin + QPoint(band->width() / 2, 0)), grey);
        EXPECT_EQ(pixel(image, origin + QPoint(0, 20)), grey);
        EXPECT_EQ(pixel(image, origin + QPoint(right - 1, 20)), grey);
        EXPECT_EQ(pixel(image, origin + QPoint(band->width() / 2, 2)), 0xD6825Au);
        // The masked corner shows the window behind, not the band.
        EXPECT_NE(pixel(image, origin), grey);
        EXPECT_NE(pixel(image, origin), 0xD6825Au);

        // The tree pane's border runs 6 pixels in, one outside the tree.
        QWidget* left = control(window, "PicLeft");
        const QPoint leftAt = left->mapTo(&window, QPoint(0, 0));
        EXPECT_EQ(pixel(image, leftAt + QPoint(6, left->height() / 2)), paneLine);
        EXPECT_EQ(pixel(image, leftAt + QPoint(left->width() - 7, left->height() / 2)), paneLine);
        EXPECT_EQ(pixel(image, leftAt + QPoint(5, left->height() / 2)), 0xFFFFFFu);
        EXPECT_EQ(control(window, "TvNotes")->geometry().left(), 7);
        // The note and question panes' borders run along their edges.
        for (const char* name : {"PicNote", "PicQuestion"}) {
            QWidget* pane = control(window, name);
            const QPoint at = pane->mapTo(&window, QPoint(0, 0));
            EXPECT_EQ(pixel(image, at + QPoint(0, pane->height() - 1)), paneLine) << name;
            EXPECT_EQ(pixel(image, at + QPoint(pane->width() - 1, pane->height() - 1)), paneLine) << name;
        }
        shot(window, "FrmNotes-large");
        resizeOuter(window, QSize(leastWidth(window), 400), QSize(leastWidth(window), 400));
        shot(window, "FrmNotes-minimum");
    });
}

TEST_F(FrmNotesWindowLayoutTest, SplittersDraggedWithTheMouseMoveThePanesOnRelease)
{
    withNoteOpen([&](FrmNotes& window) {
        resizeOuter(window, QSize(900, 600), QSize(900, 600));
        QWidget* vertical = control(window, "PicLeftRight");
        drag(vertical, QPoint(100, 0));
        EXPECT_EQ(control(window, "PicLeft")->width(), 171 + 100);
        EXPECT_EQ(control(window, "PicRight")->x(), 271 + 3);
        EXPECT_EQ(control(window, "PicRight2")->x(), 271 + 3);
        drag(vertical, QPoint(-250, 0)); // 600 twips or less from the band's edge: stays
        EXPECT_EQ(control(window, "PicLeft")->width(), 271);

        QWidget* horizontal = control(window, "PicTopBottom");
        const int barTop = horizontal->y();
        drag(horizontal, QPoint(0, 40));
        EXPECT_EQ(horizontal->y(), barTop + 40);
        EXPECT_EQ(control(window, "PicQuestion")->y(), barTop + 40 + 3 + 2);
        expectControlsOnTheirPanes(window, "dragged");
        shot(window, "FrmNotes-dragged");
    });
}

} // namespace
