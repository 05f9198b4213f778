// The notes window's drawn borders: the band's grey rounded outline on blue, and the panes'
// light-blue frames at their insets, checked pixel by pixel as 0xBBGGRR.
#include "notes/FrmNotesBorders.h"
#include "notes/FrmNotesPanePainter.h"

#include "platform/ui/SystemColors.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Converts the grabbed pixel with SystemColors::fromRgb so it compares directly with the 0xBBGGRR
// constants the cases spell out.
quint32 at(const QImage& image, int x, int y)
{
    return SystemColors::fromRgb(image.pixel(x, y));
}

} // namespace

TEST(FrmNotesBorders, BandIsBlueWithAGreyRoundedOutlineOnePixelShortOfItsRightEdge)
{
    const quint32 blue = 0xD6825A;
    QImage band(100, 50, QImage::Format_RGB32);
    DrawingContext context(&band);
    context.clear(blue);
    // The outline is drawn over the cleared blue, so any pixel it misses keeps that blue and the
    // cases can tell outline from background.
    FrmNotesBorders::drawBandOutline(context, band.size());
    const quint32 grey = 0x888888;
    struct Case
    {
        int x, y;
        quint32 colour;
    };
    // Per these cases the outline runs from column 0 to 98 of a 100-wide band, leaving column 99
    // blue. Each corner pixel stays blue, while the pixel one step in along the diagonal, (1,1),
    // is grey.
    const Case cases[] = {
        {50, 0, grey},  {0, 25, grey}, {98, 25, grey}, {50, 49, grey}, // the four sides
        {99, 25, blue},                                                // right of the outline
        {50, 25, blue}, {1, 1, grey},  {2, 2, blue},                   // inside, near a corner
        {0, 0, blue},   {98, 0, blue}, {0, 49, blue},  {98, 49, blue}, // the corners are cut
    };
    // Streaming the coordinates names the pixel that failed.
    for (const Case& c : cases)
        EXPECT_EQ(at(band, c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(FrmNotesBorders, PaneBorderRunsAtItsInsetAroundAWhitePane)
{
    const quint32 white = 0xFFFFFF;
    const quint32 line = 0xDCA28F;
    struct Case
    {
        int inset;
    };
    // An inset of 0 puts the frame on the image's outermost pixels; an inset of 6 moves it in,
    // which leaves a white strip outside it.
    for (const Case c : {Case{0}, Case{6}}) {
        QImage pane(200, 100, QImage::Format_RGB32);
        DrawingContext context(&pane);
        context.clear(white);
        FrmNotesBorders::DrawBorder(context, pane.size(), line, c.inset);
        const int i = c.inset;
        // Two opposite corners come first, then the middles of the top, left, right and bottom
        // sides, each at the inset.
        EXPECT_EQ(at(pane, i, i), line);
        EXPECT_EQ(at(pane, 199 - i, 99 - i), line);
        EXPECT_EQ(at(pane, 100, i), line);
        EXPECT_EQ(at(pane, i, 50), line);
        EXPECT_EQ(at(pane, 199 - i, 50), line);
        EXPECT_EQ(at(pane, 100, 99 - i), line);
        // One pixel inside the left line is already white, so the frame is a single pixel wide.
        EXPECT_EQ(at(pane, i + 1, 50), white);
        EXPECT_EQ(at(pane, 100, 50), white);
        // Only a positive inset leaves pixels outside the frame; 200 - i is the column just past
        // the right line at 199 - i.
        if (i > 0) {
            EXPECT_EQ(at(pane, i - 1, 50), white) << "outside the border the pane keeps its colour";
            EXPECT_EQ(at(pane, 200 - i, 50), white);
            EXPECT_EQ(at(pane, 0, 0), white);
        }
    }
}

TEST(FrmNotesPanePainter, PaneWidgetsShowTheirBordersWhenGrabbed)
{
    struct Case
    {
        FrmNotesPanePainter::Look look;
        QPoint border;
        QPoint inside;
        quint32 fill;
        quint32 line;
    };
    const Case cases[] = {
        {FrmNotesPanePainter::Look::Band, {60, 0}, {60, 30}, 0xD6825A, 0x888888},
        {FrmNotesPanePainter::Look::TreePane, {60, 6}, {60, 7}, 0xFFFFFF, 0xDCA28F},
        {FrmNotesPanePainter::Look::Pane, {60, 0}, {60, 1}, 0xFFFFFF, 0xDCA28F},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* pane = new QWidget(&window);
        pane->setGeometry(10, 10, 120, 60);
        FrmNotesPanePainter::install(pane, c.look);
        window.show();
        // grab renders only the pane, so the coordinates below are relative to its 120 x 60 area,
        // not the window.
        const QImage image = pane->grab().toImage();
        EXPECT_EQ(at(image, c.border.x(), c.border.y()), c.line);
        EXPECT_EQ(at(image, c.inside.x(), c.inside.y()), c.fill);
        // The left edge at (0, 30) carries the line for Band and Pane. TreePane's frame sits
        // further in, as its border point (60, 6) shows.
        EXPECT_EQ(at(image, 0, 30) == c.line, c.look != FrmNotesPanePainter::Look::TreePane);
    }
}
