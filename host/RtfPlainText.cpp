// A small reader of rich text for printing: groups, control words, hex bytes decoded in the
// document's code page (\ansicpg), Unicode characters (\u) with their stand-ins skipped (\uc).
#include "host/RtfPlainText.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <vector>

namespace {

// Destinations whose text is no part of the body.
bool skipped(const QString& word)
{
    // The control words that open a group whose text is dropped. Each is matched against the bare
    // word, without its number. Any other destination is dropped only when it is marked with \*.
    static const QStringList destinations = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),    QStringLiteral("object"),   QStringLiteral("header"),     QStringLiteral("footer"),
    };
    return destinations.contains(word);
}

QByteArray encodingName(int codePage)
{
    // Code page 936 maps to the name GBK. Any other number n becomes "windows-n", so \ansicpg1252
    // gives "windows-1252".
    return codePage == 936 ? QByteArrayLiteral("GBK") : "windows-" + QByteArray::number(codePage);
}

// Reads the input once, one character at a time, keeping a stack of group states. Plain characters
// go straight to the output. Hex bytes collect in mBytes until other text or a group boundary
// flushes them through the decoder.
class Reader
{
public:
    explicit Reader(const QString& rtf) : mRtf(rtf) {}

    QString text()
    {
        while (mAt < mRtf.size()) {
            const QChar c = mRtf.at(mAt++);
            if (c == u'{') {
                flush();
                // A new group starts as a copy of the group around it, so text inside a skipped
                // destination stays skipped in its nested groups as well. The outermost group
                // starts from the defaults.
                mGroups.push_back(mGroups.empty() ? Group{} : mGroups.back());
            } else if (c == u'}') {
                flush();
                // A closing brace with no matching opening brace is ignored, so the empty stack is
                // never popped.
                if (!mGroups.empty())
                    mGroups.pop_back();
            } else if (c == u'\\') {
                controlWord();
            } else if (c != u'\r' && c != u'\n') {
                // Line breaks in the source are formatting only. Breaks in the text come from \par
                // and \line.
                put(c);
            }
        }
        flush();
        return mText;
    }

private:
    struct Group
    {
        bool skip = false;
        int unicodeSkip = 1;
    };

    bool skipping() const { return !mGroups.empty() && mGroups.back().skip; }

    void put(QChar c)
    {
        // Pending bytes are decoded before the character is appended, which keeps hex bytes and
        // plain characters in their order.
        flush();
        if (!skipping())
            mText += c;
    }

    void flush()
    {
        if (mBytes.isEmpty())
            return;
        // A new decoder is made for each run of bytes, so an \ansicpg seen partway through applies
        // to the runs after it. An encoding name Qt does not know falls back to Latin-1.
        QStringDecoder decoder(encodingName(mCodePage).constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringConverter::Latin1);
        if (!skipping())
            mText += decoder.decode(mBytes);
        mBytes.clear();
    }

    void controlWord()
    {
        if (mAt >= mRtf.size())
            return;
        const QChar first = mRtf.at(mAt);
        if (first == u'\'') {
            // The two characters after the quote are read as hex, and mAt moves past the quote and
            // both digits. Bytes that follow one another form one run, so a two-byte GBK character
            // written as two \' escapes decodes as one character.
            const int byte = mRtf.mid(mAt + 1, 2).toInt(nullptr, 16);
            mAt += 3;
            if (!skipping())
                mBytes += char(byte);
            return;
        }
        // A control symbol. \* marks the current group as skipped, \~ is a non-breaking space, and
        // escaped braces and backslashes are literal. Any other symbol is dropped.
        if (!first.isLetter()) {
            ++mAt;
            if (first == u'*' && !mGroups.empty())
                mGroups.back().skip = true;
            else if (first == u'~')
                put(QChar(0xA0));
            else if (first == u'{' || first == u'}' || first == u'\\')
                put(first);
            return;
        }
        const int start = mAt;
        while (mAt < mRtf.size() && mRtf.at(mAt).isLetter())
            ++mAt;
        const QString word = mRtf.mid(start, mAt - start);
        const int numberStart = mAt;
        if (mAt < mRtf.size() && mRtf.at(mAt) == u'-')
            ++mAt;
        while (mAt < mRtf.size() && mRtf.at(mAt).isDigit())
            ++mAt;
        const bool hasNumber = mAt > numberStart;
        const int number = mRtf.mid(numberStart, mAt - numberStart).toInt();
        if (mAt < mRtf.size() && mRtf.at(mAt) == u' ')
            ++mAt;
        act(word, hasNumber, number);
    }

    void act(const QString& word, bool hasNumber, int number)
    {
        if (skipped(word) && !mGroups.empty()) {
            mGroups.back().skip = true;
        } else if (word == u"ansicpg" && hasNumber) {
            mCodePage = number;
        } else if (word == u"uc" && hasNumber && !mGroups.empty()) {
            mGroups.back().unicodeSkip = number;
        } else if (word == u"u" && hasNumber) {
            put(QChar(char16_t(number < 0 ? number + 65536 : number)));
            skipStandIns();
        } else if (word == u"par" || word == u"line") {
            put(u'\n');
        } else if (word == u"tab") {
            put(u'\t');
        }
    }

    // The characters that stand in for a \u character in readers that lack Unicode.
    void skipStandIns()
    {
        for (int left = mGroups.empty() ? 1 : mGroups.back().unicodeSkip; left > 0 && mAt < mRtf.size(); --left) {
            if (mRtf.at(mAt) == u'\\' && mRtf.mid(mAt + 1, 1) == u"'")
                mAt += 4;
            else if (mRtf.at(mAt) == u'{' || mRtf.at(mAt) == u'}' || mRtf.at(mAt) == u'\\')
                break;
            else
                ++mAt;
        }
    }

    const QString& mRtf;
    qsizetype mAt = 0;
    // 1252 until the document sets \ansicpg.
    int mCodePage = 1252;
    std::vector<Group> mGroups;
    QByteArray mBytes;
    QString mText;
};

} // namespace

QString RtfPlainText::of(const QString& rtf)
{
    return Reader(rtf).text();
}
