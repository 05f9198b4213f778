// The rich-text box: a QTextEdit with the members the windows use. Positions and lengths count
// the characters of Text, where a paragraph break is the two characters CR LF; a position past
// the end (10240000 is the usual one) means the end. Copy and Paste go through the in-process
// RichTextClipboard as RTF, pictures included.
#pragma once

#include "platform/ui/RichTextDocument.h"

#include <QTextEdit>
#include <QVariant>
#include <functional>

class RichTextBox : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole document as RTF. Setting text that starts with "{\rtf" reads it as RTF; any other
    // text is plain text in the box's own font. The caret goes to the start.
    QString TextRTF() const;
    void setTextRTF(const QString& text);

    // The shown text, paragraphs joined by CR LF (a line break inside a paragraph is "\v").
    // Setting it takes CR LF, CR or LF as a paragraph break and uses the box's own font.
    QString Text() const;
    void setText(const QString& text);

    // Setting SelStart collapses the selection there; SelLength extends it from SelStart.
    // Both are clamped to the text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);

    // Replacing the selection gives the new text the format of the selection's first character
    // (of the character before the caret when nothing is selected) and leaves the caret after it.
    QString SelText() const;
    void setSelText(const QString& text);

    // Each changes only its own attribute over the selection, or the format of what is typed
    // next when nothing is selected. Reading gives Null when the selection mixes values.
    // Colours are 0xBBGGRR.
    QVariant SelColor() const;
    void setSelColor(qint32 color);
    QVariant SelFontName() const;
    void setSelFontName(const QString& name);
    QVariant SelFontSize() const;
    void setSelFontSize(double points);

    // Looks for `text` without regard to case in the shown text, forward from the caret, across
    // format changes; selects it and gives its position, or -1 when it is not found.
    int Find(const QString& text);

    // Copies the selection (nothing when nothing is selected); pastes over the selection, unless
    // the box is locked.
    void Copy();
    void Paste();

    // A locked box is read-only for the user and refuses Paste; the program's own settings of
    // its text still apply.
    bool Locked() const;
    void setLocked(bool locked);
    // The box's own flags, whatever its window's state.
    bool Enabled() const;
    bool Visible() const;
    // Repaints the box now.
    void Refresh();

signals:
    // The caret or the selection changed, by the user or by the program; sent once per change.
    void SelChange();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QList<QTextCharFormat> selectionFormats() const;
    void mergeSelection(const QTextCharFormat& format);
    // The box's own document and selection, to read, or to change and take the selection back.
    RichTextDocument view() const;
    void edit(const std::function<void(RichTextDocument&)>& change);
    void noteSelection();

    int mAnchor = 0;
    int mPosition = 0;
};
