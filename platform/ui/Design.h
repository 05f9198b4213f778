// The design table's helpers, shared by every window's controls: a control named and placed at its
// design rectangle in twips, a picture box's background colour, and the design fonts.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace Design {

// Places `control` at `twips`, relative to its parent, by the one rounding rule of rectangles:
// edges, not sizes, are rounded to whole pixels (twipsToWholePixels of VbWindowing).
void place(QWidget* control, const QRect& twips);

// Gives `control` its design name (also its objectName, so tests find it).
template<class Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Names and places `control` in one step.
template<class Control>
Control* placed(Control* control, const char* name, const QRect& twips)
{
    place(named(control, name), twips);
    return control;
}

// Fills `control`'s background with `colour`, a colour of the design (0xBBGGRR, or a system colour).
void fill(QWidget* control, quint32 colour);

// A design font: `family` at `points`. Bold Chinese is drawn in a face with a bold of its own.
QFont font(const QString& family, double points, bool bold = false);
// The design's usual font, 宋体.
QFont songti(double points, bool bold = false);

} // namespace Design
