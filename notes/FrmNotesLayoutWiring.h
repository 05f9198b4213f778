// Puts the notes window's widgets on its layout, which it owns: each control follows its pane,
// the two splitter boxes become splitter handles, the band and the white panes draw their
// borders, the band takes its rounded region, and the window's size changes reach the layout.
// Created last by the window, it goes after the window's controls when the window is destroyed.
#pragma once

#include "notes/FrmNotesLayout.h"

#include <QObject>

class FrmNotesControls;
class QWidget;

class FrmNotesLayoutWiring : public QObject
{
    Q_OBJECT

public:
    FrmNotesLayoutWiring(QWidget* window, const FrmNotesControls& controls);

    FrmNotesLayout& layout() { return mLayout; }

private:
    FrmNotesLayout mLayout;
};
