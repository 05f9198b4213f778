// The rich-text box: a QTextEdit with the members the windows use. The text and selection
// members are RichTextDocument's, over the box's own document and selection, so positions and
// lengths count the characters of Text, where a paragraph break is the two characters CR LF,
// and plain text takes the box's font. Copy and Paste go through the in-process
// RichTextClipboard as RTF, pictures included.
#pragma once

#include "platform/ui/RichTextDocument.h"

#include <QTextEdit>
#include <QVariant>

class RichTextBox : public QTextEdit, public RichTextDocument
{
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // One document for both: the widget's.
    using QTextEdit::document;
    // Text as RichTextDocument sets it, in place of QTextEdit's.
    using RichTextDocument::setText;

    // The attributes RichTextDocument sets, read over the selection (or of what is typed next
    // when nothing is selected); Null when the selection mixes values. Colours are 0xBBGGRR.
    QVariant SelColor() const;
    QVariant SelFontName() const;
    QVariant SelFontSize() const;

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

    QTextCursor selection() const override { return textCursor(); }
    void setSelection(const QTextCursor& cursor) override { setTextCursor(cursor); }
    QFont ownFont() const override { return font(); }
    // Without a selection the box keeps the format for what is typed next.
    void mergeSelection(const QTextCharFormat& format) override;

private:
    QList<QTextCharFormat> selectionFormats() const;
    void noteSelection();

    int mAnchor = 0;
    int mPosition = 0;
};
