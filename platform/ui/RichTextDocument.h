// Rich-text editing without a widget: a QTextDocument with a selection counted as the rich-text
// box counts it (a paragraph break is the two characters CR LF; a position past the end means
// the end). Code that only works on rich text uses one of its own; RichTextBox edits its own
// document through a view of this class, so the two follow the same rules.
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
    // A view of `document`, with the selection of `cursor`; plain text takes `ownFont`.
    RichTextDocument(QTextDocument* document, const QTextCursor& cursor, const QFont& ownFont);

    QTextDocument* document() const { return mDocument; }
    const QTextCursor& cursor() const { return mCursor; }

    // As RichTextBox's members of the same names.
    QString TextRTF() const;
    void setTextRTF(const QString& text);
    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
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

    // Merges `format` into the selection; false, changing nothing, when nothing is selected.
    bool mergeIntoSelection(const QTextCharFormat& format);

    // Conversions between box positions (CR LF counts two) and document positions.
    int boxLength() const;
    int toBox(int position) const;
    int toDocument(int position) const;

private:
    void mergeSelection(const QTextCharFormat& format);
    QTextCharFormat firstFormat() const;
    static void insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);

    std::unique_ptr<QTextDocument> mOwned;
    QTextDocument* mDocument;
    QTextCursor mCursor;
    QTextCharFormat mOwnFormat;
};
