// QuestionText. The splicing relies on what the RTF writer guarantees: a document starts with
// "{\rtf1" and ends with CR LF, "\par }" and CR LF, and the reader reads documents spliced into one
// another as one. Positions are 1-based, as in the string helpers, and of any size: a choice
// with a picture easily runs past 32767 characters.
#include "question_text/QuestionText.h"

#include "platform/com/Collection.h"
#include "platform/vb/ResumeNext.h"
#include "platform/vb/VbConvert.h"
#include "records/Build.h"
#include "records/KaoShiPath.h"
#include "records/QuestionItem.h"
#include "records/Utilities.h"

#include <QList>
#include <utility>

namespace {

const QString rtfStart = QStringLiteral("{\\rtf1");
const QString crLf = QStringLiteral("\r\n");

QString lineBreakFor(const QString& text)
{
    return text == QLatin1String("^p") ? crLf : text;
}

} // namespace

QuestionText::QuestionText(const QFont& scratchFont) : mScratch(scratchFont)
{}

QString QuestionText::PlainToRtf(const QString& text)
{
    load(text);
    selectAll();
    mScratch.setSelFontSize(FontSize);
    mScratch.setSelFontName(QString::fromUtf16(FontName));
    return mScratch.TextRTF();
}

QString QuestionText::ReplaceUserPlaceholder(const QString& text)
{
    // The text shows as it came rather than not at all.
    return resumeNextOr(text, [&] {
        const QString folder = build().hasKaoShiPath ? g_strKaoShiPath : QString();
        mScratch.setTextRTF(text);
        // The matches are found in the shown text first, so inserted text is never searched;
        // they are then replaced from the last, so the earlier positions stay valid.
        const QString shown = mScratch.Text();
        const QString bare = QStringLiteral("%user%");
        QList<std::pair<qsizetype, qsizetype>> matches;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = shown.indexOf(bare, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const bool bracketed = at - 1 >= from && shown[at - 1] == u'[' && at + bare.size() < shown.size()
                                   && shown[at + bare.size()] == u']';
            const qsizetype start = bracketed ? at - 1 : at;
            const qsizetype length = bare.size() + (bracketed ? 2 : 0);
            matches.append({start, length});
            from = start + length;
        }
        if (matches.isEmpty())
            return mScratch.TextRTF();
        // One edit for all of them: outside an edit, every move of the selection lays out its
        // whole paragraph again, which makes a long paragraph with many matches quadratic.
        QTextCursor edit(mScratch.document());
        edit.beginEditBlock();
        for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
            mScratch.setSelStart(int(it->first));
            mScratch.setSelLength(int(it->second));
            mScratch.setSelText(folder);
        }
        edit.endEditBlock();
        return mScratch.TextRTF();
    });
}

QString QuestionText::ColorRtf(const QString& text, qint32 color)
{
    load(text);
    mScratch.setSelStart(0);
    // The source is always longer than the shown text, so this reaches its end.
    mScratch.setSelLength(int(mScratch.TextRTF().size() - 1));
    mScratch.setSelColor(color);
    return mScratch.TextRTF();
}

QString QuestionText::ReplaceText(const QString& text, const QString& find, const QString& replacement, int compare)
{
    const QString what = lineBreakFor(find);
    if (what.isEmpty())
        return text;
    const QString with = lineBreakFor(replacement);
    const Qt::CaseSensitivity sensitivity = compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(what, 0, sensitivity); at >= 0; at = text.indexOf(what, from, sensitivity)) {
        result += QStringView(text).mid(from, at - from);
        result += with;
        from = at + what.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

qsizetype QuestionText::FindLastPar(const QString& text)
{
    const qsizetype last = text.size() - 5;
    if (last < 1)
        return 0;
    return text.lastIndexOf(QLatin1String("\\par"), last - 1) + 1;
}

void QuestionText::MarkAnswerChoices(QStringList& fragments, const QString& answer)
{
    for (QString& fragment : fragments)
        fragment = PlainToRtf(fragment);
    for (const QChar letter : answer) {
        // Only A to D are taken in either case; any other letter counts by its own code.
        const char16_t upper = letter.toUpper().unicode();
        const int index = (upper >= u'A' && upper <= u'D' ? upper : letter.unicode()) - 64;
        if (index < 1 || index > fragments.size())
            continue;
        fragments[index - 1] = ColorRtf(fragments[index - 1], AnswerColor);
    }
}

QString QuestionText::CombineChoiceRtf(QStringList& labels, QStringList& options, const QString& answer)
{
    MarkAnswerChoices(labels, answer);
    MarkAnswerChoices(options, answer);
    QString body;
    for (qsizetype i = 0; i < labels.size() && i < options.size(); ++i) {
        // Without its paragraph mark the label runs on into the option text.
        QString item = ReplaceText(labels[i], QStringLiteral("\\par "), QString(), 1) + options[i].mid(rtfStart.size());
        // The cut keeps the backslash of the last "\par": before the CR LF below it reads as a
        // paragraph mark, so each choice ends with two and the choices stand a blank line apart.
        item.truncate(FindLastPar(item));
        body += item + crLf + QStringLiteral("\\par");
    }
    return rtfStart + body + QStringLiteral("\\par }");
}

QString QuestionText::BuildChoicesRtf(const Collection& choiceItems, const QString& answer)
{
    const Utilities utilities;
    QStringList labels;
    QStringList options;
    for (int i = 1; i <= choiceItems.Count(); ++i) {
        // The label is plain text in the box's own font; MarkAnswerChoices gives it the look.
        load(QString(QChar(u'A' + i - 1)) + QStringLiteral("、"));
        labels << mScratch.TextRTF();
        load(utilities.DeleteRtfTxtColorMark(CStr(choiceItems.Item(i))));
        options << mScratch.TextRTF();
    }
    return CombineChoiceRtf(labels, options, answer);
}

QString QuestionText::AppendChoicesRtf(const QString& title, const QString& choices)
{
    if (title.isEmpty() || choices.isEmpty())
        return title + choices;
    const QString rest = choices.mid(rtfStart.size());
    const qsizetype p = FindLastPar(rest);
    const QString head = p > 0 ? rest.left(p - 1) : QString();
    return rtfStart + title + crLf + QStringLiteral("\\par ") + head + QStringLiteral("\\par }");
}

QString QuestionText::TitleRtf(const QuestionItem& question)
{
    return PlainToRtf(ReplaceUserPlaceholder(question.Title()));
}

QString QuestionText::TitleWithChoicesRtf(const QuestionItem& question)
{
    const QString title = TitleRtf(question);
    const ComPtr<Collection> choices = question.ChoiceItems();
    if (!choices)
        return title;
    return AppendChoicesRtf(title, BuildChoicesRtf(*choices, QString()));
}

void QuestionText::load(const QString& text)
{
    mScratch.setTextRTF(QString());
    mScratch.setTextRTF(text);
}

void QuestionText::selectAll()
{
    mScratch.setSelStart(0);
    mScratch.setSelLength(int(mScratch.Text().size()));
}
