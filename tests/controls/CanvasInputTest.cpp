// The frame's input: the close glyph's hit test and hot state, the caption-bar press with its
// move loop and CloseMouseDown, the resize by each strip and grip, and the relayed events.
#include "CanvasFixture.h"

#include "platform/com/ComError.h"
#include "platform/ui/EventBoundary.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

constexpr quint32 normalGlyph = 0x0000FF;
constexpr quint32 hotGlyph = 0x00FF00;

class CanvasGlyphTest : public CanvasTest
{
protected:
    CanvasGlyphTest()
    {
        canvas->skin().setPicture(CanvasSkin::ImgClose0, plainPicture(19, 20, normalGlyph));
        canvas->skin().setPicture(CanvasSkin::ImgClose1, plainPicture(19, 20, hotGlyph));
        canvas->layoutPass();
    }

    quint32 glyphPixel() const
    {
        const QRect glyph = canvas->skin().glyphRect();
        return captionPixel(glyph.left() + 3, glyph.top() + 3);
    }

    // A point of the caption bar in twips, as ChangeCloseBtn takes it.
    void moveOverBar(QPoint pixels)
    {
        canvas->ChangeCloseBtn(float(pixels.x() * 15), float(pixels.y() * 15), canvas->pictop());
    }
};

struct HitCase
{
    const char* where;
    QPoint offset; // from the glyph's top-left corner
    bool inside;
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.where;
}

class CanvasGlyphHit : public CanvasGlyphTest, public testing::WithParamInterface<HitCase>
{};

TEST_P(CanvasGlyphHit, RightAndBottomEdgesLieOutside)
{
    const QRect glyph = canvas->skin().glyphRect();
    moveOverBar(glyph.topLeft() + GetParam().offset);
    EXPECT_EQ(canvas->skin().closeTag(), GetParam().inside ? "0" : "1");
    EXPECT_EQ(glyphPixel(), GetParam().inside ? hotGlyph : normalGlyph);
}

INSTANTIATE_TEST_SUITE_P(Points, CanvasGlyphHit,
                         testing::Values(HitCase{"top-left", {0, 0}, true}, HitCase{"bottom-right", {18, 19}, true},
                                         HitCase{"right edge", {19, 0}, false}, HitCase{"bottom edge", {0, 20}, false},
                                         HitCase{"left of it", {-1, 5}, false}, HitCase{"above it", {5, -1}, false}),
                         [](const auto& info) {
                             std::string name = info.param.where;
                             std::replace(name.begin(), name.end(), '-', '_');
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(CanvasGlyphTest, TwipsRoundToTheNearestPixel)
{
    const QRect glyph = canvas->skin().glyphRect();
    // 7 twips is under half a pixel left of the glyph; 8 is over.
    canvas->ChangeCloseBtn(float(glyph.left() * 15 - 7), float(glyph.top() * 15), canvas->pictop());
    EXPECT_EQ(canvas->skin().closeTag(), "0");
    canvas->ChangeCloseBtn(float(glyph.left() * 15 - 8), float(glyph.top() * 15), canvas->pictop());
    EXPECT_EQ(canvas->skin().closeTag(), "1");
}

TEST_F(CanvasGlyphTest, MouseOverTheBarTurnsTheGlyphHotAndBack)
{
    showHost();
    const QPoint onGlyph = canvas->skin().glyphRect().center();
    // A move to where the cursor already is would not be reported.
    QTest::mouseMove(window(), inWindow(canvas->pictop(), {250, 22}));
    QTest::mouseMove(window(), inWindow(canvas->pictop(), onGlyph));
    EXPECT_EQ(canvas->skin().closeTag(), "0");
    EXPECT_EQ(glyphPixel(), hotGlyph);
    // A layout pass draws the glyph in the state it is in.
    canvas->layoutPass();
    EXPECT_EQ(glyphPixel(), hotGlyph);

    QTest::mouseMove(window(), inWindow(canvas->pictop(), {250, 22}));
    EXPECT_EQ(canvas->skin().closeTag(), "1");
    EXPECT_EQ(glyphPixel(), normalGlyph);
}

TEST_F(CanvasGlyphTest, LeavingTheBarStraightFromTheGlyphKeepsItHot)
{
    showHost();
    QTest::mouseMove(window(), inWindow(canvas->pictop(), {250, 22}));
    QTest::mouseMove(window(), inWindow(canvas->pictop(), canvas->skin().glyphRect().center()));
    QTest::mouseMove(window(), inWindow(canvas, {200, 150}));
    EXPECT_EQ(canvas->skin().closeTag(), "0");
    EXPECT_EQ(glyphPixel(), hotGlyph);
}

TEST_F(CanvasTest, GlyphWithoutPicturesDrawsNothingYetTakesThePress)
{
    showHost();
    host->setWindowState(Qt::WindowMaximized);
    canvas->layoutPass();
    QSignalSpy closePressed(canvas, &xp_canvas::CloseMouseDown);
    const int W = canvas->width();
    // The designed glyph: 19 x 20 px, 5 px from the top, 10 px from the bar's right end; its
    // top rows lie under the grips.
    press(canvas->pictop(), {W - 10 - 19, 9});
    release(canvas->pictop(), {W - 10 - 19, 9});
    ASSERT_EQ(closePressed.count(), 1);
    EXPECT_EQ(closePressed.at(0).at(0).value<qint16>(), 1);
    EXPECT_EQ(closePressed.at(0).at(2).toFloat(), float(W - 29));
    EXPECT_EQ(closePressed.at(0).at(3).toFloat(), 9.0f);
    EXPECT_EQ(captionPixel(W - 20, 10), frameBlue);

    press(canvas->pictop(), {W - 10, 9});
    release(canvas->pictop(), {W - 10, 9});
    EXPECT_EQ(closePressed.count(), 1) << "the right edge is outside";
}

TEST_F(CanvasTest, MaximisedWindowDoesNotMoveByTheBar)
{
    showHost();
    const QRect normal = host->geometry();
    host->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->geometry() != normal; }));
    const QRect before = host->geometry();
    QSignalSpy closePressed(canvas, &xp_canvas::CloseMouseDown);
    press(canvas->pictop(), {150, 20});
    QTest::mouseMove(window(), inWindow(canvas->pictop(), {190, 25}));
    release(canvas->pictop(), {190, 25});
    EXPECT_EQ(host->geometry(), before);
    EXPECT_EQ(closePressed.count(), 0);
}

TEST_F(CanvasTest, GlyphPressInTheNormalStateReportsAfterTheRelease)
{
    showHost();
    const QPoint before = host->pos();
    QSignalSpy closePressed(canvas, &xp_canvas::CloseMouseDown);
    int reportedWhileDown = -1;
    const QPoint onGlyph = canvas->skin().glyphRect().center();
    dragCaption(canvas->pictop(), onGlyph, {0, 0}, [&] { reportedWhileDown = int(closePressed.count()); });
    EXPECT_EQ(reportedWhileDown, 0);
    EXPECT_EQ(closePressed.count(), 1);
    EXPECT_EQ(host->pos(), before) << "a press without a move moves nothing";
}

struct DragCase
{
    const char* part;
    QPoint from;
    QPoint by;
};

void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.part << " by " << c.by.x() << ',' << c.by.y();
}

class CanvasCaptionDrag : public CanvasTest, public testing::WithParamInterface<DragCase>
{};

TEST_P(CanvasCaptionDrag, WindowFollowsTheCursorUntilTheRelease)
{
    showHost();
    const DragCase c = GetParam();
    QWidget* part = QLatin1String(c.part) == QLatin1String("lblcaption") ? static_cast<QWidget*>(canvas->lblcaption())
                                                                         : canvas->pictop();
    const QPoint before = host->pos();
    QSignalSpy closePressed(canvas, &xp_canvas::CloseMouseDown);
    dragCaption(part, c.from, c.by);
    EXPECT_EQ(host->pos(), before + c.by);
    EXPECT_EQ(closePressed.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Parts, CanvasCaptionDrag,
                         testing::Values(DragCase{"pictop", {150, 15}, {30, 20}},
                                         DragCase{"pictop", {150, 10}, {-40, 5}},
                                         DragCase{"lblcaption", {4, 4}, {12, -7}}));

TEST_F(CanvasTest, PressOnTheTopGripsResizesInsteadOfMoving)
{
    showHost();
    const QRect before = host->geometry();
    QCursor::setPos(host->mapToGlobal(QPoint(150, 4)));
    press(canvas->pictop(), {150, 4});
    QCursor::setPos(host->mapToGlobal(QPoint(150, -6)));
    release(canvas->pictop(), {150, 4});
    EXPECT_EQ(host->geometry(), before.adjusted(0, -10, 0, 0));
}

TEST_F(CanvasTest, DoubleClickOnTheBarNeitherMaximisesNorRestores)
{
    showHost();
    QSignalSpy closePressed(canvas, &xp_canvas::CloseMouseDown);
    auto doubleClick = [&](QWidget* part, QPoint local) {
        QMouseEvent event(QEvent::MouseButtonDblClick, local, part->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          {});
        QApplication::sendEvent(part, &event);
    };
    doubleClick(canvas->pictop(), {150, 20});
    doubleClick(canvas->lblcaption(), {3, 3});
    EXPECT_FALSE(host->windowState() & Qt::WindowMaximized);
    host->setWindowState(Qt::WindowMaximized);
    doubleClick(canvas->pictop(), canvas->skin().glyphRect().center());
    EXPECT_TRUE(host->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(closePressed.count(), 0);
}

struct EdgeCase
{
    const char* part;
    QPoint travel;     // of the cursor between press and release, in pixels
    QMargins expected; // change of left, top, right, bottom in pixels (growth positive)
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.part << " by " << c.travel.x() << ',' << c.travel.y();
}

class CanvasEdgeResize : public CanvasTest, public testing::WithParamInterface<EdgeCase>
{
protected:
    QWidget* partNamed(const QString& name) const { return canvas->findChild<QWidget*>(name); }

    // Press and release on `part` with the cursor at the given screen positions.
    void pressAndRelease(QWidget* part, QPoint start, QPoint end)
    {
        const QPoint local = part->visibleRegion().boundingRect().center();
        QCursor::setPos(start);
        press(part, local);
        QCursor::setPos(end);
        release(part, local);
    }
};

TEST_P(CanvasEdgeResize, ReleaseResizesTheWindowByTheCursorsTravel)
{
    showHost();
    const EdgeCase c = GetParam();
    QWidget* part = partNamed(QString::fromLatin1(c.part));
    ASSERT_NE(part, nullptr);
    const QRect before = host->geometry();
    const QPoint start(300, 300);
    pressAndRelease(part, start, start + c.travel);
    EXPECT_EQ(host->geometry(), before.marginsAdded(c.expected));
}

// Each row: press, release c.travel further, the window's edges move as the part says.
INSTANTIATE_TEST_SUITE_P(
    Edges, CanvasEdgeResize,
    testing::Values(EdgeCase{"PicLeft", {20, 0}, {-20, 0, 0, 0}}, // left edge 300 twips right
                    EdgeCase{"PicRight", {15, 4}, {0, 0, 15, 0}}, EdgeCase{"imgresize(2)", {3, -12}, {0, 12, 0, 0}},
                    EdgeCase{"PicBottom", {-5, 8}, {0, 0, 0, 8}}, EdgeCase{"imgresize(4)", {10, 6}, {0, 0, 10, 6}},
                    EdgeCase{"imgresize(5)", {-7, 9}, {7, 0, 0, 9}}, EdgeCase{"imgresize(6)", {11, -3}, {0, 3, 11, 0}},
                    EdgeCase{"imgresize(7)", {-10, -10}, {10, 10, 0, 0}}, // grows towards the top-left
                    EdgeCase{"PicLeft", {0, 0}, {0, 0, 0, 0}}),
    [](const auto& info) {
        std::string name = std::string(info.param.part) + "_" + std::to_string(info.index);
        std::erase_if(name, [](char ch) { return ch == '(' || ch == ')'; });
        return name;
    });

TEST_F(CanvasEdgeResize, FixedSingleWindowIgnoresStripsAndGrips)
{
    showHost();
    canvas->setFixed_Single(true);
    const QRect before = host->geometry();
    for (const char* name : {"PicLeft", "PicRight", "PicBottom", "imgresize(2)", "imgresize(4)", "imgresize(5)",
                             "imgresize(6)", "imgresize(7)"})
        pressAndRelease(partNamed(QString::fromLatin1(name)), {300, 300}, {340, 280});
    EXPECT_EQ(host->geometry(), before);
}

TEST_F(CanvasEdgeResize, ReleaseWithoutARecordedPressUsesTheEarlierStart)
{
    showHost();
    const QRect before = host->geometry();
    pressAndRelease(canvas->PicRight(), {300, 300}, {300, 300});
    // Fixed at the press, sizable at the release: the start of the press before counts.
    canvas->setFixed_Single(true);
    QCursor::setPos({500, 500});
    press(canvas->PicRight(), {2, 2});
    canvas->setFixed_Single(false);
    QCursor::setPos({325, 300});
    release(canvas->PicRight(), {2, 2});
    EXPECT_EQ(host->geometry(), before.adjusted(0, 0, 25, 0));
}

TEST_F(CanvasTest, ResizeThatTheWindowRefusesLeavesItAsItWas)
{
    showHost();
    const QRect before = host->geometry();
    // Narrower than nothing.
    canvas->ResizeParentForm(host.get(), {0, 0}, {before.width() + 50, 0}, 0);
    EXPECT_EQ(host->geometry(), before);
    // An edge code outside 0..7.
    canvas->ResizeParentForm(host.get(), {0, 0}, {30, 30}, 8);
    EXPECT_EQ(host->geometry(), before);
    host->setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->geometry() != before; }));
    const QRect maximised = host->geometry();
    canvas->ResizeParentForm(host.get(), {0, 0}, {30, 30}, 4);
    EXPECT_EQ(host->geometry(), maximised);
}

TEST_F(CanvasTest, OwnSurfaceRelaysMouseAndKeyEventsInTwips)
{
    showHost();
    QStringList log;
    auto mouse = [&log](const char* name) {
        return [&log, name](qint16& b, qint16& s, float& x, float& y) {
            log << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(b).arg(s).arg(x).arg(y);
        };
    };
    QObject::connect(canvas, &xp_canvas::MouseDown, mouse("MouseDown"));
    QObject::connect(canvas, &xp_canvas::MouseUp, mouse("MouseUp"));
    QObject::connect(canvas, &xp_canvas::Click, [&] { log << QStringLiteral("Click"); });
    QObject::connect(canvas, &xp_canvas::DblClick, [&] { log << QStringLiteral("DblClick"); });
    QObject::connect(canvas, &xp_canvas::KeyDown,
                     [&](qint16& k, qint16& s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); });
    QObject::connect(canvas, &xp_canvas::KeyPress, [&](qint16& a) { log << QStringLiteral("KeyPress %1").arg(a); });
    QObject::connect(canvas, &xp_canvas::KeyUp,
                     [&](qint16& k, qint16& s) { log << QStringLiteral("KeyUp %1 %2").arg(k).arg(s); });

    QTest::mouseClick(window(), Qt::LeftButton, Qt::ShiftModifier, inWindow(canvas, {100, 60}));
    QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(canvas, {100, 60}));
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_A);
    // A double click is a click, then the double click and the second release.
    EXPECT_EQ(log.join(" / ").toStdString(),
              "MouseDown 1 1 1500 900 / MouseUp 1 1 1500 900 / Click / MouseDown 1 0 1500 900 / "
              "MouseUp 1 0 1500 900 / Click / DblClick / MouseUp 1 0 1500 900 / KeyDown 65 0 / KeyPress 97 / "
              "KeyUp 65 0");
    // Presses on the parts are the frame's own, not the container's.
    log.clear();
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(canvas->PicLeft(), {2, 50}));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CanvasTest, AContainersFailingHandlerIsLoggedUnderTheFramesHandlerAndInputGoesOn)
{
    static QStringList logged;
    logged.clear();
    EventBoundary::setFailureLog([](const QString& handler, const QString& description) {
        logged << handler + QStringLiteral(": ") + description;
    });
    const auto restore = qScopeGuard([] { EventBoundary::setFailureLog(nullptr); });
    showHost();
    int clicks = 0;
    QObject::connect(canvas, &xp_canvas::Click, [&] {
        if (++clicks == 1)
            throw ComError::runtime(5);
    });
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(canvas, {100, 60}));
    QTest::mouseClick(window(), Qt::LeftButton, {}, inWindow(canvas, {100, 60}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(logged,
              QStringList{QStringLiteral("xp_canvas.UserControl_MouseUp: ") + ComError::runtime(5).description()});
}

} // namespace
