// The rich-text box: the attributes read over the selection, Find, the clipboard and the lock.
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

namespace {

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

} // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent), RichTextDocument(QTextEdit::document())
{
    // Qt tells caret moves and selection changes apart, and may tell one change twice.
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextBox::noteSelection);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextBox::noteSelection);
}

QVariant RichTextBox::SelColor() const
{
    QList<qint32> colors;
    for (const QTextCharFormat& format : selectionFormats()) {
        const bool own = format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush;
        colors << toBgr(own ? format.foreground().color() : palette().color(QPalette::Text));
    }
    return common(colors);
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

QVariant RichTextBox::SelFontSize() const
{
    QList<float> sizes;
    const QFont defaults = document()->defaultFont();
    for (const QTextCharFormat& format : selectionFormats()) {
        sizes << float(format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : defaults.pointSizeF());
    }
    return common(sizes);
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
