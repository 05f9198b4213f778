// The document counts a paragraph break as one character, the box's positions as two (CR LF);
// every position that crosses the members is converted between the two. Text inserted next to a
// picture takes the picture's character format without its image.
#include "platform/ui/RichTextDocument.h"

#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QTextBlock>
#include <algorithm>

namespace {

QColor fromBgr(qint32 color)
{
    const auto value = quint32(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QTextCharFormat withoutPicture(QTextCharFormat format)
{
    if (!format.isImageFormat())
        return format;
    for (int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                         int(QTextFormat::ImageHeight), RtfPicture::HeaderProperty, RtfPicture::DataProperty})
        format.clearProperty(property);
    return format;
}

QTextCharFormat formatOf(const QFont& font)
{
    QTextCharFormat format;
    format.setFontFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    return format;
}

} // namespace

RichTextDocument::RichTextDocument(const QFont& ownFont)
    : mOwned(std::make_unique<QTextDocument>()), mDocument(mOwned.get()), mCursor(mDocument), mOwnFont(ownFont)
{
    mDocument->setDefaultFont(ownFont);
}

RichTextDocument::RichTextDocument(QTextDocument* shown) : mDocument(shown)
{}

RichTextDocument::~RichTextDocument() = default;

QString RichTextDocument::TextRTF() const
{
    return RtfWriter::write(mDocument);
}

void RichTextDocument::setTextRTF(const QString& text)
{
    if (!RtfReader::isRtf(text)) {
        setText(text);
        return;
    }
    RtfReader::read(text, mDocument);
    setSelection(QTextCursor(mDocument));
}

QString RichTextDocument::Text() const
{
    QString text;
    text.reserve(boxLength());
    for (QTextBlock block = mDocument->begin(); block.isValid(); block = block.next()) {
        if (block != mDocument->begin())
            text += QLatin1String("\r\n");
        text += block.text();
    }
    return text.replace(QChar::LineSeparator, u'\v');
}

void RichTextDocument::setText(const QString& text)
{
    const bool undo = mDocument->isUndoRedoEnabled();
    mDocument->setUndoRedoEnabled(false);
    mDocument->clear();
    const QTextCharFormat own = formatOf(ownFont());
    QTextCursor cursor(mDocument);
    cursor.setBlockCharFormat(own);
    insertPlain(cursor, text, own);
    mDocument->setUndoRedoEnabled(undo);
    setSelection(QTextCursor(mDocument));
}

int RichTextDocument::SelStart() const
{
    return toBox(selection().selectionStart());
}

void RichTextDocument::setSelStart(int start)
{
    QTextCursor cursor = selection();
    cursor.setPosition(toDocument(start));
    setSelection(cursor);
}

int RichTextDocument::SelLength() const
{
    const QTextCursor cursor = selection();
    return toBox(cursor.selectionEnd()) - toBox(cursor.selectionStart());
}

void RichTextDocument::setSelLength(int length)
{
    const int start = SelStart();
    const int end = start + std::clamp(length, 0, boxLength() - start);
    QTextCursor cursor = selection();
    cursor.setPosition(toDocument(start));
    cursor.setPosition(toDocument(end), QTextCursor::KeepAnchor);
    setSelection(cursor);
}

QString RichTextDocument::SelText() const
{
    QString text = selection().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text.replace(QChar::LineSeparator, u'\v');
}

void RichTextDocument::setSelText(const QString& text)
{
    const QTextCharFormat format = firstFormat();
    QTextCursor cursor = selection();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertPlain(cursor, text, format);
    cursor.endEditBlock();
    setSelection(cursor);
}

void RichTextDocument::setSelColor(qint32 color)
{
    mergeSelection(colorFormat(color));
}

void RichTextDocument::setSelFontName(const QString& name)
{
    mergeSelection(fontNameFormat(name));
}

void RichTextDocument::setSelFontSize(double points)
{
    mergeSelection(fontSizeFormat(points));
}

QTextCharFormat RichTextDocument::colorFormat(qint32 color)
{
    QTextCharFormat format;
    format.setForeground(fromBgr(color));
    return format;
}

QTextCharFormat RichTextDocument::fontNameFormat(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    return format;
}

QTextCharFormat RichTextDocument::fontSizeFormat(double points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

void RichTextDocument::mergeSelection(const QTextCharFormat& format)
{
    // Without a selection the cursor keeps the format for what is inserted next.
    mCursor.mergeCharFormat(format);
}

int RichTextDocument::boxLength() const
{
    return mDocument->characterCount() - 1 + mDocument->blockCount() - 1;
}

int RichTextDocument::toBox(int position) const
{
    const QTextBlock block = mDocument->findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : mDocument->blockCount() - 1);
}

int RichTextDocument::toDocument(int position) const
{
    position = std::clamp(position, 0, boxLength());
    // The last paragraph that starts at or before the position; paragraph n starts n characters
    // later in the box than in the document.
    int low = 0;
    int high = mDocument->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (mDocument->findBlockByNumber(middle).position() + middle <= position)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = mDocument->findBlockByNumber(low);
    // Between the CR and the LF of a break counts as the end of the paragraph.
    return block.position() + std::min(position - (block.position() + low), block.length() - 1);
}

QTextCharFormat RichTextDocument::firstFormat() const
{
    const QTextCursor cursor = selection();
    if (!cursor.hasSelection())
        return withoutPicture(cursor.charFormat());
    const int start = cursor.selectionStart();
    const QTextBlock block = mDocument->findBlock(start);
    if (start >= block.position() + block.length() - 1)
        return withoutPicture(block.charFormat());
    QTextCursor probe(mDocument);
    probe.setPosition(start + 1);
    return withoutPicture(probe.charFormat());
}

void RichTextDocument::insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            plain += u'\n';
        } else if (c == u'\v') {
            plain += QChar::LineSeparator;
        } else if (c == u'\n' || c == u'\t'
                   || (c.unicode() >= 0x20 && c != QChar::ObjectReplacementCharacter && c.unicode() != 0xFDD0
                       && c.unicode() != 0xFDD1)) {
            // The object and frame marks are the document's own; as text they would corrupt it.
            plain += c;
        }
    }
    cursor.insertText(plain, format);
}
