// Reading a text that holds a 50 MB picture as \bin data, against reading the same text with the
// same bytes in a destination the reader passes over. Taking the bytes over should cost little
// beyond passing them by (a fresh buffer and one copy); prints the ratio and fails above 2.2.
// Run: build/bench/bench_rtf_binary_picture [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "platform/com/RuntimeFolder.h"
#include "platform/rtf/RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype PictureBytes = 50 * 1024 * 1024;

QByteArray pictureBytes()
{
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    return bytes;
}

// The picture data behind `opening`, inside a document with text on either side.
QByteArray documentWith(const QByteArray& opening)
{
    static const QByteArray bytes = pictureBytes();
    return "{\\rtf1\\ansi before\\par{" + opening + "\\bin" + QByteArray::number(PictureBytes) + " " + bytes
           + "}after\\par}";
}

const QByteArray& binaryPicture()
{
    static const QByteArray rtf = documentWith("\\pict\\picw64\\pich64\\pngblip");
    return rtf;
}

const QByteArray& skippedBinary()
{
    static const QByteArray rtf = documentWith("\\*\\unknowndestination");
    return rtf;
}

void readDocument(const QByteArray& rtf)
{
    QTextDocument document;
    RtfReader::readBytes(rtf, &document);
    benchmark::DoNotOptimize(document.characterCount());
}

void reading(benchmark::State& state, const QByteArray& (*rtf)())
{
    for (auto _ : state)
        readDocument(rtf());
    state.SetBytesProcessed(state.iterations() * rtf().size());
}

BENCHMARK_CAPTURE(reading, binaryPicture, binaryPicture)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(reading, skippedBinary, skippedBinary)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    RuntimeFolder::provide();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio ratio([] { readDocument(binaryPicture()); }, [] { readDocument(skippedBinary()); });
    ratio.run(7);
    return ratio.report("\\bin picture / skipped \\bin data", 2.2, 1.3);
}
