// The rich-text box. The document counts a paragraph break as one character, Text as two
// (CR LF); every position that crosses the box's members is converted between the two.
// Pictures are drawn on demand from the bytes their image format keeps.
#include "platform/ui/RichTextBox.h"

#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/ui/RichTextClipboard.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QUrl>
#include <algorithm>

namespace {

QColor fromBgr(qint32 color)
{
    const auto value = quint32(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint32 toBgr(const QColor& color)
{
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

// The one value all entries share, or Null when they differ.
template<typename T>
QVariant common(const QList<T>& values)
{
    if (values.isEmpty())
        return nullValue();
    for (const T& value : values) {
        if (value != values.first())
            return nullValue();
    }
    return QVariant::fromValue(values.first());
}

// Text typed or inserted next to a picture takes the picture's character format, not its image.
QTextCharFormat withoutPicture(QTextCharFormat format)
{
    if (!format.isImageFormat())
        return format;
    for (int property : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                         int(QTextFormat::ImageHeight), RtfPicture::HeaderProperty, RtfPicture::DataProperty})
        format.clearProperty(property);
    return format;
}

} // namespace

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    // Qt tells caret moves and selection changes apart, and may tell one change twice.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noteSelection);
}

QString RichTextBox::TextRTF() const
{
    return RtfWriter::write(document());
}

void RichTextBox::setTextRTF(const QString& text)
{
    if (!RtfReader::isRtf(text)) {
        setText(text);
        return;
    }
    RtfReader::read(text, document());
    setTextCursor(QTextCursor(document()));
}

QString RichTextBox::Text() const
{
    QString text;
    text.reserve(boxLength());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin())
            text += QLatin1String("\r\n");
        text += block.text();
    }
    return text.replace(QChar::LineSeparator, u'\v');
}

void RichTextBox::setText(const QString& text)
{
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    const QTextCharFormat format = ownFormat();
    cursor.setBlockCharFormat(format);
    insertPlain(cursor, text, format);
    doc->setUndoRedoEnabled(undo);
    setTextCursor(QTextCursor(doc));
}

int RichTextBox::SelStart() const
{
    return toBox(textCursor().selectionStart());
}

void RichTextBox::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocument(start));
    setTextCursor(cursor);
}

int RichTextBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return toBox(cursor.selectionEnd()) - toBox(cursor.selectionStart());
}

void RichTextBox::setSelLength(int length)
{
    const int start = SelStart();
    const int end = start + std::clamp(length, 0, boxLength() - start);
    QTextCursor cursor = textCursor();
    cursor.setPosition(toDocument(start));
    cursor.setPosition(toDocument(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextBox::SelText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    return text.replace(QChar::LineSeparator, u'\v');
}

void RichTextBox::setSelText(const QString& text)
{
    QTextCursor cursor = textCursor();
    const QTextCharFormat format = firstFormat(cursor);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertPlain(cursor, text, format);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

QVariant RichTextBox::SelColor() const
{
    QList<qint32> colors;
    for (const QTextCharFormat& format : selectionFormats()) {
        const bool own = format.hasProperty(QTextFormat::ForegroundBrush)
                         && format.foreground().style() != Qt::NoBrush;
        colors << toBgr(own ? format.foreground().color() : palette().color(QPalette::Text));
    }
    return common(colors);
}

void RichTextBox::setSelColor(qint32 color)
{
    QTextCharFormat format;
    format.setForeground(fromBgr(color));
    mergeSelection(format);
}

QVariant RichTextBox::SelFontName() const
{
    QStringList names;
    const QFont defaults = document()->defaultFont();
    for (const QTextCharFormat& format : selectionFormats()) {
        const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
        names << (families.isEmpty() ? defaults.family() : families.first());
    }
    return common(names);
}

void RichTextBox::setSelFontName(const QString& name)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    mergeSelection(format);
}

QVariant RichTextBox::SelFontSize() const
{
    QList<float> sizes;
    const QFont defaults = document()->defaultFont();
    for (const QTextCharFormat& format : selectionFormats()) {
        sizes << float(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : defaults.pointSizeF());
    }
    return common(sizes);
}

void RichTextBox::setSelFontSize(double points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    mergeSelection(format);
}

int RichTextBox::Find(const QString& text)
{
    if (text.isEmpty())
        return -1;
    const QTextCursor found = document()->find(text, textCursor().position());
    if (found.isNull())
        return -1;
    setTextCursor(found);
    return toBox(found.selectionStart());
}

void RichTextBox::Copy()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    QTextDocument selection;
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(cursor.selection());
    RichTextClipboard::setRtf(RtfWriter::write(&selection));
}

void RichTextBox::Paste()
{
    const QString rtf = RichTextClipboard::rtf();
    if (Locked() || rtf.isEmpty())
        return;
    QTextDocument pasted;
    RtfReader::read(rtf, &pasted);
    QTextCursor cursor = textCursor();
    cursor.insertFragment(QTextDocumentFragment(&pasted));
    setTextCursor(cursor);
}

bool RichTextBox::Locked() const
{
    return isReadOnly();
}

void RichTextBox::setLocked(bool locked)
{
    setReadOnly(locked);
}

bool RichTextBox::Enabled() const
{
    return !testAttribute(Qt::WA_ForceDisabled);
}

bool RichTextBox::Visible() const
{
    return !(testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden));
}

void RichTextBox::Refresh()
{
    viewport()->repaint();
}

QVariant RichTextBox::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::ImageResource && name.scheme() == RtfPicture::Scheme) {
        const QImage image = RtfPicture::imageNamed(document(), name.toString());
        if (!image.isNull())
            return image;
    }
    return QTextEdit::loadResource(type, name);
}

int RichTextBox::boxLength() const
{
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int RichTextBox::toBox(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    return position + (block.isValid() ? block.blockNumber() : document()->blockCount() - 1);
}

int RichTextBox::toDocument(int position) const
{
    const QTextDocument* doc = document();
    position = std::clamp(position, 0, boxLength());
    // The last paragraph that starts at or before the position; paragraph n starts n characters
    // later in the box than in the document.
    int low = 0;
    int high = doc->blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (doc->findBlockByNumber(middle).position() + middle <= position)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    // Between the CR and the LF of a break counts as the end of the paragraph.
    return block.position() + std::min(position - (block.position() + low), block.length() - 1);
}

QTextCharFormat RichTextBox::ownFormat() const
{
    QTextCharFormat format;
    const QFont own = font();
    format.setFontFamilies(own.families().isEmpty() ? QStringList{own.family()} : own.families());
    if (own.pointSizeF() > 0)
        format.setFontPointSize(own.pointSizeF());
    return format;
}

QTextCharFormat RichTextBox::firstFormat(const QTextCursor& cursor) const
{
    if (!cursor.hasSelection())
        return withoutPicture(cursor.charFormat());
    const int start = cursor.selectionStart();
    const QTextBlock block = document()->findBlock(start);
    if (start >= block.position() + block.length() - 1)
        return withoutPicture(block.charFormat());
    QTextCursor probe(document());
    probe.setPosition(start + 1);
    return withoutPicture(probe.charFormat());
}

QList<QTextCharFormat> RichTextBox::selectionFormats() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {currentCharFormat()};
    QList<QTextCharFormat> formats;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() > start && fragment.position() < end
                && !fragment.charFormat().isImageFormat())
                formats << fragment.charFormat();
        }
    }
    if (formats.isEmpty())
        formats << currentCharFormat();
    return formats;
}

void RichTextBox::mergeSelection(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        cursor.mergeCharFormat(format);
    else
        mergeCurrentCharFormat(format);
}

void RichTextBox::noteSelection()
{
    const QTextCursor cursor = textCursor();
    if (cursor.anchor() == mAnchor && cursor.position() == mPosition)
        return;
    mAnchor = cursor.anchor();
    mPosition = cursor.position();
    emit SelChange();
}

void RichTextBox::insertPlain(QTextCursor& cursor, const QString& text, const QTextCharFormat& format)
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
