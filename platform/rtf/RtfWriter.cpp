// The RTF writer. Each document starts its text with \pard\plain and names its font and size, so
// a written document reads the same when spliced after another one that left formats set.
#include "platform/rtf/RtfWriter.h"

#include "platform/rtf/RtfPicture.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <algorithm>

namespace {

// Characters that cannot be written: controls but tab, the paragraph separator (blocks end with
// \par instead), the object character (pictures are written as \pict), two noncharacters and the
// byte order mark.
bool isDropped(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1 || c == 0xFEFF;
}

// Printable ASCII that RTF takes as text as it stands; backslash and braces need escaping.
bool isPlain(char16_t c)
{
    return c >= 0x20 && c < 0x80 && c != u'\\' && c != u'{' && c != u'}';
}

const char hexDigits[] = "0123456789abcdef";

} // namespace

QString RtfWriter::write(const QTextDocument* document)
{
    RtfWriter writer(document);
    return writer.run();
}

RtfWriter::RtfWriter(const QTextDocument* document) : mDocument(document)
{
    const QFont font = document->defaultFont();
    mDefaultFamily = font.families().value(0, font.family());
    if (font.pointSizeF() > 0)
        mDefaultSize = font.pointSizeF();
}

QString RtfWriter::run()
{
    // Fonts and colours are gathered in a first pass because their tables must come before any
    // text that names them by number.
    for (QTextBlock block = mDocument->begin(); block.isValid(); block = block.next()) {
        // An empty block has no fragments, but its own char format is still written out, so its
        // font and colours are gathered too.
        if (block.length() <= 1)
            collect(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                collect(format);
        }
    }
    // Font 0 is always written (\deff0 names it), so the table gets the default family when
    // nothing else was gathered.
    if (mFonts.isEmpty())
        mFonts.append(mDefaultFamily);

    mOut.reserve(mDocument->characterCount() * 2 + 256);
    header();
    bool first = true;
    for (QTextBlock block = mDocument->begin(); block.isValid(); block = block.next()) {
        paragraph(block, first);
        first = false;
    }
    // The last block gets its \par here, and the closing brace ends the document.
    mOut += QLatin1String("\r\n\\par }\r\n");
    return mOut;
}

void RtfWriter::collect(const QTextCharFormat& format)
{
    const QString family = familyOf(format);
    if (!mFontIndex.contains(family)) {
        // The font's number is its place in mFonts, so the first family gathered becomes \f0.
        mFontIndex.insert(family, int(mFonts.size()));
        mFonts.append(family);
    }
    for (int property : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush)}) {
        const QBrush brush = format.brushProperty(property);
        // A brush with no style, or one not set on the format, stands for the automatic colour and
        // gets no entry.
        if (!format.hasProperty(property) || brush.style() == Qt::NoBrush)
            continue;
        const QRgb rgb = brush.color().rgb();
        if (!mColorIndex.contains(rgb)) {
            mColors.append(rgb);
            // The index is the list size after the append, so the first colour is numbered 1,
            // matching the empty first entry that header() writes.
            mColorIndex.insert(rgb, int(mColors.size())); // entry 0 is the automatic colour
        }
    }
}

QString RtfWriter::familyOf(const QTextCharFormat& format) const
{
    // FontFamilies comes before FontFamily; with neither set, the document's default family is
    // used.
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    const QString family = format.stringProperty(QTextFormat::FontFamily);
    return family.isEmpty() ? mDefaultFamily : family;
}

RtfWriter::RunState RtfWriter::stateOf(const QTextCharFormat& format) const
{
    RunState state;
    // A family collect() never saw falls back to font 0.
    state.font = mFontIndex.value(familyOf(format), 0);
    const double points = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : mDefaultSize;
    // Points become half points, bounded to the range the reader accepts: 10.5 pt gives \fs21.
    state.size = std::clamp(qRound(points * 2), 2, 3276);
    auto colorIndex = [&](int property) {
        const QBrush brush = format.brushProperty(property);
        return format.hasProperty(property) && brush.style() != Qt::NoBrush ? mColorIndex.value(brush.color().rgb())
                                                                            : 0;
    };
    state.color = colorIndex(QTextFormat::ForegroundBrush);
    state.background = colorIndex(QTextFormat::BackgroundBrush);
    state.underline = format.underlineStyle();
    // Spell-check underlines have no RTF word and are written as single ones.
    if (state.underline == QTextCharFormat::SpellCheckUnderline)
        state.underline = QTextCharFormat::SingleUnderline;
    state.vertical = format.verticalAlignment();
    if (state.vertical != QTextCharFormat::AlignSuperScript && state.vertical != QTextCharFormat::AlignSubScript)
        state.vertical = QTextCharFormat::AlignNormal;
    // Only weights above Medium are written as bold.
    state.bold = format.fontWeight() > QFont::Medium;
    state.italic = format.fontItalic();
    state.strike = format.fontStrikeOut();
    return state;
}

void RtfWriter::header()
{
    mOut += QLatin1String("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl");
    const int charset = RtfCodePage::charsetFor(CodePage);
    for (qsizetype i = 0; i < mFonts.size(); ++i) {
        // Every font carries the charset of the writer's one code page.
        mOut += QStringLiteral("{\\f%1\\fnil\\fcharset%2 ").arg(i).arg(charset);
        // The space after the charset already ends the control word.
        mNeedsDelimiter = false;
        // Font names are bytes of the font's character set, as every reader expects them.
        for (QChar c : mFonts[i]) {
            const QByteArray encoded = mCodePage.encode(CodePage, c.unicode());
            // A ';' would end the entry early, so it is left out of the name.
            if (c == u';' || isDropped(c.unicode()))
                continue;
            if (isPlain(c.unicode()))
                mOut += c;
            else if (!encoded.isEmpty())
                bytes(encoded);
            else
                mOut += QStringLiteral("\\uc1\\u%1?")
                            .arg(c.unicode() >= 0x8000 ? int(c.unicode()) - 0x10000 : int(c.unicode()));
        }
        mOut += QLatin1String(";}");
    }
    mOut += QLatin1String("}\r\n");
    if (!mColors.isEmpty()) {
        // The lone ';' writes entry 0, the automatic colour, ahead of the gathered ones.
        mOut += QLatin1String("{\\colortbl ;");
        for (QRgb rgb : mColors)
            mOut += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        mOut += QLatin1String("}\r\n");
    }
    mNeedsDelimiter = false;
}

void RtfWriter::paragraph(const QTextBlock& block, bool first)
{
    if (!first) {
        // Each block after the first is ended here by the \par that separates it from the next
        // one; run() writes the last one.
        mOut += QLatin1String("\\par\r\n");
        mNeedsDelimiter = false;
    }
    // \pard clears what the previous paragraph set, so each block writes only what differs from
    // the defaults.
    control("pard");
    const QTextBlockFormat format = block.blockFormat();
    switch (format.alignment() & Qt::AlignHorizontal_Mask) {
    case Qt::AlignHCenter: control("qc"); break;
    case Qt::AlignRight: control("qr"); break;
    case Qt::AlignJustify: control("qj"); break;
    default: break;
    }
    // Pixels become twips at 15 to a pixel, the same rate the reader divides by.
    auto twips = [](double pixels) { return qRound(pixels * 15); };
    if (int left = twips(format.leftMargin()))
        control("li", left);
    if (int right = twips(format.rightMargin()))
        control("ri", right);
    if (int indent = twips(format.textIndent()))
        control("fi", indent);
    if (int before = twips(format.topMargin()))
        control("sb", before);
    if (int after = twips(format.bottomMargin()))
        control("sa", after);
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // A proportional height in percent becomes a multiple of 240 with \slmult1: 150% gives
        // \sl360.
        control("sl", qRound(format.lineHeight() * 240 / 100));
        control("slmult", 1);
        break;
    case QTextBlockFormat::MinimumHeight: control("sl", twips(format.lineHeight())); break;
    // A negative \sl means the line is exactly that high, while a positive one is a minimum.
    case QTextBlockFormat::FixedHeight: control("sl", -twips(format.lineHeight())); break;
    default: break;
    }
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        // The type word goes before its \tx, since the reader applies a type only to the next
        // stop.
        if (tab.type == QTextOption::RightTab)
            control("tqr");
        else if (tab.type == QTextOption::CenterTab)
            control("tqc");
        else if (tab.type == QTextOption::DelimiterTab)
            control("tqdec");
        control("tx", twips(tab.position));
    }
    if (first) {
        control("plain");
        // After \plain the reader's character state is back to its defaults. mState is reset to
        // match, so chars() writes every property that differs from them.
        mState = RunState();
    }

    if (block.length() <= 1) {
        // An empty paragraph writes only its format, so a following paragraph read after it starts
        // from the same state.
        chars(stateOf(block.charFormat()));
        return;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // One fragment holds as many pictures as it has object characters.
            for (qsizetype i = 0; i < fragment.length(); ++i)
                picture(format.toImageFormat());
            continue;
        }
        chars(stateOf(format));
        text(fragment.text());
    }
}

void RtfWriter::chars(const RunState& wanted)
{
    // Only properties that differ from what was last written are emitted; mState then records the
    // new state.
    if (wanted.font != mState.font)
        control("f", wanted.font);
    if (wanted.size != mState.size)
        control("fs", wanted.size);
    if (wanted.color != mState.color)
        control("cf", wanted.color);
    if (wanted.background != mState.background)
        control("highlight", wanted.background);
    // Switches are turned off with a 0 value, as in \b0.
    if (wanted.bold != mState.bold)
        wanted.bold ? control("b") : control("b", 0);
    if (wanted.italic != mState.italic)
        wanted.italic ? control("i") : control("i", 0);
    if (wanted.strike != mState.strike)
        wanted.strike ? control("strike") : control("strike", 0);
    if (wanted.underline != mState.underline) {
        switch (wanted.underline) {
        case QTextCharFormat::NoUnderline: control("ulnone"); break;
        case QTextCharFormat::DotLine: control("uld"); break;
        case QTextCharFormat::DashUnderline: control("uldash"); break;
        case QTextCharFormat::DashDotLine: control("uldashd"); break;
        case QTextCharFormat::DashDotDotLine: control("uldashdd"); break;
        case QTextCharFormat::WaveUnderline: control("ulwave"); break;
        // Any other underline style is written as single.
        default: control("ul"); break;
        }
    }
    if (wanted.vertical != mState.vertical) {
        if (wanted.vertical == QTextCharFormat::AlignSuperScript)
            control("super");
        else if (wanted.vertical == QTextCharFormat::AlignSubScript)
            control("sub");
        else
            control("nosupersub");
    }
    mState = wanted;
}

void RtfWriter::text(QStringView text)
{
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype plain = at;
        // Plain characters are gathered into runs and written at once through literal(), which
        // puts in the space a preceding control word needs.
        while (plain < text.size() && isPlain(text[plain].unicode()))
            ++plain;
        if (plain > at) {
            literal(text.mid(at, plain - at));
            at = plain;
            continue;
        }
        const char16_t c = text[at++].unicode();
        switch (c) {
        // A backslash goes as a byte: text such as "\\par " must not put "\par " into the RTF,
        // where the splicing of documents would take it for a paragraph mark.
        case u'\\': mOut += QLatin1String("\\'5c"); break;
        case u'{': mOut += QLatin1String("\\{"); break;
        case u'}': mOut += QLatin1String("\\}"); break;
        // Tab and line breaks are control words, so the next text will need a space after them.
        case u'\t': control("tab"); break;
        case 0x2028: control("line"); break;
        case 0x00A0: mOut += QLatin1String("\\~"); break;
        case 0x00AD: mOut += QLatin1String("\\-"); break;
        case 0x2011: mOut += QLatin1String("\\_"); break;
        default:
            if (!isDropped(c))
                unicode(c);
            break;
        }
        // These control symbols and escapes end themselves, so text can follow them with no space.
        if (c == u'\\' || c == u'{' || c == u'}' || c == 0x00A0 || c == 0x00AD || c == 0x2011)
            mNeedsDelimiter = false;
    }
}

void RtfWriter::unicode(char16_t unit)
{
    // \uN for readers that know Unicode, then the same character in the code page for those that do not.
    const QByteArray fallback = mCodePage.encode(CodePage, unit);
    const int skip = fallback.isEmpty() ? 1 : int(fallback.size());
    if (skip != mUnicodeSkip) {
        control("uc", skip);
        mUnicodeSkip = skip;
    }
    control("u", unit >= 0x8000 ? int(unit) - 0x10000 : int(unit));
    if (fallback.isEmpty())
        literal(u"?");
    else
        bytes(fallback);
}

void RtfWriter::picture(const QTextImageFormat& format)
{
    RtfPicture picture = RtfPicture::fromFormat(format);
    // A format that carries no picture data of its own is looked up as an image resource of the
    // document by its name. With neither, the picture is left out.
    if (picture.isNull()) {
        const QVariant resource = mDocument->resource(QTextDocument::ImageResource, QUrl(format.name()));
        const QImage image = resource.value<QImage>();
        if (image.isNull())
            return;
        picture = RtfPicture::fromImage(image, QSizeF(format.width(), format.height()));
    }
    mOut += QLatin1String("{\\pict");
    mOut += picture.header();
    mOut += QLatin1String("\r\n");
    const QByteArray& data = picture.data();
    // Data goes as hex, 64 bytes (128 digits) to a line.
    constexpr qsizetype perLine = 64;
    for (qsizetype at = 0; at < data.size(); at += perLine) {
        const qsizetype end = std::min(at + perLine, data.size());
        for (qsizetype i = at; i < end; ++i) {
            const auto value = uchar(data[i]);
            mOut += QLatin1Char(hexDigits[value >> 4]);
            mOut += QLatin1Char(hexDigits[value & 15]);
        }
        mOut += QLatin1String("\r\n");
    }
    mOut += u'}';
    // The closing brace ends the group, so text may follow it directly.
    mNeedsDelimiter = false;
}

void RtfWriter::control(const char* word)
{
    mOut += u'\\';
    mOut += QLatin1StringView(word);
    // The next literal text must be parted from this word by a space, or it would read as part of
    // the word's name.
    mNeedsDelimiter = true;
}

void RtfWriter::control(const char* word, int value)
{
    control(word);
    // The number belongs to the word, and the delimiter is still needed after it.
    mOut += QString::number(value);
}

void RtfWriter::literal(QStringView text)
{
    if (mNeedsDelimiter) {
        mOut += u' ';
        mNeedsDelimiter = false;
    }
    mOut += text;
}

void RtfWriter::bytes(const QByteArray& bytes)
{
    for (char byte : bytes) {
        const auto value = uchar(byte);
        mOut += QLatin1String("\\'");
        mOut += QLatin1Char(hexDigits[value >> 4]);
        mOut += QLatin1Char(hexDigits[value & 15]);
    }
    // Each \'hh ends itself, so no delimiter is needed after the bytes.
    mNeedsDelimiter = false;
}
