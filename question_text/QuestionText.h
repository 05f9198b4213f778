// QuestionText: how both windows give a question text its look and build a choice list as one
// rich text. Every member loads its input into a scratch document of its own (no widget) and
// reads its result back, so nothing is kept between calls. Rich-text fragments are
// whole documents as the box writes them: "{\rtf1" first, content up to the last "\par", then
// "\par }". Failures reach the caller, except in ReplaceUserPlaceholder.
#pragma once

#include "platform/ui/RichTextDocument.h"

#include <QFont>
#include <QString>
#include <QStringList>

class Collection;
class QuestionItem;

class QuestionText
{
public:
    // The standard look of question text.
    static constexpr const char16_t* FontName = u"宋体";
    static constexpr double FontSize = 10.5;
    // Blue, 0xBBGGRR: the colour of the correct choices.
    static constexpr qint32 AnswerColor = 0xFF0000;

    // Plain text loaded into the scratch document takes `scratchFont`, as it would in a window's
    // hidden scratch box of that font.
    explicit QuestionText(const QFont& scratchFont = QFont());

    // Rich or plain text as rich text, every character in the standard font and size; colours,
    // pictures and paragraphs stay.
    QString PlainToRtf(const QString& text);
    // Every "[%user%]" and "%user%" (any case, across format changes) replaced by the exam-folder
    // text, left to right, the bracketed form first where both start; inserted text is never
    // searched again. Builds without the exam-folder setting put empty text in. On any failure
    // the input comes back unchanged.
    QString ReplaceUserPlaceholder(const QString& text);
    // Rich text with every character in `color` (0xBBGGRR).
    QString ColorRtf(const QString& text, qint32 color);

    // Every occurrence of `find` replaced, left to right, never searching a replacement again;
    // "^p" as the whole find or replacement text stands for CR LF; compare 1 ignores case.
    static QString ReplaceText(const QString& text, const QString& find, const QString& replacement, int compare);
    // The 1-based position of the last "\par" that begins before the last five characters, or 0.
    static qsizetype FindLastPar(const QString& text);

    // Each fragment in the standard look, and those the answer letters name (A = the first,
    // either case; a letter naming no fragment is ignored) in the answer colour.
    void MarkAnswerChoices(QStringList& fragments, const QString& answer);
    // The labels and option texts (entry i of each belongs to choice i + 1) spliced into one
    // document: each choice's label and text on one line, a blank line after each.
    QString CombineChoiceRtf(QStringList& labels, QStringList& options, const QString& answer);
    // The choice list of a choice question: labels "A、", "B、", ... and the collection's option
    // texts without their black-only colour tables, combined as above.
    QString BuildChoicesRtf(const Collection& choiceItems, const QString& answer);
    // The title followed by a blank line and the choice list's content, as one document; when
    // either is empty, the two simply joined.
    static QString AppendChoicesRtf(const QString& title, const QString& choices);

    // What both windows show of a loaded question: its title with the exam folder put in, in the
    // standard look; and that title followed by the uncoloured choice list, when it has choices.
    QString TitleRtf(const QuestionItem& question);
    QString TitleWithChoicesRtf(const QuestionItem& question);

private:
    void load(const QString& text);
    void selectAll();
    // The exam folder put into `text`, left in the scratch document; raises on failure.
    void putUserFolder(const QString& text);
    // The scratch document's whole text in the standard look, as rich text.
    QString standardLook();
    QString titleLook(const QString& title);

    RichTextDocument mScratch;
};
