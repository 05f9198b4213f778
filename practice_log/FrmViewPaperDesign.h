// The paper review window's design size, and the places (in twips relative to their containers)
// of the few controls its layout never moves: the labels and the hidden scratch box.
#pragma once

class QWidget;

class FrmViewPaperDesign
{
public:
    // The client area of the window as designed.
    static constexpr int ClientWidth = 8955;
    static constexpr int ClientHeight = 5685;

    // Places those controls under `form` at their design rectangles, in pixels.
    static void place(QWidget* form);
};
