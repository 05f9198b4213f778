// Where the knowledge-point window's controls stand, in twips (left, top, width, height; children
// relative to their container), and the grid's row height. The window is not resizable, so these
// places are all its layout.
#pragma once

#include <QRect>
#include <QSize>

namespace frmknowDotLayout {

inline constexpr QSize client{8400, 5760};
inline constexpr QRect Image1{0, 0, 8520, 1185};
inline constexpr QRect LblTitle{1290, 255, 4950, 210};
inline constexpr QRect Piclst[2] = {{2040, 660, 2580, 390}, {4620, 660, 2580, 390}};
inline constexpr QRect PicLv{0, 1035, 8385, 3915};
inline constexpr QRect Picture1{0, 4980, 8400, 825};

// Inside each tab.
inline constexpr QRect TabCaption{1080, 120, 795, 195}; // Label2 in Piclst(0), Label3 in Piclst(1)

// Inside PicLv.
inline constexpr QRect picKnowDot{0, 0, 6615, 3855};
inline constexpr QRect cmdExit{6840, 3300, 1515, 435};

// Inside picKnowDot.
inline constexpr QRect Label4{1740, 180, 3315, 255};
inline constexpr QRect MSFlexGrid1{0, 540, 6555, 3315};

// The height of every row below the grid's header; its columns' widths are in KnowDotColumns.
inline constexpr int rowHeight = 300;

} // namespace frmknowDotLayout
