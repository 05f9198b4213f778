// The painter's rules beyond single pixels: style 3's shading rows, where and in which colour
// the caption is drawn, style 5's caption frame, and when a paint is skipped or forced.
#include "XpbnFixture.h"

#include <functional>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels of `colour` inside the button, away from its edges and focus rectangle.
Pixels captionPixels(const QImage& image, quint32 colour)
{
    // The 5-pixel margin on every side limits a 73 x 29 image to x from 5 to 67 and y from 5 to
    // 23, and each pixel is converted with SystemColors::fromRgb so it can be compared with the
    // 0xRRGGBB-style values in the test tables.
    Pixels result;
    for (int y = 5; y < image.height() - 5; ++y)
        for (int x = 5; x < image.width() - 5; ++x)
            if (SystemColors::fromRgb(image.pixel(x, y)) == colour)
                result.insert({x, y});
    return result;
}

// Moves every pixel by the same offset so that a caption found in one look can be compared, as a
// set, with the same caption in another look.
Pixels shifted(const Pixels& pixels, int dx, int dy)
{
    Pixels result;
    for (const auto& [x, y] : pixels)
        result.insert({x + dx, y + dy});
    return result;
}

class XpbnPainterTest : public XpbnTest
{
protected:
    // The focus is cleared after the host is shown so the focus look stays out of the images the
    // tests sample; the caller owns the returned button and deletes it.
    xpbn* shown(const ButtonSetup& setup)
    {
        xpbn* button = addButton(setup);
        showHost();
        button->clearFocus();
        return button;
    }

    // The image while the left button holds the control down (without the focus).
    QImage downImage(xpbn* button)
    {
        // The copy is taken before the release, while the down look is showing, and the focus is
        // cleared again after the press whatever the press did to it.
        press(button, Qt::LeftButton);
        button->clearFocus();
        const QImage image = button->image().copy();
        release(button, Qt::LeftButton);
        return image;
    }

    QImage disabledImage(xpbn* button)
    {
        // The button is left disabled, so a caller that goes on using it has to enable it again.
        button->setEnabled(false);
        return button->image().copy();
    }
};

// Row 1 traced: -25 / 29 * 1 is about -0.86 and rounds to -1, and 0xF9FEFE is each byte of
// 0xFAFFFF one lower; the down look's row 28 is -15 / 29 * 1, about -0.52, and also rounds to -1.
TEST_F(XpbnPainterTest, Style3ShadesRowsInSinglePrecisionRoundingHalvesToEven)
{
    struct Row
    {
        QSize size;
        bool down;
        QPoint pixel;
        quint32 colour;
    };
    const Row rows[] = {
        // 73 x 29, scheme 1: X = 0xFAFFFF; row i of the up look is X moved by -25 / 29 * i.
        {{73, 29}, false, {0, 1}, 0xF9FEFE},
        {{73, 29}, false, {3, 14}, 0xEBF3F3},
        {{73, 29}, false, {1, 28}, 0xDBE7E7},
        {{73, 29}, false, {1, 0}, 0xC8D0D4}, // row 0 keeps the face
        // The down look shades from the bottom: Y = 0xD1DFDF moved by -15 / 29 * (29 - row).
        {{73, 29}, true, {0, 28}, 0xD0DEDE},
        {{73, 29}, true, {1, 0}, 0xC1D0D0},
        // At a height of 30 the offsets of rows 9 and 21 are exactly -7.5 and -17.5 in
        // single precision; halves go to the even -8 and -18.
        {{100, 30}, false, {3, 9}, 0xF0F7F7},
        {{100, 30}, false, {3, 21}, 0xE3EDED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.pixel.x() << "," << row.pixel.y() << " down " << row.down);
        ButtonSetup setup;
        setup.style = 3;
        setup.size = row.size;
        // With an empty caption no text ink covers any of the sampled pixels.
        setup.caption = "";
        xpbn* button = shown(setup);
        const QImage image = row.down ? downImage(button) : button->image().copy();
        EXPECT_EQ(SystemColors::fromRgb(image.pixel(row.pixel)), row.colour);
        // Each row adds a new button to the same host, so the old one is deleted before the next
        // row.
        delete button;
    }
}

TEST_F(XpbnPainterTest, CaptionIsDrawnInEachLooksTextColour)
{
    enum class Look { Up, Down, Disabled };
    struct Case
    {
        int style;
        int scheme;
        Look look;
        quint32 colour;
    };
    const Case cases[] = {
        {1, 2, Look::Up, 0x0000C0}, // the fore colour of scheme 2
        {1, 1, Look::Up, 0x000000},       {3, 2, Look::Up, 0x0000C0},       {4, 2, Look::Down, 0x7FBFFF}, // light
        {5, 2, Look::Up, 0x0000C0},       {5, 2, Look::Down, 0x8FCFFF}, // highlight: the edge lines set the text colour
        {5, 2, Look::Disabled, 0x000000}, {6, 2, Look::Disabled, 0x2060A0}, // shadow
        {3, 1, Look::Disabled, 0x739797},                                   // X moved by -104
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " scheme " << c.scheme);
        ButtonSetup setup;
        setup.style = c.style;
        setup.scheme = c.scheme;
        // A fixed back colour makes the light, highlight and shadow colours of each look fixed
        // values that the table can list.
        setup.backColor = 0x60A0E0;
        setup.caption = "Go";
        xpbn* button = shown(setup);
        const QImage image = c.look == Look::Up     ? button->image().copy()
                             : c.look == Look::Down ? downImage(button)
                                                    : disabledImage(button);
        // More than ten pixels, rather than an exact count, is enough to show the caption was
        // drawn in that colour without depending on the glyph shapes.
        EXPECT_GT(captionPixels(image, c.colour).size(), 10u);
        delete button;
    }
}

TEST_F(XpbnPainterTest, DownCaptionMovesOnePixelRightAndDownExceptInStyle5)
{
    struct Case
    {
        int style;
        quint32 upColour;
        quint32 downColour;
        int shift;
    };
    const Case cases[] = {
        {1, 0x0000C0, 0x0000C0, 1}, {2, 0x0000C0, 0x0000C0, 1}, {3, 0x0000C0, 0x0000C0, 1}, {4, 0x0000C0, 0x7FBFFF, 1},
        {6, 0x0000C0, 0x0000C0, 1}, {7, 0x0000C0, 0x0000C0, 1}, {5, 0x0000C0, 0x8FCFFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        ButtonSetup setup;
        setup.style = c.style;
        setup.scheme = 2;
        setup.backColor = 0x60A0E0;
        setup.caption = "Hg";
        xpbn* button = shown(setup);
        // The up caption is read straight from the current image before downImage changes the
        // look.
        const Pixels up = captionPixels(button->image(), c.upColour);
        const Pixels down = captionPixels(downImage(button), c.downColour);
        // Without this check, two empty sets would compare equal and the shift would pass
        // unchecked.
        ASSERT_FALSE(up.empty());
        // A shift of 0 for style 5 means the down caption must cover exactly the up caption's
        // pixels.
        EXPECT_EQ(down, shifted(up, c.shift, c.shift));
        delete button;
    }
}

TEST_F(XpbnPainterTest, DisabledCaptionIsEmbossedInHighlightUnderShadow)
{
    for (int style : {1, 2, 4, 7}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        ButtonSetup setup;
        setup.style = style;
        setup.scheme = 2;
        setup.backColor = 0x60A0E0;
        setup.caption = "Hg";
        xpbn* button = shown(setup);
        const QImage image = disabledImage(button);
        // Example: a shadow of {(10,5), (11,6)} shifted gives {(11,6), (12,7)}; (11,6) is removed
        // because the shadow covers it, so only (12,7) is expected in the highlight colour.
        const Pixels shadow = captionPixels(image, 0x2060A0);
        const Pixels highlight = captionPixels(image, 0x8FCFFF);
        ASSERT_FALSE(shadow.empty());
        // The highlight copy lies one pixel right and down, showing where the shadow copy
        // does not cover it.
        Pixels expected = shifted(shadow, 1, 1);
        for (const auto& p : shadow)
            expected.erase(p);
        EXPECT_EQ(highlight, expected);
        delete button;
    }
}

TEST_F(XpbnPainterTest, Style5FramesTheCaptionWhenFocused)
{
    struct Case
    {
        bool down;
        quint32 frame;
    };
    for (const Case& c : {Case{false, 0xCC9999}, Case{true, 0x000000}}) {
        SCOPED_TRACE(c.down ? "down" : "up");
        ButtonSetup setup;
        setup.style = 5;
        setup.scheme = 3;
        setup.caption = "Print";
        // addButton is used instead of shown because shown would clear the focus that this test
        // needs.
        xpbn* button = addButton(setup);
        showHost();
        button->setFocus();
        if (c.down)
            press(button, Qt::LeftButton);
        // The image is copied while the button is held down, before the release brings back the up
        // look.
        const QImage image = button->image().copy();
        if (c.down)
            release(button, Qt::LeftButton);

        // The frame follows the bold caption's measured size: 3 pixels beside it, 1 above
        // and below.
        QFont bold = button->Font();
        // The caption is measured in bold, matching the bold caption that style 5 draws, so the
        // frame size can be predicted.
        bold.setBold(true);
        QImage scratch(1, 1, QImage::Format_RGB32);
        DrawingContext measure(&scratch);
        measure.setFont(bold);
        const int tw = int(measure.textWidth("Print"));
        const int th = int(measure.lineHeight());
        // Centred in the 73 x 29 button the test assumes, with integer division: for tw 30 and th
        // 13 the frame starts at (18, 7) and is 36 x 15.
        const QRect frame((73 - tw) / 2 - 3, (29 - th) / 2 - 1, tw + 6, th + 2);
        // The QRect corner functions include the last pixel, so topRight is at x + width - 1.
        for (QPoint corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            EXPECT_EQ(SystemColors::fromRgb(image.pixel(corner)), c.frame) << corner.x() << "," << corner.y();
        // The pixel diagonally outside the top-left corner and the one diagonally inside it must
        // not have the frame colour, which pins the frame to a line one pixel thick at that place.
        EXPECT_NE(SystemColors::fromRgb(image.pixel(frame.topLeft() + QPoint(-1, -1))), c.frame);
        EXPECT_NE(SystemColors::fromRgb(image.pixel(frame.topLeft() + QPoint(1, 1))), c.frame);
        delete button;
    }
}

TEST_F(XpbnPainterTest, Style5DrawsNoCaptionFrameWithoutTheFocus)
{
    ButtonSetup setup;
    setup.style = 5;
    setup.scheme = 3;
    setup.caption = "Print";
    xpbn* button = shown(setup);
    // 0xCC9999 is the colour that the frame test expects for an up button in scheme 3, so none of
    // it may appear before the focus arrives.
    EXPECT_TRUE(captionPixels(button->image(), 0xCC9999).empty());
    button->setFocus();
    EXPECT_FALSE(captionPixels(button->image(), 0xCC9999).empty());
}

TEST_F(XpbnPainterTest, Style5CaptionIsBoldWhileTheFontStaysRegular)
{
    ButtonSetup setup;
    setup.style = 1;
    setup.scheme = 3;
    setup.caption = "Wide Words";
    xpbn* button = shown(setup);
    // The caption is first drawn in style 1 to get a regular-weight count of black pixels.
    const size_t regular = captionPixels(button->image(), 0x000000).size();
    button->setButtonType(5);
    const size_t bold = captionPixels(button->image(), 0x000000).size();
    // More black pixels after the switch to style 5 is taken as the sign of bolder strokes.
    EXPECT_GT(bold, regular);
    // The bold weight is applied only when painting; the saved Font setting keeps its regular
    // weight.
    EXPECT_FALSE(button->Font().bold());
}

TEST_F(XpbnPainterTest, AccessKeyIsUnderlinedAndDoubledAmpersandDrawsOne)
{
    ButtonSetup setup;
    setup.scheme = 3;
    setup.caption = "Go";
    xpbn* button = shown(setup);
    const QImage plain = button->image().copy();
    button->setCaption("&Go");
    const QImage marked = button->image().copy();
    // The bounding rectangle of every changed pixel is collected, so a height of 1 means the
    // marker changed only one row, an underline, and drew no "&" glyph.
    QRect difference;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y))
                difference |= QRect(x, y, 1, 1);
    ASSERT_FALSE(difference.isEmpty());
    EXPECT_EQ(difference.height(), 1);

    // "&&" shows one "&"; a lone trailing "&" shows nothing.
    button->setCaption("");
    const QImage empty = button->image().copy();
    button->setCaption("&");
    // QImage equality compares pixels, so a lone "&" has to paint exactly as an empty caption
    // does.
    EXPECT_EQ(button->image(), empty);
    button->setCaption("&&");
    EXPECT_FALSE(captionPixels(button->image(), 0x000000).empty());
}

TEST_F(XpbnPainterTest, UnforcedPaintInTheSameStateIsSkipped)
{
    xpbn* button = shown({});
    EventLog log(button);
    press(button, Qt::LeftButton);
    // The pointer stays held but has left the button, so the up look is drawn here and its cache
    // key is kept.
    moveTo(button, {90, 40}); // out: drawn up
    const qint64 key = button->image().cacheKey();
    release(button, Qt::LeftButton, {90, 40}); // up again: nothing to draw
    // An unchanged cache key shows that the image was not replaced, meaning the paint was skipped
    // because the state was the same.
    EXPECT_EQ(button->image().cacheKey(), key);
    // The release happened outside the button, so no Click may be logged.
    EXPECT_TRUE(log.of("Click").isEmpty());
    moveTo(button, {20, 10}); // no button held: nothing
    EXPECT_EQ(button->image().cacheKey(), key);
}

// Every action writes back a value the button already has, yet each must force a new image;
// staysDown tells whether the held-down look survives that paint or is reset to up.
TEST_F(XpbnPainterTest, ForcedPaintsKeepOrResetTheState)
{
    struct Case
    {
        const char* name;
        std::function<void(xpbn*)> action;
        bool staysDown;
    };
    const Case cases[] = {
        {"BackColor", [](xpbn* b) { b->setBackColor(b->BackColor()); }, true},
        {"ForeColor", [](xpbn* b) { b->setForeColor(b->ForeColor()); }, true},
        {"ShowFocusRect", [](xpbn* b) { b->setShowFocusRect(true); }, true},
        {"focus lost", [](xpbn* b) { b->clearFocus(); }, true},
        {"ambient change", [](xpbn* b) { b->setDisplayAsDefault(false); }, true},
        {"Caption", [](xpbn* b) { b->setCaption(b->Caption()); }, false},
        {"ColorScheme", [](xpbn* b) { b->setColorScheme(b->ColorScheme()); }, false},
        {"Font", [](xpbn* b) { b->setFont(b->Font()); }, false},
        {"ButtonType", [](xpbn* b) { b->setButtonType(b->ButtonType()); }, false},
        {"Enabled", [](xpbn* b) { b->setEnabled(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        xpbn* button = shown({});
        press(button, Qt::LeftButton);
        // 0x808080 at (1, 1) marks style 1's down look and 0xFFFFFF its up look.
        ASSERT_EQ(at(button, 1, 1), 0x808080u); // style 1 down
        const qint64 key = button->image().cacheKey();
        c.action(button);
        EXPECT_NE(button->image().cacheKey(), key);
        EXPECT_EQ(at(button, 1, 1), c.staysDown ? 0x808080u : 0xFFFFFFu);
        // The release is made outside the button, as in the test above, so that no click follows.
        release(button, Qt::LeftButton, {90, 40});
        delete button;
    }
}

TEST_F(XpbnPainterTest, NothingIsPaintedAtHeightZero)
{
    xpbn* button = shown({});
    button->resize(73, 0);
    // At height 0 there is no image, and the caption and style changes made while zero-height
    // produce none either.
    EXPECT_TRUE(button->image().isNull());
    button->setCaption("Later");
    button->setButtonType(3);
    EXPECT_TRUE(button->image().isNull());
    button->resize(73, 29);
    ASSERT_EQ(button->image().size(), QSize(73, 29));
    // After the resize, one paint shows the latest settings: style 3's top-border colour appears
    // at (36, 0).
    EXPECT_EQ(at(button, 36, 0), 0x733C00u);
}

TEST_F(XpbnPainterTest, EnabledAndFontChangedAsAnyWidgetsAreShownAndNotified)
{
    struct Case
    {
        const char* name;
        std::function<void(QWidget*)> asWidget;
        std::function<void(xpbn*)> asControl;
        const char* key;
    };
    const QFont bold("DejaVu Sans", 12, QFont::Bold);
    const Case cases[] = {
        {"Enabled", [](QWidget* w) { w->setEnabled(false); }, [](xpbn* b) { b->setEnabled(false); }, "ENAB"},
        {"Font", [&](QWidget* w) { w->setFont(bold); }, [&](xpbn* b) { b->setFont(bold); }, "FONT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonSetup setup;
        setup.caption = "Wide caption";
        xpbn* widget = shown(setup);
        // The second button is placed lower so the two buttons do not overlap on the host.
        setup.position = {10, 60};
        xpbn* control = shown(setup);
        const QImage before = widget->image().copy();
        QStringList notified;
        QObject::connect(widget, &xpbn::propertyChanged, [&](const QString& key) { notified << key; });

        // One button is changed through a QWidget pointer and the other through the control's own
        // setter; both must end up with the same image, the same settings and one notification.
        c.asWidget(widget);
        c.asControl(control);
        EXPECT_NE(widget->image(), before);
        EXPECT_EQ(widget->image(), control->image());
        EXPECT_EQ(notified, QStringList{c.key});
        EXPECT_EQ(widget->Enabled(), control->Enabled());
        EXPECT_EQ(widget->Font(), control->Font());
        delete widget;
        delete control;
    }
}

TEST_F(XpbnPainterTest, ADisabledWindowShowsItsButtonsDisabledWithoutChangingTheirSetting)
{
    xpbn* button = shown({});
    const QImage up = button->image().copy();
    host->setEnabled(false);
    // A separate button is disabled to produce the reference image of the disabled look.
    EXPECT_EQ(button->image(), disabledImage(addButton({})));
    EXPECT_TRUE(button->Enabled());
    host->setEnabled(true);
    // Once the window is enabled again, the button paints exactly as it did before.
    EXPECT_EQ(button->image(), up);
}

TEST(XpbnAnsiLen, CountsBytesOfTheSystemCodePage)
{
    // The system's 8-bit code page here is UTF-8: three bytes for each Chinese character.
    struct Case
    {
        const char* text;
        int bytes;
    };
    // "A&试" is 1 + 1 + 3 = 5 bytes: the ampersand is counted like any other character.
    for (const Case& c : {Case{"", 0}, Case{"Go", 2}, Case{"试卷重做", 12}, Case{"A&试", 5}})
        EXPECT_EQ(xpbn::AnsiLen(QString::fromUtf8(c.text)), c.bytes) << c.text;
}

} // namespace
