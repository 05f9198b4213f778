// The banners' background: a picture filled from one colour at its top edge to another at its
// bottom edge, for windows that draw their banners and strips in code.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

QPixmap verticalGradient(QSize size, const QColor& top, const QColor& bottom);
