// The practice-log window's pictures, drawn in code at the sizes its controls need: the two
// banners, the active and inactive tab, the header sort arrows, the passed and failed icons
// and the window icon. Each is drawn once per process.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class FrmTrainPictures
{
public:
    static QPixmap topBanner(QSize size);
    static QPixmap bottomBanner(QSize size);
    static QPixmap tab(QSize size, bool active);
    // 10 x 10 arrows pointing up (ascending) or down (descending).
    static QPixmap sortArrow(bool ascending);
    // 16 x 16: a green tick for a passed practice, a red cross for a failed one.
    static QPixmap practiceIcon(bool passed);
    static QIcon windowIcon();

private:
    static QPixmap drawTopBanner(QSize size);
    static QPixmap drawTab(QSize size, bool active);
    static QPixmap drawSortArrow(bool ascending);
    static QPixmap drawPracticeIcon(bool passed);
    static QPixmap drawWindowIcon();
};
