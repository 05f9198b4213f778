// Puts the analysis window's widgets on its layout, which it owns, and feeds the window's size
// changes to it. Created last by the window, it goes after the window's controls.
#pragma once

#include "notes/frmpingLayout.h"

#include <QObject>

struct frmpingControls;
class QWidget;

class frmpingLayoutWiring : public QObject
{
    Q_OBJECT

public:
    frmpingLayoutWiring(QWidget* window, const frmpingControls& controls);

    frmpingLayout& layout() { return mLayout; }

private:
    frmpingLayout mLayout;
};
