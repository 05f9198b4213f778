// The paper review window's controls at their design places, in twips relative to their
// containers, found by their names. The window starts from these; its layout moves most of
// them once it is shown.
#pragma once

#include <QRect>
#include <QString>

class QWidget;

class FrmViewPaperDesign
{
public:
    // The client area of the window as designed.
    static constexpr int ClientWidth = 8955;
    static constexpr int ClientHeight = 5685;

    // The design rectangle (left, top, width, height) of the control named `name`; null for a
    // name the design does not place.
    static QRect rectOf(const QString& name);
    // Places every named control under `form` at its design rectangle, in pixels.
    static void place(QWidget* form);
};
