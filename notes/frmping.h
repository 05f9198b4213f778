// frmping: the analysis window "试题评析": one rich-text box showing a question's analysis on a
// light-blue ground. The caret can move in it, but every selection collapses at once. The
// caller sets the public variables, calls Form_Load, then shows it modally.
#pragma once

#include "notes/frmpingControls.h"
#include "platform/ui/FormDialog.h"
#include "platform/ui/WindowHandlers.h"

#include <QString>

class frmping : public FormDialog, public frmpingControls
{
    Q_OBJECT

public:
    explicit frmping(QWidget* parent = nullptr);

    int m_nQuestionNo = 0; // kept for hosts of the window; nothing reads it
    QString m_strCaption;
    QString m_Analysis; // rich text

    void Form_Load();
    RichTextBox* analysisBox() const { return RtfAnalysis; }

private:
    void RtfAnalysis_SelChange();

    const WindowHandlers mHandlers{QStringLiteral("frmping")};
};
