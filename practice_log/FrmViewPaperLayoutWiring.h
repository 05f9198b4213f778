// Puts the review window's widgets on its layout, which it owns: each control follows its
// pane, the two splitter boxes become splitter handles, the view items drive the layout, and
// the window's size changes reach the layout as they happen. Created last by the window, it
// goes after the window's controls when the window is destroyed.
#pragma once

#include "practice_log/FrmViewPaperLayout.h"

#include <QObject>

class FrmViewPaperControls;
class QWidget;

class FrmViewPaperLayoutWiring : public QObject
{
    Q_OBJECT

public:
    FrmViewPaperLayoutWiring(QWidget* window, const FrmViewPaperControls& controls);

    FrmViewPaperLayout& layout() { return mLayout; }

private:
    FrmViewPaperLayout mLayout;
};
