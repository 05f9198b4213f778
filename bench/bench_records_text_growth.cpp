// How the time of Utilities.SplitVB5 and FillAnswer.ToString grows with their input: each is
// timed at two sizes ten times apart. Time that grows with the input gives a ratio near 10;
// prints both ratios and fails when either is above 20 (time growing with the square gives 100).
// Run: build/bench/bench_records_text_growth [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "records/FillAnswer.h"
#include "records/Utilities.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int SmallSplit = 10'000;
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

// A text of `pieces` pieces split; the number of pieces it gave.
qsizetype split(int pieces)
{
    static QHash<int, QString> texts;
    if (!texts.contains(pieces))
        texts.insert(pieces, joined(pieces, QStringLiteral("piece"), QStringLiteral(",")));
    QStringList items;
    Utilities().SplitVB5(texts.value(pieces), QStringLiteral(","), items, -1, 1);
    return items.size();
}

// The display text of an answer of `blanks` blanks.
QString fillText(int blanks)
{
    FillAnswer answer;
    static QHash<int, QString> answers;
    if (!answers.contains(blanks))
        answers.insert(blanks, joined(blanks, QStringLiteral("answer#other"), QStringLiteral("@")));
    answer.InitClass(answers.value(blanks));
    return answer.ToString();
}

void splitting(benchmark::State& state)
{
    for (auto _ : state) {
        if (split(int(state.range(0))) != state.range(0))
            state.SkipWithError("wrong piece count");
    }
}

void filling(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fillText(int(state.range(0))));
}

BENCHMARK(splitting)->Arg(SmallSplit)->Arg(10 * SmallSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(filling)->Arg(SmallFill)->Arg(10 * SmallFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio splitRatio([] { split(10 * SmallSplit); }, [] { split(SmallSplit); });
    splitRatio.run(15);
    InterleavedRatio fillRatio([] { fillText(10 * SmallFill); }, [] { fillText(SmallFill); });
    fillRatio.run(15);
    return splitRatio.report("SplitVB5, ten times the delimiters", 20.0, 10.0)
           | fillRatio.report("FillAnswer.ToString, ten times the blanks", 20.0, 10.0);
}
