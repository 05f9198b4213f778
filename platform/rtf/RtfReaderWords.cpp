// The RTF reader's handling of control words: destinations, document settings, the font and
// colour tables, pictures, and character and paragraph formats. Numbers from the input are
// bounded here, so a hostile value can never make a format the document cannot hold.
#include "platform/rtf/RtfControlWords.h"
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"

#include <algorithm>

using namespace RtfControlWords;

namespace {

// Upper bound for every indent, spacing and tab position read in twips; 1440 twips make an inch.
constexpr int MaxTwips = 31680; // 22 inches
// Each paragraph keeps at most this many tab stops; \tx words beyond it are read but add nothing.
constexpr int MaxTabs = 64;
// Picture header text stops growing at this length, so a picture group with endless control words
// cannot fill memory.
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
    // A value outside the bounds is pulled to the nearest one: \li40000 reads as 31680.
    return std::clamp(value, -MaxTwips, MaxTwips);
}

} // namespace

void RtfReader::word(std::string_view name, bool hasValue, int value)
{
    const int id = lookup(name);
    if (mSkip > 0) {
        --mSkip;
        if (id == Bin && hasValue)
            binary(value, false);
        return;
    }
    // Bytes gathered from \'hh are turned into text before anything the word changes can apply to
    // them.
    flushBytes();
    // A \* marks only the word right after it, so the flag is taken and cleared here whatever the
    // word is.
    const bool starred = std::exchange(mStar, false);
    Group& current = group();

    switch (current.destination) {
    case Destination::Skip:
        if (id == Bin && hasValue)
            binary(value, false);
        else if (id == Ud && current.upr)
            current.destination = Destination::Text;
        return;
    // An object is skipped apart from its \result, which is read as text in place of the object.
    case Destination::Object:
        if (id == Bin && hasValue)
            binary(value, false);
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
                binary(value, true);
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
            // A new \fN closes the entry being read, so a table with no ';' between entries still
            // records each font. The charset is cleared so one font's \fcharset never carries over
            // to the next.
            endFontEntry();
            mFontNumber = value;
            mFontCharset = -1;
            mFontPending = true;
        } else if (id == FontCharset) {
            mFontCharset = value;
        } else if (id == UnicodeChar && hasValue) {
            // The character is handed to character(), like text, and the next unicodeSkip
            // characters then count as its fallback.
            character(unicodeUnit(value));
            mSkip = current.unicodeSkip;
        } else if (id == UnicodeSkip) {
            current.unicodeSkip = hasValue ? std::clamp(value, 0, 1000) : 1;
        } else if (id == Bin && hasValue) {
            binary(value, false);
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
            binary(value, false);
        return;
    case Destination::Text: break;
    }

    if (starred && id != ShpPict && id != Pict && id != Ud && id != FieldResult) {
        current.destination = Destination::Skip;
        return;
    }
    // Destination words are told apart by their ids lying from FontTable to SkippedDestination.
    // The ids in RtfControlWords must keep that run unbroken.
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
        // Text read so far is flushed first, so it is laid out with the fonts it was read with.
        // Raising mTableGeneration makes formats built from the old table be built again.
        flushText();
        current.destination = Destination::FontTable;
        mFontPending = false;
        mFontName.clear();
        ++mTableGeneration;
        break;
    case ColorTable:
        flushText();
        current.destination = Destination::ColorTable;
        // A colour table replaces the whole list. The channels start at -1 so that the first ';'
        // can tell an automatic entry from black.
        mColors.clear();
        mRed = mGreen = mBlue = -1;
        ++mTableGeneration;
        break;
    case Pict:
        current.destination = Destination::Picture;
        // Records the group depth at which the picture started.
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
    // A word with no value, or any value but 0, turns a switch on; \b0 turns it off.
    const bool on = !hasValue || value != 0;
    using Style = QTextCharFormat::UnderlineStyle;

    switch (id) {
    case Par:
    case Sect:
    case Page:
    case Row:
    // Section, page and table-row ends all end the paragraph; table structure is not kept.
    case NestRow: endParagraph(); break;
    case Line: character(0x2028); break;
    case Tab:
    case Cell:
    // Table cells read as tabs, so a row becomes one line of tab-separated text.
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
            binary(value, false);
        break;

    case Ansi: mDocumentCodePage = RtfCodePage::Ansi; break;
    case Mac: mDocumentCodePage = 10000; break;
    case Pc: mDocumentCodePage = 437; break;
    case Pca: mDocumentCodePage = 850; break;
    case AnsiCodePage:
        // \ansicpgN with no number or a number below 1 keeps the code page already set.
        if (value > 0)
            mDocumentCodePage = value;
        break;
    case DefaultFont:
        // Text so far keeps the old default font; later formats are rebuilt for the new one.
        flushText();
        mDefaultFont = value;
        ++mTableGeneration;
        break;

    case Plain: chars = CharState(); break;
    case FontNumber: chars.font = value; break;
    // Sizes are in half points, bounded to 1..1638 pt; \fs0 or a bare \fs gives 12 pt.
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
            // Tab positions turn from twips into pixels at 15 twips a pixel: \tx720 sits at 48 px.
            // A decimal tab aligns on '.'.
            paragraph.tabs.append(QTextOption::Tab(std::clamp(value, 0, MaxTwips) / 15.0, type,
                                                   type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
        }
        // A tab type word applies only to the next \tx, so the type goes back to left after every
        // stop.
        paragraph.tabType = QTextOption::LeftTab;
        break;
    default: break; // words that change nothing shown here
    }
}
