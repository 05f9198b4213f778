// The knowledge-point window's own pictures, drawn in code at the sizes of the places that
// show them: the top and bottom banners, the active and inactive tab, the close button and
// the window icon.
#pragma once

#include <QPixmap>

class frmknowDotPictures
{
public:
    static QPixmap topBanner();    // 568 x 79
    static QPixmap bottomBanner(); // 560 x 55
    // 172 x 26: light behind the active tab's dark caption, blue behind the inactive tab's
    // light one.
    static QPixmap activeTab();
    static QPixmap inactiveTab();
    static QPixmap closeButton(); // 101 x 29, with its caption
    static QPixmap windowIcon();  // 32 x 32
};
