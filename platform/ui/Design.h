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

// The face every bold caption and label is drawn in when `family` is not installed (as 宋体 and
// MS Sans Serif are not on Linux): Noto Sans CJK SC has a bold of its own (fonts-noto-cjk). The
// toolkit's made-up bold of a regular face thickens each stroke of a 9-point Chinese character
// by a pixel, and characters of many strokes (做, 题) close up into blocks; the real bold keeps
// its counters open at that size. Regular text keeps the design family and its fallbacks.
inline const QString boldFace = QStringLiteral("Noto Sans CJK SC");

// A design font: `family` at `points`; bold in `family` where it is installed, else in boldFace.
QFont font(const QString& family, double points, bool bold = false);
// The design's usual font, 宋体.
QFont songti(double points, bool bold = false);

} // namespace Design
