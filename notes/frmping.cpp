// frmping: the analysis window's handlers; frmpingLayout keeps the box inside the ground.
#include "notes/frmping.h"

#include "notes/FrmNotesPictures.h"
#include "notes/frmpingLayoutWiring.h"
#include "platform/ui/RichTextBox.h"

frmping::frmping(QWidget* parent) : FormDialog(parent), frmpingControls(this)
{
    setObjectName(QStringLiteral("frmping"));
    setWindowTitle(QStringLiteral("评析"));
    setWindowIcon(FrmNotesPictures::windowIcon());
    setSizeGripEnabled(true);
    connect(RtfAnalysis, &RichTextBox::SelChange, this,
            [this] { mHandlers.run("RtfAnalysis_SelChange", [&] { RtfAnalysis_SelChange(); }); });
    new frmpingLayoutWiring(this, *this);
}

void frmping::Form_Load()
{
    setWindowTitle(m_strCaption);
    RtfAnalysis->setTextRTF(m_Analysis);
}

void frmping::RtfAnalysis_SelChange()
{
    if (RtfAnalysis->SelLength() != 0)
        RtfAnalysis->setSelLength(0);
}
