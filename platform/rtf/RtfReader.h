// The RTF reader: RTF text into a QTextDocument (fonts, sizes, colours, character and paragraph
// formats, pictures). Texts spliced from several RTF documents read as one. Malformed input never
// crashes or hangs it: nesting, numbers and sizes are bounded, and reading stops at the input's end.
#pragma once

#include "platform/rtf/RtfCodePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextOption>
#include <string_view>
#include <vector>

class QTextDocument;

class RtfReader
{
public:
    // Replaces the content of `document` with the RTF text `rtf`. Characters above 0x7F stand for
    // themselves (the text was decoded before it got here).
    static void read(QStringView rtf, QTextDocument* document);
    // The same for RTF as it is stored in a file: bytes above 0x7F are text in the document's code
    // page. The bytes are read where they lie, never copied as a whole.
    static void readBytes(QByteArrayView rtf, QTextDocument* document);
    // Whether `text` is RTF rather than plain text.
    static bool isRtf(QStringView text);

    // Groups nested deeper than this read as part of the group around them.
    static constexpr int MaxDepth = 256;

private:
    enum class Destination : quint8 { Text, Skip, FontTable, ColorTable, Picture, Object };

    struct CharState
    {
        int font = -1;        // -1: the document's default font
        int size = 24;        // half points
        int color = -1;       // -1: automatic
        int background = -1;  // -1 and 0: none
        quint8 underline = 0; // QTextCharFormat::UnderlineStyle
        quint8 vertical = 0;  // QTextCharFormat::VerticalAlignment
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool hidden = false;
        bool operator==(const CharState&) const = default;
    };

    struct ParagraphState
    {
        int alignment = 0;                                         // 0 left, 1 centre, 2 right, 3 justified
        int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
        int line = 0;
        bool lineMultiple = false;
        int tabType = 0; // QTextOption::TabType of the next tab stop
        QList<QTextOption::Tab> tabs;
    };

    struct Group
    {
        Destination destination = Destination::Text;
        CharState chars;
        ParagraphState paragraph;
        int unicodeSkip = 1;
        bool upr = false;
    };

    struct Font
    {
        QString name;
        int charset = -1;
    };

    explicit RtfReader(QTextDocument* document);
    // Reads `size` characters of `input`: UTF-16 code units (char16_t) or a file's bytes (char).
    template<typename Char>
    void parse(const Char* input, qsizetype size);
    void finish();

    // Input, read at mAt of the input that parse() was given
    template<typename Char>
    void controlWord(const Char* input);
    void controlSymbol(QChar symbol);
    template<typename Char>
    void hexByte(const Char* input);
    // The next `count` characters of input are binary data: the picture's when `keep`, else passed over.
    void binary(int count, bool keep);
    template<typename Char>
    void takeBinary(const Char* input);
    // Room for `count` more bytes at the end of the picture data.
    char* growPicture(qsizetype count);
    template<typename Char>
    void text(const Char* run, qsizetype length);
    void byte(uchar value);
    void openGroup();
    bool closeGroup();

    // Control words by destination
    void word(std::string_view name, bool hasValue, int value);
    void textWord(int id, bool hasValue, int value);
    void destinationWord(int id);

    // Output
    Group& group() { return mGroups.back(); }
    void characters(QStringView chars);
    void characters(QLatin1StringView chars);
    template<typename View>
    void appendCharacters(View chars);
    void character(char16_t c) { characters(QStringView(&c, 1)); }
    void flushBytes();
    void flushText();
    void ensureBlock();
    void endParagraph();
    void endFontEntry();
    void endPicture();
    int codePage() const;
    QTextCharFormat charFormat(const CharState& state);
    QTextBlockFormat blockFormat(const ParagraphState& state) const;

    QTextDocument* mDocument;
    QTextCursor mCursor;
    RtfCodePage mCodePages;

    qsizetype mSize = 0;
    qsizetype mAt = 0;
    qsizetype mBinaryCount = 0;
    bool mBinaryKept = false;
    bool mDone = false;
    bool mRootOpened = false;
    int mExtraDepth = 0;
    bool mStar = false;
    int mSkip = 0;
    std::vector<Group> mGroups;

    // Document-wide tables; a table read later replaces the entries it names.
    QHash<int, Font> mFonts;
    QList<QColor> mColors;
    int mDefaultFont = 0;
    int mDocumentCodePage = RtfCodePage::Ansi;
    int mTableGeneration = 0;

    QString mFontName;
    int mFontNumber = 0;
    int mFontCharset = -1;
    bool mFontPending = false;
    int mRed = -1, mGreen = -1, mBlue = -1;

    QString mPictureHeader;
    QByteArray mPictureData;
    int mPictureNibble = -1;
    qsizetype mPictureDepth = 0;

    QByteArray mPendingBytes;
    bool mLeadPending = false;
    QString mText;
    CharState mTextState;
    int mTextGeneration = 0;
    bool mBreakPending = false;

    CharState mFormatState;
    int mFormatGeneration = -1;
    QTextCharFormat mFormat;
};
