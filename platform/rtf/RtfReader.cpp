// The RTF reader. One pass over the input: groups push and pop a state (destination, character
// and paragraph formats, \uc count); text collects into runs that go into the document whenever
// the format changes. A paragraph mark only ends its paragraph; the next paragraph is made when
// content follows, so the mark that ends a document adds no empty paragraph. Control words are
// handled in RtfReaderWords.cpp. The functions that read the input are templates over its
// character type: decoded text is read as UTF-16, a file's bytes as bytes where they lie.
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfPicture.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace {

// A character of the input as a UTF-16 code unit: a byte of a file stands for the code unit of
// its value, which is what the control words, digits and delimiters it may be are.
char16_t unit(char c)
{
    return uchar(c);
}

char16_t unit(char16_t c)
{
    return c;
}

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Characters a document must not receive as text: controls (a tab aside), and the characters
// QTextDocument itself uses for paragraph, object and frame marks.
bool isForbidden(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1 || c == 0xFEFF;
}

constexpr int MaxColors = 4096;
// Picture data from this size on is given large pages (the C library maps buffers of 32 MB and
// more on their own, so the advice goes with the buffer).
constexpr qsizetype LargePicture = 32 * 1024 * 1024;
constexpr quintptr HugePage = 2 * 1024 * 1024;
constexpr int MaxNameLength = 256;

} // namespace

bool RtfReader::isRtf(QStringView text)
{
    return text.startsWith(u"{\\rtf");
}

void RtfReader::read(QStringView rtf, QTextDocument* document)
{
    RtfReader reader(document);
    reader.parse(rtf.utf16(), rtf.size());
}

void RtfReader::readBytes(QByteArrayView rtf, QTextDocument* document)
{
    RtfReader reader(document);
    reader.parse(rtf.data(), rtf.size());
}

RtfReader::RtfReader(QTextDocument* document) : mDocument(document)
{
    mGroups.reserve(64);
    mGroups.emplace_back();
}

template<typename Char>
void RtfReader::parse(const Char* input, qsizetype size)
{
    const bool undo = mDocument->isUndoRedoEnabled();
    mDocument->setUndoRedoEnabled(false);
    mDocument->clear();
    mCursor = QTextCursor(mDocument);
    mCursor.beginEditBlock();

    mSize = size;
    while (mAt < size && !mDone) {
        const char16_t c = unit(input[mAt]);
        if (c == u'{') {
            ++mAt;
            openGroup();
        } else if (c == u'}') {
            ++mAt;
            mDone = !closeGroup();
        } else if (c == u'\\') {
            if (++mAt >= size)
                break;
            if (isAsciiLetter(unit(input[mAt]))) {
                controlWord(input);
                if (mBinaryCount > 0)
                    takeBinary(input);
            } else if (unit(input[mAt]) == u'\'') {
                ++mAt;
                hexByte(input);
            } else {
                controlSymbol(QChar(unit(input[mAt++])));
            }
        } else if (c == u'\r' || c == u'\n') {
            ++mAt;
        } else {
            qsizetype end = mAt + 1;
            while (end < size) {
                const char16_t d = unit(input[end]);
                if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n')
                    break;
                ++end;
            }
            text(input + mAt, end - mAt);
            mAt = end;
        }
    }
    finish();

    mCursor.endEditBlock();
    mDocument->setUndoRedoEnabled(undo);
}

void RtfReader::finish()
{
    flushBytes();
    flushText();
    if (!mBreakPending) {
        mCursor.setBlockFormat(blockFormat(group().paragraph));
        mCursor.setBlockCharFormat(charFormat(group().chars));
    }
}

template<typename Char>
void RtfReader::controlWord(const Char* input)
{
    const qsizetype size = mSize;
    const qsizetype start = mAt;
    while (mAt < size && isAsciiLetter(unit(input[mAt])))
        ++mAt;
    // A control word has at most 32 letters; a longer one is no word this reader knows.
    char letters[32];
    const qsizetype length = mAt - start;
    std::string_view name;
    if (length <= qsizetype(sizeof letters)) {
        for (qsizetype i = 0; i < length; ++i)
            letters[i] = char(input[start + i]);
        name = std::string_view(letters, size_t(length));
    }

    bool negative = false;
    if (mAt + 1 < size && unit(input[mAt]) == u'-' && isAsciiDigit(unit(input[mAt + 1]))) {
        negative = true;
        ++mAt;
    }
    bool hasValue = false;
    qint64 value = 0;
    while (mAt < size && isAsciiDigit(unit(input[mAt]))) {
        // Digits beyond any sane parameter are read and dropped.
        if (value < 1'000'000'000)
            value = value * 10 + (unit(input[mAt]) - u'0');
        hasValue = true;
        ++mAt;
    }
    if (mAt < size && unit(input[mAt]) == u' ')
        ++mAt;
    word(name, hasValue, int(std::min<qint64>(value, 1'000'000'000)) * (negative ? -1 : 1));
}

void RtfReader::controlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case u'\r':
    case u'\n':
        // A paragraph mark, except among picture data, where it only breaks a line.
        if (group().destination != Destination::Picture)
            word("par", false, 0);
        return;
    case u'*':
        if (mSkip > 0)
            --mSkip;
        else
            mStar = true;
        return;
    default: break;
    }

    if (mSkip > 0) {
        --mSkip;
        return;
    }
    // In a double-byte code page these three bytes are also trail bytes, and a writer must
    // escape them there too: after a lead byte the escaped symbol completes its character.
    const bool escapedByte = symbol == u'\\' || symbol == u'{' || symbol == u'}';
    if (escapedByte && mLeadPending) {
        byte(uchar(symbol.unicode()));
        return;
    }
    flushBytes();
    switch (symbol.unicode()) {
    case u'\\':
    case u'{':
    case u'}': character(symbol.unicode()); break;
    case u'~': character(0x00A0); break;
    case u'-': character(0x00AD); break;
    case u'_': character(0x2011); break;
    default: break;
    }
}

template<typename Char>
void RtfReader::hexByte(const Char* input)
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && mAt < mSize) {
        const int digit = hexValue(unit(input[mAt]));
        if (digit < 0)
            break;
        value = value * 16 + digit;
        ++digits;
        ++mAt;
    }
    if (digits == 0) {
        if (mSkip > 0)
            --mSkip;
        return;
    }
    byte(uchar(value));
}

void RtfReader::binary(int count, bool keep)
{
    mBinaryCount = std::max(count, 0);
    mBinaryKept = keep;
}

template<typename Char>
void RtfReader::takeBinary(const Char* input)
{
    const qsizetype count = std::min(std::exchange(mBinaryCount, 0), mSize - mAt);
    if (mBinaryKept) {
        // In one step: a picture of many megabytes must not cost a call per byte.
        char* to = growPicture(count);
        if constexpr (sizeof(Char) == 1)
            std::memcpy(to, input + mAt, size_t(count));
        else
            std::transform(input + mAt, input + mAt + count, to, [](char16_t c) { return char(c & 0xFF); });
    }
    mAt += count;
}

char* RtfReader::growPicture(qsizetype count)
{
    const qsizetype start = mPictureData.size();
    mPictureData.resize(start + count);
    char* room = mPictureData.data() + start;
    // A buffer this large has a mapping of its own; on large pages, filling it costs a page
    // fault every 2 MB rather than every 4 KB, which is most of the time a copy takes.
    if (count >= LargePicture) {
        const auto first = (quintptr(room) + HugePage - 1) & ~quintptr(HugePage - 1);
        const auto end = (quintptr(room) + quintptr(count)) & ~quintptr(HugePage - 1);
        if (end > first)
            madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
    return room;
}

template<typename Char>
void RtfReader::text(const Char* run, qsizetype length)
{
    qsizetype at = 0;
    while (at < length) {
        if (mSkip > 0) {
            const qsizetype skipped = std::min<qsizetype>(mSkip, length - at);
            mSkip -= int(skipped);
            at += skipped;
            continue;
        }
        const char16_t first = unit(run[at]);
        // The trail byte of a two-byte character may stand as a plain character.
        if (mLeadPending && first < 0x80) {
            byte(uchar(first));
            ++at;
            continue;
        }
        if constexpr (sizeof(Char) == 1) {
            // A file's bytes: ASCII stands for itself, other bytes are text in the code page.
            qsizetype plain = at;
            while (plain < length && unit(run[plain]) < 0x80)
                ++plain;
            if (plain == at) {
                byte(uchar(first));
                ++at;
                continue;
            }
            flushBytes();
            characters(QLatin1StringView(run + at, plain - at));
            at = plain;
        } else {
            flushBytes();
            characters(QStringView(run + at, length - at));
            return;
        }
    }
}

void RtfReader::byte(uchar value)
{
    if (mSkip > 0) {
        --mSkip;
        return;
    }
    switch (group().destination) {
    case Destination::Text:
    case Destination::FontTable:
        mPendingBytes.append(char(value));
        mLeadPending = !mLeadPending && RtfCodePage::isLeadByte(codePage(), value);
        break;
    case Destination::Picture: mPictureData.append(char(value)); break;
    default: break;
    }
}

void RtfReader::openGroup()
{
    flushBytes();
    mSkip = 0;
    mStar = false;
    if (int(mGroups.size()) > MaxDepth) {
        ++mExtraDepth;
        return;
    }
    mGroups.push_back(mGroups.back());
    mRootOpened = true;
}

bool RtfReader::closeGroup()
{
    flushBytes();
    mSkip = 0;
    mStar = false;
    if (mExtraDepth > 0) {
        --mExtraDepth;
        return true;
    }
    if (mGroups.size() <= 1)
        return true; // a stray brace before any group opened
    if (mGroups.size() == 2)
        return false; // the document's own group ends; what follows it is not read

    if (group().destination == Destination::FontTable)
        endFontEntry();
    mGroups.pop_back();
    if (mPictureDepth > 0 && qsizetype(mGroups.size()) < mPictureDepth)
        endPicture();
    return true;
}

void RtfReader::characters(QStringView chars)
{
    appendCharacters(chars);
}

void RtfReader::characters(QLatin1StringView chars)
{
    appendCharacters(chars);
}

template<typename View>
void RtfReader::appendCharacters(View chars)
{
    Group& current = group();
    switch (current.destination) {
    case Destination::Text: {
        if (current.chars.hidden)
            return;
        if (!mText.isEmpty() && (!(mTextState == current.chars) || mTextGeneration != mTableGeneration))
            flushText();
        mTextState = current.chars;
        mTextGeneration = mTableGeneration;
        if (std::none_of(chars.begin(), chars.end(), [](QChar c) { return isForbidden(c.unicode()); })) {
            mText += chars;
        } else {
            for (QChar c : chars) {
                if (!isForbidden(c.unicode()))
                    mText += c;
            }
        }
        return;
    }
    case Destination::FontTable:
        for (QChar c : chars) {
            if (c == u';')
                endFontEntry();
            else if (mFontPending && mFontName.size() < MaxNameLength && !isForbidden(c.unicode()))
                mFontName += c;
        }
        return;
    case Destination::ColorTable:
        for (QChar c : chars) {
            if (c != u';' || mColors.size() >= MaxColors)
                continue;
            mColors.append(mRed < 0 && mGreen < 0 && mBlue < 0
                               ? QColor()
                               : QColor(std::max(mRed, 0), std::max(mGreen, 0), std::max(mBlue, 0)));
            mRed = mGreen = mBlue = -1;
            ++mTableGeneration;
        }
        return;
    case Destination::Picture:
        for (QChar c : chars) {
            const int digit = hexValue(c.unicode());
            if (digit < 0)
                continue;
            if (mPictureNibble < 0) {
                mPictureNibble = digit;
            } else {
                mPictureData.append(char(mPictureNibble * 16 + digit));
                mPictureNibble = -1;
            }
        }
        return;
    case Destination::Skip:
    case Destination::Object: return;
    }
}

void RtfReader::flushBytes()
{
    if (mPendingBytes.isEmpty())
        return;
    const QString decoded = mCodePages.decode(codePage(), mPendingBytes);
    mPendingBytes.clear();
    mLeadPending = false;
    characters(decoded);
}

void RtfReader::flushText()
{
    if (mText.isEmpty())
        return;
    ensureBlock();
    mCursor.insertText(mText, charFormat(mTextState));
    mText.clear();
}

void RtfReader::ensureBlock()
{
    if (mBreakPending) {
        mCursor.insertBlock();
        mBreakPending = false;
    }
}

void RtfReader::endParagraph()
{
    flushText();
    ensureBlock();
    mCursor.setBlockFormat(blockFormat(group().paragraph));
    mCursor.setBlockCharFormat(charFormat(group().chars));
    mBreakPending = true;
}

void RtfReader::endFontEntry()
{
    if (!mFontPending)
        return;
    mFonts.insert(mFontNumber, Font{mFontName.trimmed(), mFontCharset});
    mFontName.clear();
    mFontPending = false;
    ++mTableGeneration;
}

void RtfReader::endPicture()
{
    mPictureDepth = 0;
    const RtfPicture picture(std::exchange(mPictureHeader, {}), std::exchange(mPictureData, {}));
    if (picture.isNull() || group().destination != Destination::Text || group().chars.hidden)
        return;
    flushText();
    ensureBlock();
    mCursor.insertImage(picture.toFormat());
}

int RtfReader::codePage() const
{
    int charset = mFontCharset;
    if (mGroups.back().destination != Destination::FontTable) {
        const int font = mGroups.back().chars.font < 0 ? mDefaultFont : mGroups.back().chars.font;
        const auto found = mFonts.constFind(font);
        charset = found == mFonts.constEnd() ? -1 : found->charset;
    }
    const int fromCharset = charset < 0 ? 0 : RtfCodePage::forCharset(charset);
    return fromCharset ? fromCharset : mDocumentCodePage;
}

QTextCharFormat RtfReader::charFormat(const CharState& state)
{
    if (state == mFormatState && mFormatGeneration == mTableGeneration)
        return mFormat;

    QTextCharFormat format;
    const auto font = mFonts.constFind(state.font < 0 ? mDefaultFont : state.font);
    if (font != mFonts.constEnd() && !font->name.isEmpty())
        format.setFontFamilies(QStringList{font->name});
    format.setFontPointSize(state.size / 2.0);
    // \cf0 is the table's first entry (as a rule the automatic colour); no \cf at all means automatic.
    if (state.color >= 0 && state.color < mColors.size() && mColors[state.color].isValid())
        format.setForeground(mColors[state.color]);
    if (state.background > 0 && state.background < mColors.size() && mColors[state.background].isValid())
        format.setBackground(mColors[state.background]);
    if (state.bold)
        format.setFontWeight(QFont::Bold);
    if (state.italic)
        format.setFontItalic(true);
    if (state.underline != QTextCharFormat::NoUnderline)
        format.setUnderlineStyle(QTextCharFormat::UnderlineStyle(state.underline));
    if (state.strike)
        format.setFontStrikeOut(true);
    if (state.vertical != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(QTextCharFormat::VerticalAlignment(state.vertical));

    mFormatState = state;
    mFormatGeneration = mTableGeneration;
    mFormat = format;
    return format;
}

QTextBlockFormat RtfReader::blockFormat(const ParagraphState& state) const
{
    QTextBlockFormat format;
    switch (state.alignment) {
    case 1: format.setAlignment(Qt::AlignHCenter); break;
    case 2: format.setAlignment(Qt::AlignRight); break;
    case 3: format.setAlignment(Qt::AlignJustify); break;
    default: break;
    }
    if (state.left)
        format.setLeftMargin(state.left / 15.0);
    if (state.right)
        format.setRightMargin(state.right / 15.0);
    if (state.first)
        format.setTextIndent(state.first / 15.0);
    if (state.before)
        format.setTopMargin(state.before / 15.0);
    if (state.after)
        format.setBottomMargin(state.after / 15.0);
    if (state.line > 0 && state.lineMultiple)
        format.setLineHeight(state.line * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (state.line > 0)
        format.setLineHeight(state.line / 15.0, QTextBlockFormat::MinimumHeight);
    else if (state.line < 0)
        format.setLineHeight(-state.line / 15.0, QTextBlockFormat::FixedHeight);
    if (!state.tabs.isEmpty())
        format.setTabPositions(state.tabs);
    return format;
}
