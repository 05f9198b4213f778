// How showing a long text grows with its length: a question's text as the bank stores it (RTF in
// the Chinese code page, the exam-folder placeholder on every line) goes through what the review
// window does with a title (TitleRtf: the exam folder put in, the standard look) into a shown
// rich-text box, painted once; and a note's plain text into a shown note box. Both texts are ten
// paragraphs, so a paragraph grows with the text. Each at two sizes four times apart: time that grows with the
// text gives a ratio near 4; fails when either ratio is above 4.8.
// Run: build/bench/bench_practice_huge_text [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "platform/com/PlatformMessageFilter.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/RichTextBox.h"
#include "question_text/QuestionText.h"
#include "records/QuestionItem.h"

#include <QApplication>
#include <QHash>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

constexpr int SmallQuestion = 250'000; // characters
constexpr int SmallNote = 625'000;
constexpr int Paragraphs = 10;

// A sentence of Chinese and ASCII text of about 60 characters, `n` in it.
QString line(int n)
{
    return QStringLiteral("第%1行：在考生文件夹[%user%]下，打开文件 EXAM%1.DOC，按要求完成下列操作并保存。").arg(n);
}

// The text of a question of about `characters` characters as a bank stores it.
QString questionRtf(int characters)
{
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
        "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs21 ");
    int shown = 0;
    int inParagraph = 0;
    for (int n = 0; shown < characters; ++n) {
        const QString text = line(n);
        shown += int(text.size());
        inParagraph += int(text.size());
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                rtf += c;
                continue;
            }
            // Any two bytes of the code page stand for a character here; what they decode to
            // does not change the work.
            const int code = 0xB0A1 + (c.unicode() % 0x5E);
            rtf += QStringLiteral("\\'%1\\'%2").arg(code >> 8, 2, 16).arg(code & 0xFF, 2, 16);
        }
        if (inParagraph >= characters / Paragraphs) {
            rtf += QStringLiteral("\\par");
            inParagraph = 0;
        }
        rtf += QStringLiteral("\r\n");
    }
    return rtf + QStringLiteral("}");
}

QString noteText(int characters)
{
    QString text;
    while (text.size() < characters) {
        for (int n = 0; n < characters / Paragraphs / 60; ++n)
            text += line(n);
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The text `make` gives for `characters`, made once.
const QString& cached(QHash<int, QString>& texts, int characters, QString (*make)(int))
{
    auto found = texts.find(characters);
    if (found == texts.end())
        found = texts.insert(characters, make(characters));
    return *found;
}

const QString& question(int characters)
{
    static QHash<int, QString> texts;
    return cached(texts, characters, questionRtf);
}

const QString& note(int characters)
{
    static QHash<int, QString> texts;
    return cached(texts, characters, noteText);
}

// The question of `characters` characters shown in a box of the review window's size.
void showQuestion(int characters)
{
    RichTextBox box;
    box.resize(600, 200);
    box.show();
    const auto item = ComPtr<QuestionItem>::make();
    item->setTitle(question(characters));
    QuestionText text;
    box.setTextRTF(text.TitleRtf(*item));
    benchmark::DoNotOptimize(box.grab());
}

void showNote(int characters)
{
    MultiLineTextBox box;
    box.resize(600, 200);
    box.show();
    box.setText(note(characters));
    benchmark::DoNotOptimize(box.grab());
}

void showingQuestion(benchmark::State& state)
{
    for (auto _ : state)
        showQuestion(int(state.range(0)));
}

void showingNote(benchmark::State& state)
{
    for (auto _ : state)
        showNote(int(state.range(0)));
}

BENCHMARK(showingQuestion)->Arg(SmallQuestion)->Arg(4 * SmallQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(showingNote)->Arg(SmallNote)->Arg(4 * SmallNote)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    PlatformMessageFilter::install();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio questionRatio([] { showQuestion(4 * SmallQuestion); }, [] { showQuestion(SmallQuestion); });
    questionRatio.run(5);
    InterleavedRatio noteRatio([] { showNote(4 * SmallNote); }, [] { showNote(SmallNote); });
    noteRatio.run(5);
    return questionRatio.report("A question shown, four times the characters", 4.8, 4.0)
           | noteRatio.report("A note shown, four times the characters", 4.8, 4.0);
}
