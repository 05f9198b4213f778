// Where the practice-log window's controls stand, in twips (left, top, width, height; children
// relative to their container). The window is not resizable: besides the chart panel, which
// loading lays over the list panel, only a tab of the older build moves, when its look changes.
#pragma once

#include <QRect>
#include <QSize>

namespace FrmTrainLayout {

inline constexpr QSize client{8385, 5595};
inline constexpr QRect Image1{0, -105, 8535, 1170};
inline constexpr QRect Piclst[2] = {{2580, 720, 2565, 390}, {5100, 720, 2565, 390}};
inline constexpr QRect PicLv{0, 1080, 8385, 3915};
inline constexpr QRect Picture1{0, 4800, 8400, 1065};
inline constexpr QRect PicChartDesign{60, 1140, 6840, 2160};

// Inside PicLv.
inline constexpr QRect LvTrainInfo{60, 60, 6735, 3660};
inline constexpr QRect BtnReDo{7140, 120, 1095, 435};
inline constexpr QRect BtnView{7140, 720, 1095, 435};
inline constexpr QRect cmdPrintPaper{7140, 1320, 1095, 435};
inline constexpr QRect BtnReDoWr{7140, 1920, 1095, 435};
inline constexpr QRect BtnDoMarkQuestion{7140, 2520, 1095, 435};

// Inside PicChart, which loading lays over PicLv: FrameChart, 15 twips down and as large as PicLv.
inline constexpr QRect FrameChart{0, 15, PicLv.width(), PicLv.height()};

// Inside FrameChart.
inline constexpr QRect Label1{3120, 75, 1365, 180};
inline constexpr QRect ChkHG{7020, 915, 1095, 270};
inline constexpr QRect OptChartType[2] = {{7020, 1305, 1095, 270}, {7020, 1665, 1095, 270}};
inline constexpr QRect MSChart{300, 480, 7005, 3345};

// Tab `index` as it stands with its look. In the older build a tab takes the size of the
// picture it shows (`pictureTwips`) and the active tab stands 15 twips higher; otherwise it
// keeps its designed place whatever it shows.
QRect tab(int index, bool active, QSize pictureTwips, bool sizedToPicture);

} // namespace FrmTrainLayout
