// The window system's odds and ends: yielding once to the event loop, and twips, the unit
// of window layouts (1/1440 inch, 15 to a pixel at 96 dots per inch).
#pragma once

#include <QRect>
#include <QSize>

#include <cmath>

// Processes the events that are waiting, as the modal loop would, and returns. Does nothing
// when no application object exists.
void DoEvents();

constexpr int twipsPerPixel = 15;

constexpr double twipsToPixels(double twips)
{
    return twips / twipsPerPixel;
}

constexpr double pixelsToTwips(double pixels)
{
    return pixels * twipsPerPixel;
}

// Twips to whole pixels, as every designed place and size is shown: to the nearest pixel,
// halves up. A place rounded down instead would leave controls that touch in twips a pixel apart.
inline int twipsToWholePixels(double twips)
{
    return int(std::floor(twipsToPixels(twips) + 0.5));
}

// A rectangle in twips on the screen: its edges are rounded as above, not its size, so
// rectangles that touch in twips also touch on the screen (twips (22, 22, 22, 22) give pixels
// (1, 1, 2, 2): edges 1.47 and 2.93 round to 1 and 3). The one rule for every rectangle.
QRect twipsToWholePixels(const QRect& twips);
// A size in twips, each number rounded as above.
QSize twipsToWholePixels(const QSize& twips);
