// The RTF reader. One pass over the input: groups push and pop a state (destination, character
// and paragraph formats, \uc count); text collects into runs that go into the document whenever
// the format changes. A paragraph mark only ends its paragraph; the next paragraph is made when
// content follows, so the mark that ends a document adds no empty paragraph.
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfPicture.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

enum Word : int {
    Unknown = -1,
    // Destinations
    FontTable, ColorTable, Pict, ShpPict, NonShpPict, Object, Result, FieldInstruction, FieldResult, Upr, Ud,
    SkippedDestination,
    // Document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont,
    // Font and colour tables
    FontNumber, FontCharset, Red, Green, Blue,
    // Unicode and binary data
    Bin, UnicodeChar, UnicodeSkip,
    // Character formats
    Plain, FontSize, Color, Background, Bold, Italic, Underline, UnderlineDotted, UnderlineDash, UnderlineDashDot,
    UnderlineDashDotDot, UnderlineWave, UnderlineOther, UnderlineNone, Strike, StrikeDouble, Super, Sub, NoSuperSub,
    Up, Down, Hidden,
    // Paragraph formats
    Pard, AlignLeft, AlignCenter, AlignRight, AlignJustify, AlignDistribute, LeftIndent, RightIndent, FirstIndent,
    SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabStop, TabRight, TabCenter, TabDecimal,
    // Breaks and special characters
    Par, Line, Tab, Sect, Page, Cell, Row, NestCell, NestRow, LeftQuote, RightQuote, LeftDoubleQuote,
    RightDoubleQuote, Bullet, EmDash, EnDash, EmSpace, EnSpace, QuarterEmSpace, Zwj, Zwnj, LtrMark, RtlMark,
};

int lookup(std::string_view name)
{
    static const std::unordered_map<std::string_view, int> words = [] {
        std::unordered_map<std::string_view, int> table{
            {"fonttbl", FontTable}, {"colortbl", ColorTable}, {"pict", Pict}, {"shppict", ShpPict},
            {"nonshppict", NonShpPict}, {"object", Object}, {"result", Result}, {"fldinst", FieldInstruction},
            {"fldrslt", FieldResult}, {"upr", Upr}, {"ud", Ud},
            {"ansi", Ansi}, {"mac", Mac}, {"pc", Pc}, {"pca", Pca}, {"ansicpg", AnsiCodePage}, {"deff", DefaultFont},
            {"f", FontNumber}, {"fcharset", FontCharset}, {"red", Red}, {"green", Green}, {"blue", Blue},
            {"bin", Bin}, {"u", UnicodeChar}, {"uc", UnicodeSkip},
            {"plain", Plain}, {"fs", FontSize}, {"cf", Color}, {"cb", Background}, {"highlight", Background},
            {"b", Bold}, {"i", Italic}, {"ul", Underline}, {"uld", UnderlineDotted}, {"uldash", UnderlineDash},
            {"uldashd", UnderlineDashDot}, {"uldashdd", UnderlineDashDotDot}, {"ulwave", UnderlineWave},
            {"ulhwave", UnderlineWave}, {"uldb", UnderlineOther}, {"ulth", UnderlineOther}, {"ulw", UnderlineOther},
            {"ulthd", UnderlineOther}, {"ulthdash", UnderlineOther}, {"ulldash", UnderlineOther},
            {"ululdbwave", UnderlineOther}, {"ulnone", UnderlineNone}, {"strike", Strike}, {"striked", StrikeDouble},
            {"super", Super}, {"sub", Sub}, {"nosupersub", NoSuperSub}, {"up", Up}, {"dn", Down}, {"v", Hidden},
            {"pard", Pard}, {"ql", AlignLeft}, {"qc", AlignCenter}, {"qr", AlignRight}, {"qj", AlignJustify},
            {"qd", AlignDistribute}, {"li", LeftIndent}, {"ri", RightIndent}, {"fi", FirstIndent},
            {"sb", SpaceBefore}, {"sa", SpaceAfter}, {"sl", LineSpacing}, {"slmult", LineMultiple}, {"tx", TabStop},
            {"tqr", TabRight}, {"tqc", TabCenter}, {"tqdec", TabDecimal},
            {"par", Par}, {"line", Line}, {"tab", Tab}, {"sect", Sect}, {"page", Page}, {"cell", Cell}, {"row", Row},
            {"nestcell", NestCell}, {"nestrow", NestRow}, {"lquote", LeftQuote}, {"rquote", RightQuote},
            {"ldblquote", LeftDoubleQuote}, {"rdblquote", RightDoubleQuote}, {"bullet", Bullet},
            {"emdash", EmDash}, {"endash", EnDash}, {"emspace", EmSpace}, {"enspace", EnSpace},
            {"qmspace", QuarterEmSpace}, {"zwj", Zwj}, {"zwnj", Zwnj}, {"ltrmark", LtrMark}, {"rtlmark", RtlMark},
        };
        // Destinations whose content is never shown, whether or not they are marked with \*.
        for (std::string_view name :
             {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "annotation", "pn", "xe", "tc", "txe", "rxe", "filetbl", "revtbl", "listtable",
              "listoverridetable", "template", "comment", "title", "subject", "author", "operator", "keywords",
              "doccomm", "company", "category", "manager", "hlinkbase", "buptim", "creatim", "printim", "revtim",
              "falt", "panose", "objdata", "objclass", "objname", "atnid", "atnauthor", "atrfstart", "atrfend",
              "bkmkstart", "bkmkend", "themedata", "colorschememapping", "datastore", "latentstyles", "rsidtbl",
              "generator", "xmlnstbl", "pgdsctbl", "private", "fchars", "lchars", "pntxta", "pntxtb",
              // The fallback text of nested tables, for readers that do not read them; this one does.
              "nonesttables"})
            table.emplace(name, SkippedDestination);
        return table;
    }();
    const auto found = words.find(name);
    return found == words.end() ? Unknown : found->second;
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

constexpr int MaxTwips = 31680; // 22 inches
constexpr int MaxTabs = 64;
constexpr int MaxColors = 4096;
constexpr int MaxNameLength = 256;
constexpr int MaxHeaderLength = 4096;

// \uN is a signed 16-bit number; a value outside that range names no character.
char16_t unicodeUnit(int value)
{
    if (value < -32768 || value > 65535)
        return 0xFFFD;
    return char16_t(value < 0 ? value + 65536 : value);
}

int twips(int value)
{
    return std::clamp(value, -MaxTwips, MaxTwips);
}

} // namespace

bool RtfReader::isRtf(QStringView text)
{
    return text.startsWith(u"{\\rtf");
}

void RtfReader::read(QStringView rtf, QTextDocument* document)
{
    RtfReader reader(document, false);
    reader.parse(rtf);
}

void RtfReader::readBytes(const QByteArray& rtf, QTextDocument* document)
{
    RtfReader reader(document, true);
    // Latin-1 keeps one character per byte, so a position in the text is one in `rtf` too.
    reader.mRawBytes = rtf.constData();
    reader.parse(QString::fromLatin1(rtf));
}

RtfReader::RtfReader(QTextDocument* document, bool bytes)
    : mDocument(document)
    , mBytes(bytes)
{
    mGroups.reserve(64);
    mGroups.emplace_back();
}

void RtfReader::parse(QStringView rtf)
{
    const bool undo = mDocument->isUndoRedoEnabled();
    mDocument->setUndoRedoEnabled(false);
    mDocument->clear();
    mCursor = QTextCursor(mDocument);
    mCursor.beginEditBlock();

    mInput = rtf;
    const qsizetype size = rtf.size();
    while (mAt < size && !mDone) {
        const char16_t c = rtf[mAt].unicode();
        if (c == u'{') {
            ++mAt;
            openGroup();
        } else if (c == u'}') {
            ++mAt;
            mDone = !closeGroup();
        } else if (c == u'\\') {
            if (++mAt >= size)
                break;
            if (isAsciiLetter(rtf[mAt].unicode())) {
                controlWord();
            } else {
                const QChar symbol = rtf[mAt++];
                controlSymbol(symbol);
            }
        } else if (c == u'\r' || c == u'\n') {
            ++mAt;
        } else {
            qsizetype end = mAt + 1;
            while (end < size) {
                const char16_t d = rtf[end].unicode();
                if (d == u'{' || d == u'}' || d == u'\\' || d == u'\r' || d == u'\n')
                    break;
                ++end;
            }
            text(rtf.mid(mAt, end - mAt));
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

void RtfReader::controlWord()
{
    const qsizetype size = mInput.size();
    const qsizetype start = mAt;
    while (mAt < size && isAsciiLetter(mInput[mAt].unicode()))
        ++mAt;
    // A control word has at most 32 letters; a longer one is no word this reader knows.
    char letters[32];
    const qsizetype length = mAt - start;
    std::string_view name;
    if (length <= qsizetype(sizeof letters)) {
        for (qsizetype i = 0; i < length; ++i)
            letters[i] = char(mInput[start + i].unicode());
        name = std::string_view(letters, size_t(length));
    }

    bool negative = false;
    if (mAt + 1 < size && mInput[mAt] == u'-' && isAsciiDigit(mInput[mAt + 1].unicode())) {
        negative = true;
        ++mAt;
    }
    bool hasValue = false;
    qint64 value = 0;
    while (mAt < size && isAsciiDigit(mInput[mAt].unicode())) {
        // Digits beyond any sane parameter are read and dropped.
        if (value < 1'000'000'000)
            value = value * 10 + (mInput[mAt].unicode() - u'0');
        hasValue = true;
        ++mAt;
    }
    if (mAt < size && mInput[mAt] == u' ')
        ++mAt;
    word(name, hasValue, int(std::min<qint64>(value, 1'000'000'000)) * (negative ? -1 : 1));
}

void RtfReader::controlSymbol(QChar symbol)
{
    switch (symbol.unicode()) {
    case u'\'':
        hexByte();
        return;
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

void RtfReader::hexByte()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && mAt < mInput.size()) {
        const int digit = hexValue(mInput[mAt].unicode());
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

void RtfReader::binary(qint64 count)
{
    count = std::clamp<qint64>(count, 0, mInput.size() - mAt);
    if (group().destination == Destination::Picture) {
        // In one step: a picture of many megabytes must not cost a call per byte.
        if (mRawBytes) {
            mPictureData.append(mRawBytes + mAt, count);
        } else {
            const qsizetype start = mPictureData.size();
            mPictureData.resize(start + count);
            const char16_t* from = mInput.utf16() + mAt;
            std::transform(from, from + count, mPictureData.data() + start, [](char16_t c) { return char(c & 0xFF); });
        }
    }
    mAt += count;
}

void RtfReader::text(QStringView run)
{
    while (!run.isEmpty()) {
        if (mSkip > 0) {
            const qsizetype skipped = std::min<qsizetype>(mSkip, run.size());
            mSkip -= int(skipped);
            run = run.mid(skipped);
            continue;
        }
        // The trail byte of a two-byte character may stand as a plain character.
        if (mLeadPending && run[0].unicode() < 0x80) {
            byte(uchar(run[0].unicode()));
            run = run.mid(1);
            continue;
        }
        if (mBytes) {
            qsizetype plain = 0;
            while (plain < run.size() && run[plain].unicode() < 0x80)
                ++plain;
            if (plain == 0) {
                byte(uchar(run[0].unicode()));
                run = run.mid(1);
                continue;
            }
            flushBytes();
            characters(run.first(plain));
            run = run.mid(plain);
            continue;
        }
        flushBytes();
        characters(run);
        return;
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

void RtfReader::word(std::string_view name, bool hasValue, int value)
{
    const int id = lookup(name);
    if (mSkip > 0) {
        --mSkip;
        if (id == Bin && hasValue)
            mAt += std::clamp<qint64>(value, 0, mInput.size() - mAt);
        return;
    }
    flushBytes();
    const bool starred = std::exchange(mStar, false);
    Group& current = group();

    switch (current.destination) {
    case Destination::Skip:
        if (id == Bin && hasValue)
            binary(value);
        else if (id == Ud && current.upr)
            current.destination = Destination::Text;
        return;
    case Destination::Object:
        if (id == Bin && hasValue)
            binary(value);
        else if (id == Result)
            current.destination = Destination::Text;
        else if (starred || id == SkippedDestination)
            current.destination = Destination::Skip;
        return;
    case Destination::Picture:
        if (starred || id == SkippedDestination) {
            current.destination = Destination::Skip;
        } else if (id == Bin) {
            if (hasValue)
                binary(value);
        } else if (!name.empty() && mPictureHeader.size() < MaxHeaderLength) {
            mPictureHeader += u'\\';
            mPictureHeader += QLatin1StringView(name.data(), qsizetype(name.size()));
            if (hasValue)
                mPictureHeader += QString::number(value);
        }
        return;
    case Destination::FontTable:
        if (starred || id == SkippedDestination) {
            current.destination = Destination::Skip;
        } else if (id == FontNumber) {
            endFontEntry();
            mFontNumber = value;
            mFontCharset = -1;
            mFontPending = true;
        } else if (id == FontCharset) {
            mFontCharset = value;
        } else if (id == UnicodeChar && hasValue) {
            character(unicodeUnit(value));
            mSkip = current.unicodeSkip;
        } else if (id == UnicodeSkip) {
            current.unicodeSkip = hasValue ? std::clamp(value, 0, 1000) : 1;
        } else if (id == Bin && hasValue) {
            binary(value);
        }
        return;
    case Destination::ColorTable:
        if (starred || id == SkippedDestination)
            current.destination = Destination::Skip;
        else if (id == Red)
            mRed = std::clamp(value, 0, 255);
        else if (id == Green)
            mGreen = std::clamp(value, 0, 255);
        else if (id == Blue)
            mBlue = std::clamp(value, 0, 255);
        else if (id == Bin && hasValue)
            binary(value);
        return;
    case Destination::Text: break;
    }

    if (starred && id != ShpPict && id != Pict && id != Ud && id != FieldResult) {
        current.destination = Destination::Skip;
        return;
    }
    if (id >= FontTable && id <= SkippedDestination)
        destinationWord(id);
    else
        textWord(id, hasValue, value);
}

void RtfReader::destinationWord(int id)
{
    Group& current = group();
    switch (id) {
    case FontTable:
        flushText();
        current.destination = Destination::FontTable;
        mFontPending = false;
        mFontName.clear();
        ++mTableGeneration;
        break;
    case ColorTable:
        flushText();
        current.destination = Destination::ColorTable;
        mColors.clear();
        mRed = mGreen = mBlue = -1;
        ++mTableGeneration;
        break;
    case Pict:
        current.destination = Destination::Picture;
        mPictureDepth = qsizetype(mGroups.size());
        mPictureHeader.clear();
        mPictureData.clear();
        mPictureNibble = -1;
        break;
    case Object: current.destination = Destination::Object; break;
    case Upr:
        current.destination = Destination::Skip;
        current.upr = true;
        break;
    case NonShpPict:
    case FieldInstruction:
    case SkippedDestination: current.destination = Destination::Skip; break;
    default: break; // \shppict, \result, \fldrslt and \ud hold text where they stand
    }
}

void RtfReader::textWord(int id, bool hasValue, int value)
{
    Group& current = group();
    CharState& chars = current.chars;
    ParagraphState& paragraph = current.paragraph;
    const bool on = !hasValue || value != 0;
    using Style = QTextCharFormat::UnderlineStyle;

    switch (id) {
    case Par:
    case Sect:
    case Page:
    case Row:
    case NestRow: endParagraph(); break;
    case Line: character(0x2028); break;
    case Tab:
    case Cell:
    case NestCell: character(u'\t'); break;
    case LeftQuote: character(0x2018); break;
    case RightQuote: character(0x2019); break;
    case LeftDoubleQuote: character(0x201C); break;
    case RightDoubleQuote: character(0x201D); break;
    case Bullet: character(0x2022); break;
    case EmDash: character(0x2014); break;
    case EnDash: character(0x2013); break;
    case EmSpace: character(0x2003); break;
    case EnSpace: character(0x2002); break;
    case QuarterEmSpace: character(0x2005); break;
    case Zwj: character(0x200D); break;
    case Zwnj: character(0x200C); break;
    case LtrMark: character(0x200E); break;
    case RtlMark: character(0x200F); break;

    case UnicodeChar:
        if (hasValue) {
            character(unicodeUnit(value));
            mSkip = current.unicodeSkip;
        }
        break;
    case UnicodeSkip: current.unicodeSkip = hasValue ? std::clamp(value, 0, 1000) : 1; break;
    case Bin:
        if (hasValue)
            binary(value);
        break;

    case Ansi: mDocumentCodePage = RtfCodePage::Ansi; break;
    case Mac: mDocumentCodePage = 10000; break;
    case Pc: mDocumentCodePage = 437; break;
    case Pca: mDocumentCodePage = 850; break;
    case AnsiCodePage:
        if (value > 0)
            mDocumentCodePage = value;
        break;
    case DefaultFont:
        flushText();
        mDefaultFont = value;
        ++mTableGeneration;
        break;

    case Plain: chars = CharState(); break;
    case FontNumber: chars.font = value; break;
    case FontSize: chars.size = hasValue && value > 0 ? std::clamp(value, 2, 3276) : 24; break;
    case Color: chars.color = value; break;
    case Background: chars.background = value; break;
    case Bold: chars.bold = on; break;
    case Italic: chars.italic = on; break;
    case Underline: chars.underline = on ? Style::SingleUnderline : Style::NoUnderline; break;
    case UnderlineDotted: chars.underline = on ? Style::DotLine : Style::NoUnderline; break;
    case UnderlineDash: chars.underline = on ? Style::DashUnderline : Style::NoUnderline; break;
    case UnderlineDashDot: chars.underline = on ? Style::DashDotLine : Style::NoUnderline; break;
    case UnderlineDashDotDot: chars.underline = on ? Style::DashDotDotLine : Style::NoUnderline; break;
    case UnderlineWave: chars.underline = on ? Style::WaveUnderline : Style::NoUnderline; break;
    case UnderlineOther: chars.underline = on ? Style::SingleUnderline : Style::NoUnderline; break;
    case UnderlineNone: chars.underline = Style::NoUnderline; break;
    case Strike:
    case StrikeDouble: chars.strike = on; break;
    case Super: chars.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal; break;
    case Sub: chars.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal; break;
    case NoSuperSub: chars.vertical = QTextCharFormat::AlignNormal; break;
    case Up: chars.vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal; break;
    case Down: chars.vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal; break;
    case Hidden: chars.hidden = on; break;

    case Pard: paragraph = ParagraphState(); break;
    case AlignLeft: paragraph.alignment = 0; break;
    case AlignCenter: paragraph.alignment = 1; break;
    case AlignRight: paragraph.alignment = 2; break;
    case AlignJustify:
    case AlignDistribute: paragraph.alignment = 3; break;
    case LeftIndent: paragraph.left = twips(value); break;
    case RightIndent: paragraph.right = twips(value); break;
    case FirstIndent: paragraph.first = twips(value); break;
    case SpaceBefore: paragraph.before = std::clamp(value, 0, MaxTwips); break;
    case SpaceAfter: paragraph.after = std::clamp(value, 0, MaxTwips); break;
    case LineSpacing: paragraph.line = twips(value); break;
    case LineMultiple: paragraph.lineMultiple = on; break;
    case TabRight: paragraph.tabType = QTextOption::RightTab; break;
    case TabCenter: paragraph.tabType = QTextOption::CenterTab; break;
    case TabDecimal: paragraph.tabType = QTextOption::DelimiterTab; break;
    case TabStop:
        if (paragraph.tabs.size() < MaxTabs) {
            const auto type = QTextOption::TabType(paragraph.tabType);
            paragraph.tabs.append(QTextOption::Tab(std::clamp(value, 0, MaxTwips) / 15.0, type,
                                                   type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        }
        paragraph.tabType = QTextOption::LeftTab;
        break;
    default: break; // words that change nothing shown here
    }
}

void RtfReader::characters(QStringView chars)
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
