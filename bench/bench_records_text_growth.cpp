// How the time of Utilities.SplitVB5 and FillAnswer.ToString grows with their input: each is
// timed at two sizes ten times apart, the sizes interleaved. Time that grows with the input gives
// a ratio near 10; prints both median ratios and fails when either is above 20 (time growing with
// the square gives 100).
// Run: build-*/bench/bench_records_text_growth [--benchmark_* options]
#include "bench/InterleavedRatio.h"
#include "records/FillAnswer.h"
#include "records/Utilities.h"

#include <QMap>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int SmallSplit = 100'000;
constexpr int SmallFill = 2'000;

// `pieces` words joined by `delimiter`.
QString joined(int pieces, const QString& word, const QString& delimiter)
{
    QStringList words;
    words.reserve(pieces);
    for (int i = 0; i < pieces; ++i)
        words.append(word + QString::number(i));
    return words.join(delimiter);
}

const QString& splitText(int pieces)
{
    static QMap<int, QString> texts;
    if (!texts.contains(pieces))
        texts.insert(pieces, joined(pieces, QStringLiteral("piece"), QStringLiteral(",")));
    return texts[pieces];
}

// Splits the text of `pieces` words; false when the pieces come out wrong.
bool splitOnce(int pieces)
{
    QStringList items;
    Utilities().SplitVB5(splitText(pieces), QStringLiteral(","), items, -1, 1);
    return items.size() == pieces;
}

FillAnswer& fillAnswer(int blanks)
{
    static QMap<int, FillAnswer*> answers;
    if (!answers.contains(blanks)) {
        auto* answer = new FillAnswer;
        answer->InitClass(joined(blanks, QStringLiteral("answer#other"), QStringLiteral("@")));
        answers.insert(blanks, answer);
    }
    return *answers[blanks];
}

void split(benchmark::State& state, int pieces)
{
    for (auto _ : state) {
        if (!splitOnce(pieces))
            state.SkipWithError("wrong piece count");
    }
}

void fillText(benchmark::State& state, int blanks)
{
    FillAnswer& answer = fillAnswer(blanks);
    for (auto _ : state)
        benchmark::DoNotOptimize(answer.ToString());
}

void splitSmall(benchmark::State& state)
{
    split(state, SmallSplit);
}
void splitLarge(benchmark::State& state)
{
    split(state, 10 * SmallSplit);
}
void fillSmall(benchmark::State& state)
{
    fillText(state, SmallFill);
}
void fillLarge(benchmark::State& state)
{
    fillText(state, 10 * SmallFill);
}

BENCHMARK(splitSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(splitLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(fillSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(fillLarge)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter(consoleOptions());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio split([] { splitOnce(10 * SmallSplit); }, [] { splitOnce(SmallSplit); });
    split.run(9);
    InterleavedRatio fill([] { fillAnswer(10 * SmallFill).ToString(); }, [] { fillAnswer(SmallFill).ToString(); });
    fill.run(9);
    return split.report("SplitVB5, ten times the delimiters", 20.0, 10.0)
           | fill.report("FillAnswer.ToString, ten times the blanks", 20.0, 10.0);
}
