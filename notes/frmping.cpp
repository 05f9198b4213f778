// frmping: the analysis window. The box keeps a 60-twip margin on every side inside the ground,
// so it always fits the client area, whatever the window's frame measures.
#include "notes/frmping.h"

#include "notes/FrmNotesPictures.h"
#include "platform/ui/EventBoundary.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SystemColors.h"
#include "platform/ui/VbWindowing.h"

#include <QResizeEvent>

namespace {
constexpr quint32 groundColour = 0xFFC0C0;
constexpr int marginTwips = 60;

} // namespace

frmping::frmping(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("frmping"));
    setWindowTitle(QStringLiteral("评析"));
    setWindowIcon(FrmNotesPictures::windowIcon());
    setSizeGripEnabled(true);
    PicOut = new QWidget(this);
    PicOut->setObjectName(QStringLiteral("PicOut"));
    QPalette palette = PicOut->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(SystemColors::toRgb(groundColour)));
    PicOut->setPalette(palette);
    PicOut->setAutoFillBackground(true);
    RtfAnalysis = new RichTextBox(PicOut);
    RtfAnalysis->setObjectName(QStringLiteral("RtfAnalysis"));
    RtfAnalysis->setLocked(true);
    connect(RtfAnalysis, &RichTextBox::SelChange, this,
            [this] { EventBoundary::run(QStringLiteral("frmping.RtfAnalysis_SelChange"), [&] { RtfAnalysis_SelChange(); }); });
    resize(twipsToWholePixels(4680), twipsToWholePixels(3195));
}

void frmping::Form_Load()
{
    setWindowTitle(m_strCaption);
    RtfAnalysis->setTextRTF(m_Analysis);
}

void frmping::resizeEvent(QResizeEvent* event)
{
    FormDialog::resizeEvent(event);
    PicOut->setGeometry(rect());
    const int margin = twipsToWholePixels(marginTwips);
    RtfAnalysis->setGeometry(margin, margin, std::max(0, PicOut->width() - 2 * margin),
                             std::max(0, PicOut->height() - 2 * margin));
}

void frmping::RtfAnalysis_SelChange()
{
    if (RtfAnalysis->SelLength() != 0)
        RtfAnalysis->setSelLength(0);
}
