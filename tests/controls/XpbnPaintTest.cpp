// The painted looks of the skinned button: for every style, up, down and disabled, in the
// three colour schemes and at two sizes (the practice-log window's 73 x 29 and a smaller one),
// the colour of the corner, edge and inner pixels that each look defines.
#include "XpbnFixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The six colour roles, in the same order as xpbn::Colors.
struct Palette
{
    qint32 face, light, highlight, shadow, darkShadow, text;
};

// The scheme number written as COLTYPE, with the colour table the button is expected to build for
// it.
struct Scheme
{
    int number;
    Palette colours;
};

// Scheme 2 is derived from the back colour 0x60A0E0 (red 224, green 160, blue 96) and takes
// the fore colour 0x0000C0 as its text; schemes 1 and 3 ignore both.
const Scheme schemes[] = {
    {1, {0xC8D0D4, 0xC8D0D4, 0xFFFFFF, 0x808080, 0x404040, 0x000000}},
    {2, {0x60A0E0, 0x7FBFFF, 0x8FCFFF, 0x2060A0, 0x000020, 0x0000C0}},
    {3, {0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0x000000, 0x000000}},
};
// Each look is checked at both sizes, so the positions counted from the middle and the far edges
// move between runs.
const QSize sizes[] = {{73, 29}, {50, 21}};

// The scheme's table, the button's width and height, and the pixel being checked.
// Position-dependent roles such as the style 3 shading need the last two.
struct Ctx
{
    const Palette& p;
    int W, H, x, y;
};
using Role = std::function<qint32(const Ctx&)>;

// Short names keep the pixel tables narrow; each role returns one entry of the scheme's table.
const Role fa = [](const Ctx& c) { return c.p.face; };
const Role li = [](const Ctx& c) { return c.p.light; };
const Role hi = [](const Ctx& c) { return c.p.highlight; };
const Role sh = [](const Ctx& c) { return c.p.shadow; };
const Role dk = [](const Ctx& c) { return c.p.darkShadow; };
const Role tx = [](const Ctx& c) { return c.p.text; };
// The same colour in every scheme and at every size.
Role fixed(qint32 colour)
{
    return [=](const Ctx&) { return colour; };
}
// Every channel moves by n and clamps to 0..255; in scheme 1 a shadow of 0x808080 with n = -16
// gives 0x707070.
Role adj(Role r, int n)
{
    return [=](const Ctx& c) { return xpbn::AdjustColor(r(c), n, false); };
}
// The proportional form of AdjustColor, in which blue moves by an amount scaled to its own value.
Role adjP(Role r, int n)
{
    return [=](const Ctx& c) { return xpbn::AdjustColor(r(c), n, true); };
}

// Style 3 works from X = face lightened proportionally by 48, and its down look from
// Y = X darkened by 32.
const Role X3 = adjP(fa, 48);
// In scheme 1, X3 is 0xFAFFFF, the first worked value of the colour test; aX(n) then offsets X3
// proportionally again.
Role aX(int n)
{
    return adjP(X3, n);
}
// The base of the style 3 down look.
const Role Y3 = aX(-32);
Role aY(int n)
{
    return adjP(Y3, n);
}
// B3 and C3 are the same in all three schemes: B3 marks the outer edge of style 3, and C3 its
// inner corners.
const Role B3 = fixed(0x733C00);
const Role C3 = fixed(0x7B4D10);
// Row y of the shading: the row offset is -step * i in single precision, halves to even.
const Role upShade = [](const Ctx& c) {
    // The step is computed in double and narrowed to float before use. At height 29, row 10 gives
    // -0.86207 * 10 = -8.62, which rounds to -9.
    const float step = float(25.0 / c.H);
    return xpbn::AdjustColor(X3(c), int(std::nearbyint(-step * float(c.y))), true);
};
const Role downShade = [](const Ctx& c) {
    // This shades from the bottom up, using H - y: at height 29 the last row (y = 28) gives
    // -15/29, which rounds to -1.
    const float step = float(15.0 / c.H);
    return xpbn::AdjustColor(Y3(c), int(std::nearbyint(-step * float(c.H - c.y))), true);
};

// Resolved to W / 2 or H / 2 with integer division: column 36 and row 14 at 73 x 29.
constexpr int mid = 1000; // the middle column or row
struct Px
{
    // At width 73, -3 resolves to column 70.
    int x, y; // negative: counted from the right or bottom edge (-1 is W - 1)
    Role colour;
};

// Which state paintLook brings about before the image is taken.
enum class Look { Up, Down, Disabled };
// focused is the focus the button is expected to have, showFocusRect is saved as FOCUSR, and
// isDefault goes to setDisplayAsDefault.
struct PaintCase
{
    const char* name;
    int style;
    Look look;
    bool focused;
    bool showFocusRect;
    bool isDefault;
    std::vector<Px> pixels;
};

// Takes the left list by value, so the shared lists it is built from stay unchanged.
std::vector<Px> operator+(std::vector<Px> a, const std::vector<Px>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The dotted focus rectangle starts at (4, 4) and skips every other pixel.
const std::vector<Px> focusDots = {{4, 4, tx}, {5, 4, fa}, {6, 4, tx}, {4, 5, fa}, {4, 6, tx}};
// With no focus rectangle, the two dot positions keep the face colour.
const std::vector<Px> noFocus = {{4, 4, fa}, {6, 4, fa}};

// Face corners; a dark-shadow outer ring; two highlight rows and columns at the top left; two
// shadow rows and columns at the bottom right; face inside from (3, 3).
const std::vector<Px> style1Up = {
    {0, 0, fa},    {-1, 0, fa},   {0, -1, fa},   {-1, -1, fa},  {1, 0, dk},   {mid, 0, dk},  {0, mid, dk},
    {-1, mid, dk}, {mid, -1, dk}, {1, 1, hi},    {mid, 1, hi},  {1, mid, hi}, {2, 2, hi},    {mid, 2, hi},
    {2, mid, hi},  {1, -3, hi},   {-2, 1, sh},   {-2, mid, sh}, {-3, 2, sh},  {-3, mid, sh}, {1, -2, sh},
    {mid, -2, sh}, {2, -3, sh},   {mid, -3, sh}, {-2, -2, sh},  {3, 3, fa},
};
// The down look swaps the highlight and the shadow inside the same dark ring.
const std::vector<Px> style1Down = {
    {0, 0, fa}, {mid, 0, dk}, {0, mid, dk},  {-1, mid, dk}, {mid, -1, dk}, {1, 1, sh},    {mid, 1, sh},  {1, mid, sh},
    {2, 2, sh}, {-2, 1, hi},  {-2, mid, hi}, {-3, mid, hi}, {1, -2, hi},   {mid, -2, hi}, {mid, -3, hi}, {-2, -2, hi},
};
// Used when the button is not the default, and also when it is the default but has its focus
// rectangle turned off.
const std::vector<Px> style2Raised = {
    {0, 0, hi},    {mid, 0, hi}, {0, mid, hi},  {-2, 0, hi},   {0, -2, hi},  {-1, 0, dk},  {-1, mid, dk},
    {-1, -1, dk},  {0, -1, dk},  {mid, -1, dk}, {1, 1, li},    {mid, 1, li}, {1, mid, li}, {-2, 1, sh},
    {-2, mid, sh}, {-2, -2, sh}, {1, -2, sh},   {mid, -2, sh}, {2, 2, fa},
};
// The default look adds a dark-shadow ring all round and moves the raised edges one pixel inward.
const std::vector<Px> style2Default = {
    {0, 0, dk},   {-1, 0, dk},  {0, -1, dk},   {-1, -1, dk},  {mid, 0, dk},  {1, 1, hi},    {mid, 1, hi},
    {1, mid, hi}, {-2, 1, dk},  {-2, mid, dk}, {1, -2, dk},   {mid, -2, dk}, {-3, -2, dk},  {2, 2, li},
    {mid, 2, li}, {2, mid, li}, {-3, 2, sh},   {-3, mid, sh}, {2, -3, sh},   {mid, -3, sh}, {3, 3, fa},
};
// The pressed look when the focus rectangle is on: a dark ring, then a shadow ring.
const std::vector<Px> style2DownFramed = {
    {0, 0, dk},  {-1, -1, dk}, {mid, 0, dk}, {0, mid, dk}, {1, 1, sh},
    {-2, 1, sh}, {1, -2, sh},  {-2, -2, sh}, {mid, 1, sh}, {2, 2, fa},
};
// With the focus rectangle off, the pressed look is sunken instead and has no dots, so (4, 4)
// stays face.
const std::vector<Px> style2DownSunken = {
    {0, 0, dk},   {-2, 0, dk}, {0, -2, dk},  {-1, 0, hi}, {0, -1, hi},   {-1, -1, hi}, {1, 1, sh}, {mid, 1, sh},
    {1, mid, sh}, {-2, 1, li}, {-2, -2, li}, {1, -2, li}, {mid, -2, li}, {2, 2, fa},   {4, 4, fa},
};
// The top-left corner pixels stay face; the rest of the outer edge is B3.
const std::vector<Px> style3Edges = {
    {0, 0, fa},    {1, 0, fa}, {mid, 0, B3}, {0, mid, B3}, {-1, mid, B3},
    {mid, -1, B3}, {1, 1, C3}, {-2, 1, C3},  {1, -2, C3},  {-2, -2, C3},
};
// The framed up look is used whenever showFocusRect is set, focused or not. Its fixed colours do
// not depend on the scheme.
const std::vector<Px> style3UpFramed = style3Edges
                                       + std::vector<Px>{
                                           {0, 1, upShade},
                                           {-1, 1, upShade},
                                           {0, -1, upShade},
                                           {1, -1, upShade},
                                           {3, 3, upShade},
                                           {4, 4, upShade},
                                           {3, mid, upShade},
                                           {mid, 1, fixed(0xFFE7CE)},
                                           {mid, 2, fixed(0xF7D7BD)},
                                           {1, 2, fixed(0xF7D7BD)},
                                           {2, 2, fixed(0xF7D7BD)},
                                           {-2, 2, fixed(0xF7D7BD)},
                                           {1, mid, fixed(0xE7AE8C)},
                                           {-2, mid, fixed(0xE7AE8C)},
                                           {mid, -3, fixed(0xE7AE8C)},
                                           {1, -3, fixed(0xE7AE8C)},
                                           {mid, -2, fixed(0xEF826B)},
                                           {2, mid, fixed(0xF0D1B5)},
                                           {-3, mid, fixed(0xF0D1B5)},
                                           {2, 3, fixed(0xF0D1B5)},
                                       };
// Without the focus rectangle, the up look is shaded from X3 by row, with offsets fading toward
// the bottom right.
const std::vector<Px> style3UpShaded = style3Edges
                                       + std::vector<Px>{
                                           {3, 3, upShade},    {4, 4, upShade},    {mid, 1, aX(16)}, {mid, 2, aX(10)},
                                           {2, 2, aX(10)},     {1, 2, aX(-5)},     {1, mid, aX(-5)}, {1, -3, aX(-5)},
                                           {2, mid, aX(-10)},  {-2, mid, aX(-36)}, {-2, 2, aX(-36)}, {-2, -3, aX(-36)},
                                           {-3, mid, aX(-24)}, {mid, -3, aX(-32)}, {2, -3, aX(-32)}, {-3, -3, aX(-32)},
                                           {mid, -2, aX(-48)},
                                       };
// The down look shades from Y3 using the distance from the bottom edge, and keeps the B3 border
// and C3 corners.
const std::vector<Px> style3Down = std::vector<Px>{
    {0, 0, downShade}, {1, 0, downShade}, {0, 1, downShade}, {0, -1, downShade}, {3, 3, downShade},
    {4, 4, downShade}, {mid, 0, B3},      {0, mid, B3},      {1, 1, C3},         {-2, 1, C3},
    {1, -2, C3},       {-2, -2, C3},      {mid, 1, aY(-32)}, {mid, 2, aY(-24)},  {1, mid, aY(-32)},
    {1, 2, aY(-32)},   {1, -3, aY(-32)},  {2, mid, aY(-22)}, {2, 2, aY(-22)},    {2, -3, aY(-22)},
    {-2, mid, aY(5)},  {-2, 2, aY(5)},    {-3, mid, Y3},     {mid, -3, aY(10)},  {mid, -2, aY(16)},
};
// The disabled look darkens every part from X3 and has no B3 or C3.
const std::vector<Px> style3Disabled = {
    {0, 0, aX(-24)},   {3, 3, aX(-24)},    {mid, 1, aX(-24)},  {4, 4, aX(-24)}, {mid, 0, aX(-84)},
    {0, mid, aX(-84)}, {-1, mid, aX(-84)}, {mid, -1, aX(-84)}, {1, 1, aX(-72)}, {-2, -2, aX(-72)},
};
// A dark-shadow frame with its corners cut to face, then light and highlight steps at the top
// left, and shadow with face inner corners at the bottom right.
const std::vector<Px> style4Up = {
    {0, 0, fa},   {1, 0, fa},    {2, 0, dk},  {mid, 0, dk}, {0, 2, dk},    {0, mid, dk}, {-1, mid, dk}, {mid, -1, dk},
    {1, 1, dk},   {-2, 1, dk},   {1, -2, dk}, {-2, -2, dk}, {1, 2, fa},    {2, 1, fa},   {3, 1, li},    {mid, 1, li},
    {1, mid, li}, {4, 4, li},    {2, 2, hi},  {3, 2, hi},   {mid, 2, hi},  {2, mid, hi}, {3, 3, hi},    {-3, mid, fa},
    {-3, 1, fa},  {mid, -3, fa}, {1, -3, fa}, {-4, -4, fa}, {-2, mid, sh}, {-2, -3, sh}, {mid, -2, sh}, {-3, -3, sh},
    {2, -2, fa},  {2, -3, li},   {-2, 2, fa}, {-3, 2, li},
};
// Shadows darkened in steps of 16, 32 and 64, so the pressed style 4 face gets darker toward its
// top-left edge.
const Role s16 = adj(sh, -16);
const Role s32 = adj(sh, -32);
const Role s64 = adj(sh, -64);
const std::vector<Px> style4Down = {
    {0, 0, fa},    {1, 0, fa},     {mid, 0, dk},   {0, mid, dk},  {1, 1, dk},    {-2, 1, dk},
    {1, -2, dk},   {-2, -2, dk},   {mid, 1, s64},  {1, mid, s64}, {2, 2, s64},   {mid, 2, s32},
    {2, mid, s32}, {3, 3, s32},    {4, 4, s16},    {-3, mid, sh}, {mid, -3, sh}, {-3, -3, sh},
    {-4, -4, sh},  {-2, mid, s16}, {mid, -2, s16}, {-2, -3, s32}, {-3, -2, s32}, {2, -2, s32},
    {2, -3, s16},  {1, -3, s16},   {-2, 2, s32},   {-3, 2, s16},  {-3, 1, s16},
};
// In scheme 1 this is 0x808080 - 26 = 0x666666.
const Role sh26 = adj(sh, -26);
const std::vector<Px> style5Up = {
    {0, 0, sh26},   {-2, 0, sh26}, {mid, 0, sh26}, {0, mid, sh26}, {-2, mid, sh26}, {mid, -2, sh26}, {0, -2, sh26},
    {-2, -2, sh26}, {-1, 0, fa},   {0, -1, fa},    {-1, -1, hi},   {mid, -1, hi},   {-1, mid, hi},   {1, -1, hi},
    {-1, 1, hi},    {1, 1, hi},    {mid, 1, hi},   {1, mid, hi},   {1, -2, sh},     {-2, 1, sh},     {2, 2, fa},
};
const std::vector<Px> style5Down = {
    {0, 0, sh},  {-2, 0, sh},   {0, -2, sh}, {mid, 0, sh}, {-1, 0, fa}, {0, -1, fa},  {-1, -1, hi},
    {-1, 1, hi}, {mid, -1, hi}, {1, -1, hi}, {2, 2, sh},   {1, 1, sh},  {-2, -2, sh},
};
// The disabled look keeps a plain shadow outline on a face interior.
const std::vector<Px> style5Disabled = {
    {0, 0, sh}, {-1, 0, sh}, {-1, -1, sh}, {0, -1, sh}, {mid, 0, sh}, {1, 1, fa}, {2, 2, fa},
};
// Light plus 8, clamped: in scheme 2, 0x7FBFFF becomes 0x87C7FF.
const Role l8 = adj(li, 8);
const std::vector<Px> style6Up = {
    {0, 0, l8},    {mid, 0, l8}, {-2, 0, l8},   {0, mid, l8},  {0, -2, l8},   {1, 1, l8},
    {mid, 1, l8},  {1, mid, l8}, {-1, 0, sh},   {-1, mid, sh}, {-1, -1, sh},  {0, -1, sh},
    {mid, -1, sh}, {-2, 1, sh},  {-2, mid, sh}, {1, -2, sh},   {mid, -2, sh}, {2, 2, fa},
};
const std::vector<Px> style6Down = {
    {0, 0, sh},    {mid, 0, sh}, {-2, 0, sh},   {0, mid, sh},  {0, -2, sh},   {1, 1, sh},
    {mid, 1, sh},  {1, mid, sh}, {-1, 0, l8},   {-1, mid, l8}, {-1, -1, l8},  {0, -1, l8},
    {mid, -1, l8}, {-2, 1, l8},  {-2, mid, l8}, {1, -2, l8},   {mid, -2, l8}, {2, 2, fa},
};
// A one-pixel frame: highlight at the top left and shadow at the bottom right. Down swaps the two.
const std::vector<Px> style7Up = {
    {0, 0, hi},   {mid, 0, hi}, {0, mid, hi},  {-2, 0, hi},  {-1, 0, sh}, {-1, mid, sh},
    {-1, -1, sh}, {0, -1, sh},  {mid, -1, sh}, {-2, -1, sh}, {1, 1, fa},
};
const std::vector<Px> style7Down = {
    {0, 0, sh},   {mid, 0, sh}, {0, mid, sh},  {-2, 0, sh},  {-1, 0, hi}, {-1, mid, hi},
    {-1, -1, hi}, {0, -1, hi},  {mid, -1, hi}, {-2, -1, hi}, {1, 1, fa},
};
// Styles 0 and 8 paint only the face, whether up, down or focused.
const std::vector<Px> faceOnly = {
    {0, 0, fa}, {-1, -1, fa}, {1, 1, fa}, {mid, 0, fa}, {mid, mid, fa}, {4, 4, fa},
};

// 35 cases, each run for 3 schemes and 2 sizes.
const PaintCase paintCases[] = {
    {"Style1Up", 1, Look::Up, false, true, false, style1Up + noFocus},
    {"Style1UpFocused", 1, Look::Up, true, true, false, style1Up + focusDots},
    {"Style1UpFocusedWithoutFocusRect", 1, Look::Up, true, false, false, style1Up + noFocus},
    {"Style1Down", 1, Look::Down, false, true, false, style1Down + noFocus},
    {"Style1DownFocused", 1, Look::Down, true, true, false, style1Down + focusDots},
    {"Style1Disabled", 1, Look::Disabled, false, true, false, style1Up + noFocus},
    {"Style2UpFocusedNotDefault", 2, Look::Up, true, true, false, style2Raised + noFocus},
    {"Style2UpDefaultFocused", 2, Look::Up, true, true, true, style2Default + focusDots},
    {"Style2UpDefault", 2, Look::Up, false, true, true, style2Default + noFocus},
    {"Style2UpDefaultWithoutFocusRect", 2, Look::Up, true, false, true, style2Raised + noFocus},
    {"Style2DownFocused", 2, Look::Down, true, true, false, style2DownFramed + focusDots},
    {"Style2Down", 2, Look::Down, false, true, false, style2DownFramed + noFocus},
    {"Style2DownWithoutFocusRect", 2, Look::Down, true, false, false, style2DownSunken},
    {"Style2Disabled", 2, Look::Disabled, false, true, true, style2Raised + noFocus},
    {"Style3UpFramedEvenWithoutFocus", 3, Look::Up, false, true, false, style3UpFramed},
    {"Style3UpFocusedHasNoDots", 3, Look::Up, true, true, false, style3UpFramed},
    {"Style3UpShadedEvenWithFocus", 3, Look::Up, true, false, false, style3UpShaded},
    {"Style3DownFocused", 3, Look::Down, true, true, false, style3Down},
    {"Style3Disabled", 3, Look::Disabled, false, true, false, style3Disabled},
    {"Style4UpFocused", 4, Look::Up, true, true, false, style4Up},
    {"Style4DownFocused", 4, Look::Down, true, true, false, style4Down},
    {"Style4Disabled", 4, Look::Disabled, false, true, false, style4Up},
    {"Style5Up", 5, Look::Up, false, true, false, style5Up},
    {"Style5Down", 5, Look::Down, false, true, false, style5Down},
    {"Style5Disabled", 5, Look::Disabled, false, true, false, style5Disabled},
    {"Style6UpFocused", 6, Look::Up, true, true, false, style6Up + focusDots},
    {"Style6Up", 6, Look::Up, false, true, false, style6Up + noFocus},
    {"Style6DownFocused", 6, Look::Down, true, true, false, style6Down + focusDots},
    {"Style6Disabled", 6, Look::Disabled, false, true, false, style6Up + noFocus},
    {"Style7UpFocused", 7, Look::Up, true, true, false, style7Up + focusDots},
    {"Style7Down", 7, Look::Down, false, true, false, style7Down + noFocus},
    {"Style7DownFocused", 7, Look::Down, true, true, false, style7Down + focusDots},
    {"Style7Disabled", 7, Look::Disabled, false, true, false, style7Up + noFocus},
    {"Style0FaceOnly", 0, Look::Up, true, true, false, faceOnly},
    {"Style8FaceOnly", 8, Look::Down, true, true, false, faceOnly},
};

// Lets gtest print a parameter by its case name instead of dumping its bytes.
void PrintTo(const PaintCase& c, std::ostream* os)
{
    *os << c.name;
}
void PrintTo(const Scheme& s, std::ostream* os)
{
    *os << "scheme " << s.number;
}

// Each parameter is one look, one scheme and one size.
class XpbnLookTest : public XpbnTest, public testing::WithParamInterface<std::tuple<PaintCase, Scheme, QSize>>
{
protected:
    // Paints the case's look the way a user would bring it about and returns the image.
    QImage paintLook(const PaintCase& c, const Scheme& scheme, QSize size)
    {
        ButtonSetup setup;
        setup.style = c.style;
        setup.scheme = scheme.number;
        setup.size = size;
        setup.showFocusRect = c.showFocusRect;
        // 0x60A0E0 and 0x0000C0 are the colours the scheme 2 table above is derived from.
        setup.backColor = 0x60A0E0;
        setup.foreColor = 0x0000C0;
        xpbn* button = addButton(setup);
        // Set before the host is shown, so the first painted image already has the default look.
        button->setDisplayAsDefault(c.isDefault);
        showHost();
        switch (c.look) {
        case Look::Up:
            // Focus is set or cleared explicitly, because showing the window may itself hand focus
            // to the button.
            if (c.focused)
                button->setFocus();
            else
                button->clearFocus();
            break;
        case Look::Down:
            // The pressed look must survive clearFocus while the button is held, since the
            // unfocused down cases expect it.
            press(button, Qt::LeftButton);
            if (!c.focused)
                button->clearFocus();
            break;
        // The Disabled cases all expect no focus.
        case Look::Disabled: button->setEnabled(false); break;
        }
        // Checks that the state really came about before its pixels are judged.
        EXPECT_EQ(button->hasFocus(), c.focused);
        // Copied before the release below, which repaints the button's image.
        const QImage image = button->image().copy();
        if (c.look == Look::Down)
            release(button, Qt::LeftButton);
        return image;
    }
};

TEST_P(XpbnLookTest, PixelsHaveTheLooksColours)
{
    const auto& [c, scheme, size] = GetParam();
    const QImage image = paintLook(c, scheme, size);
    ASSERT_EQ(image.size(), size);
    for (const Px& px : c.pixels) {
        // A pixel given as mid maps to the centre column, and a negative one is counted from the
        // right: at width 50, -2 resolves to 48.
        const int x = px.x == mid ? size.width() / 2 : px.x < 0 ? size.width() + px.x : px.x;
        const int y = px.y == mid ? size.height() / 2 : px.y < 0 ? size.height() + px.y : px.y;
        const Ctx ctx{scheme.colours, size.width(), size.height(), x, y};
        // fromRgb turns the image pixel into the 0xBBGGRR form the tables use.
        EXPECT_EQ(SystemColors::fromRgb(image.pixel(x, y)), quint32(px.colour(ctx)))
            << "pixel (" << x << ", " << y << ")";
    }
}

// For example "Style1UpScheme1Size73x29"; the names stay unique because the case names differ.
std::string lookCaseName(const testing::TestParamInfo<XpbnLookTest::ParamType>& info)
{
    const PaintCase& c = std::get<0>(info.param);
    const Scheme& scheme = std::get<1>(info.param);
    const QSize size = std::get<2>(info.param);
    return std::string(c.name) + "Scheme" + std::to_string(scheme.number) + "Size" + std::to_string(size.width()) + "x"
           + std::to_string(size.height());
}

// Every combination: 35 × 3 × 2 = 210 tests.
INSTANTIATE_TEST_SUITE_P(AllStyles, XpbnLookTest,
                         testing::Combine(testing::ValuesIn(paintCases), testing::ValuesIn(schemes),
                                          testing::ValuesIn(sizes)),
                         lookCaseName);

} // namespace
