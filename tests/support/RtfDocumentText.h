// A readable description of a QTextDocument's content and formats, for comparing two readings of
// RTF: one line per paragraph with its format, then one item per run or picture.
#pragma once

#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include <ostream>

// Test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rtftest {

// With `defaults`, a run without family or size shows the document's default font, as it is shown.
inline QString describeChars(const QTextCharFormat& format, const QFont* defaults = nullptr)
{
    QStringList parts;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        parts << families.first();
    else
        parts << (defaults ? defaults->family() : QStringLiteral("-"));
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QString::number(format.fontPointSize());
    else
        parts << (defaults ? QString::number(defaults->pointSizeF()) : QStringLiteral("-"));
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        parts << "fg" + format.foreground().color().name();
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        parts << "bg" + format.background().color().name();
    if (format.fontWeight() > QFont::Medium)
        parts << "b";
    if (format.fontItalic())
        parts << "i";
    if (format.underlineStyle() != QTextCharFormat::NoUnderline)
        parts << "u" + QString::number(format.underlineStyle());
    if (format.fontStrikeOut())
        parts << "s";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        parts << "sup";
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        parts << "sub";
    return parts.join(',');
}

inline QString describeBlock(const QTextBlockFormat& format)
{
    QStringList parts;
    const auto alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment == Qt::AlignHCenter)
        parts << "center";
    else if (alignment == Qt::AlignRight)
        parts << "right";
    else if (alignment == Qt::AlignJustify)
        parts << "justify";
    auto add = [&](const char* name, double value) {
        if (value != 0)
            parts << QString::fromLatin1(name) + "=" + QString::number(value);
    };
    add("left", format.leftMargin());
    add("right", format.rightMargin());
    add("indent", format.textIndent());
    add("before", format.topMargin());
    add("after", format.bottomMargin());
    if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        parts << QStringLiteral("line%1=%2").arg(format.lineHeightType()).arg(format.lineHeight());
    for (const QTextOption::Tab& tab : format.tabPositions())
        parts << QStringLiteral("tab%1@%2").arg(tab.type).arg(tab.position);
    return parts.join(',');
}

inline QString describePicture(const QTextImageFormat& format)
{
    const RtfPicture picture = RtfPicture::fromFormat(format);
    return QStringLiteral("[picture %1x%2 %3 %4]")
        .arg(format.width())
        .arg(format.height())
        .arg(picture.header(),
             QString::fromLatin1(QCryptographicHash::hash(picture.data(), QCryptographicHash::Sha1).toHex()));
}

// Every paragraph with its format, its runs with theirs.
inline QString describe(const QTextDocument& document, bool shownFonts = false)
{
    const QFont defaults = document.defaultFont();
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = "{" + describeBlock(block.blockFormat()) + "}";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                for (int i = 0; i < fragment.length(); ++i)
                    line += describePicture(format.toImageFormat());
            } else {
                line += "<" + fragment.text() + "|" + describeChars(format, shownFonts ? &defaults : nullptr) + ">";
            }
        }
        lines << line;
    }
    return lines.join('\n');
}

// The text of every paragraph, the paragraphs joined by '|'.
inline QString paragraphs(const QTextDocument& document)
{
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts.join('|');
}

// Position (from 1) of the last "\par" that begins before the last five characters, or 0: where
// the string splicing of choice lists cuts a written document.
inline int findLastPar(const QString& text)
{
    for (qsizetype p = text.size() - 5; p >= 1; --p) {
        if (text.mid(p - 1, 4) == "\\par")
            return int(p);
    }
    return 0;
}

// A named case of a table: RTF and what reading it should give.
struct RtfCase
{
    const char* name;
    QString rtf;
    QString expected;
};

inline void PrintTo(const RtfCase& c, std::ostream* os)
{
    *os << c.name;
}

inline std::string caseName(const testing::TestParamInfo<RtfCase>& info)
{
    return info.param.name;
}

// Reads `rtf` as text and, when it is ASCII, also as a file's bytes, where it means the same;
// calls `check` with the document of each reading, under a trace that names the reading.
template<typename Check>
void forEachReading(const QString& rtf, Check check)
{
    {
        SCOPED_TRACE("read as text");
        QTextDocument document;
        RtfReader::read(rtf, &document);
        check(document);
    }
    if (std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        SCOPED_TRACE("read as a file's bytes");
        QTextDocument document;
        RtfReader::readBytes(rtf.toLatin1(), &document);
        check(document);
    }
}

// The format of the character at `position` of the document's text.
inline QTextCharFormat formatAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace rtftest
