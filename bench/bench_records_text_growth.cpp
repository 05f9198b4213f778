// How the time of Utilities.SplitVB5 and FillAnswer.ToString grows with their input: each is
// timed at two sizes ten times apart. Time that grows with the input gives a ratio near 10;
// prints both ratios and fails when either is above 20 (time growing with the square gives 100).
// Run: build-*/bench/bench_records_text_growth [--benchmark_* options]
#include "bench/BenchRatio.h"
#include "records/FillAnswer.h"
#include "records/Utilities.h"

#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

constexpr int SmallSplit = 40'000;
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

void split(benchmark::State& state, int pieces)
{
    const QString text = joined(pieces, QStringLiteral("piece"), QStringLiteral(","));
    const Utilities utilities;
    for (auto _ : state) {
        QStringList items;
        utilities.SplitVB5(text, QStringLiteral(","), items, -1, 1);
        if (items.size() != pieces)
            state.SkipWithError("wrong piece count");
    }
}

void fillText(benchmark::State& state, int blanks)
{
    FillAnswer answer;
    answer.InitClass(joined(blanks, QStringLiteral("answer#other"), QStringLiteral("@")));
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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int split = reporter.reportRatio("splitLarge", "splitSmall", "SplitVB5, ten times the delimiters", 20.0);
    const int fill = reporter.reportRatio("fillLarge", "fillSmall", "FillAnswer.ToString, ten times the blanks", 20.0);
    return split | fill;
}
