// frmpingControls: the analysis window's design table; the box only shows the analysis.
#include "notes/frmpingControls.h"

#include "platform/ui/Design.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/VbWindowing.h"

#include <QDialog>

namespace {
constexpr quint32 groundColour = 0xFFC0C0;
}

frmpingControls::frmpingControls(QDialog* window)
{
    PicOut = Design::named(new QWidget(window), "PicOut");
    Design::fill(PicOut, groundColour);
    RtfAnalysis = Design::named(new RichTextBox(PicOut), "RtfAnalysis");
    RtfAnalysis->setLocked(true);
    window->resize(twipsToWholePixels(4680), twipsToWholePixels(3195));
}
