// The paper review window's own icon, drawn in code: a sheet of paper with lines of text and a
// blue tick.
#pragma once

#include <QIcon>

class FrmViewPaperPictures
{
public:
    static QIcon windowIcon();
};
