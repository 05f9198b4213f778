// Rich-text editing over a QTextDocument with a selection counted as the rich-text box counts
// it: a paragraph break is the two characters CR LF, and a position past the end (10240000 is
// the usual one) means the end. Code that only works on rich text uses one of its own;
// RichTextBox is one too, over the document and the selection of its widget, so the two follow
// the same rules.
#pragma once

#include <QFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

class RichTextDocument
{
public:
    // A document of its own; plain text takes `ownFont`, which is also the document's default.
    explicit RichTextDocument(const QFont& ownFont = QFont());
    RichTextDocument(const RichTextDocument&) = delete;
    RichTextDocument& operator=(const RichTextDocument&) = delete;
    virtual ~RichTextDocument();

    QTextDocument* document() const { return mDocument; }

    // The whole document as RTF. Setting text that starts with "{\rtf" reads it as RTF; any other
    // text is plain text in the own font. The caret goes to the start.
    QString TextRTF() const;
    void setTextRTF(const QString& text);

    // The shown text, paragraphs joined by CR LF (a line break inside a paragraph is "\v").
    // Setting it takes CR LF, CR or LF as a paragraph break and uses the own font.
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

    // Each changes only its own attribute over the selection, or the format of what is inserted
    // next when nothing is selected. Colours are 0xBBGGRR.
    void setSelColor(qint32 color);
    void setSelFontName(const QString& name);
    void setSelFontSize(double points);

    // The formats those three merge.
    static QTextCharFormat colorFormat(qint32 color);
    static QTextCharFormat fontNameFormat(const QString& name);
    static QTextCharFormat fontSizeFormat(double points);

    // Conversions between box positions (CR LF counts two) and document positions.
    int boxLength() const;
    int toBox(int position) const;
    int toDocument(int position) const;

protected:
    // Rich text over `shown`, the document of a widget that keeps the selection and the own font
    // itself and gives them through the functions below.
    explicit RichTextDocument(QTextDocument* shown);

    // The selection the members read and change, and the font plain text takes.
    virtual QTextCursor selection() const { return mCursor; }
    virtual void setSelection(const QTextCursor& cursor) { mCursor = cursor; }
    virtual QFont ownFont() const { return mOwnFont; }
    // Merges `format` into the selection, or into what is inserted next when nothing is selected.
    virtual void mergeSelection(const QTextCharFormat& format);

private:
    QTextCharFormat firstFormat() const;
    static void insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);

    std::unique_ptr<QTextDocument> mOwned;
    QTextDocument* mDocument;
    QTextCursor mCursor;
    QFont mOwnFont;
};
