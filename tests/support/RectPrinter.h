// Readable failure messages for rectangles in layout tests: left, top, width, height.
#pragma once

#include <QRect>

#include <ostream>

inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.left() << ", " << r.top() << ", " << r.width() << ", " << r.height() << ")";
}
