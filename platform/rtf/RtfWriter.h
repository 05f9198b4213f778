// The RTF writer: a QTextDocument as one RTF document in code page 936. Its ending is what
// spliced texts rely on: the last paragraph ends with CR LF, "\par }" and CR LF, and a document of
// one paragraph has "\par " nowhere else. Reading what it writes gives the same document.
#pragma once

#include "platform/rtf/RtfCodePage.h"

#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

class QTextBlock;
class QTextCharFormat;
class QTextDocument;
class QTextImageFormat;

class RtfWriter
{
public:
    static QString write(const QTextDocument* document);

    // The code page of the \'hh bytes written beside each \uN, and of font names.
    static constexpr int CodePage = RtfCodePage::Chinese;

private:
    struct RunState
    {
        int font = -1;
        int size = -1; // half points
        int color = 0; // index into the colour table; 0 is the automatic colour
        int background = 0;
        int underline = 0;
        int vertical = 0;
        bool bold = false;
        bool italic = false;
        bool strike = false;
    };

    explicit RtfWriter(const QTextDocument* document);
    QString run();

    void collect(const QTextCharFormat& format);
    RunState stateOf(const QTextCharFormat& format) const;
    QString familyOf(const QTextCharFormat& format) const;
    void header();
    void paragraph(const QTextBlock& block, bool first);
    void chars(const RunState& wanted);
    void text(QStringView text);
    void unicode(char16_t unit);
    void picture(const QTextImageFormat& format);
    void control(const char* word);
    void control(const char* word, int value);
    void literal(QStringView text);
    void bytes(const QByteArray& bytes);

    const QTextDocument* mDocument;
    RtfCodePage mCodePage;
    QString mOut;
    bool mNeedsDelimiter = false;
    int mUnicodeSkip = -1;
    RunState mState;

    QString mDefaultFamily;
    double mDefaultSize = 12;
    QStringList mFonts;
    QHash<QString, int> mFontIndex;
    QList<QRgb> mColors;
    QHash<QRgb, int> mColorIndex;
};
