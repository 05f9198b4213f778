// Reading an RTF file's bytes that hold a 50 MB picture as \bin data, against a floor that does
// not depend on the reader: the picture's bytes copied once into a fresh buffer (on large pages,
// as the reader asks for one this size), which any reader that keeps the picture must pay.
// Beside it, for the record, the same text with the bytes in a destination the reader passes
// over. Prints each side's speed, then the median ratio of interleaved runs of the reading to the
// copy; fails above 1.5 (the aim is 1.1).
// Run: build/bench/bench_rtf_binary_picture [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "platform/rtf/RtfReader.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstring>
#include <sys/mman.h>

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

const QByteArray& picture()
{
    static const QByteArray bytes = pictureBytes();
    return bytes;
}

// The picture data behind `opening`, inside a document with text on either side.
QByteArray documentWith(const QByteArray& opening)
{
    return "{\\rtf1\\ansi before\\par{" + opening + "\\bin" + QByteArray::number(PictureBytes) + " " + picture()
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

void copyPicture()
{
    QByteArray copy(PictureBytes, Qt::Uninitialized);
    constexpr quintptr HugePage = 2 * 1024 * 1024;
    const auto first = (quintptr(copy.data()) + HugePage - 1) & ~(HugePage - 1);
    const auto end = (quintptr(copy.data()) + PictureBytes) & ~(HugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    std::memcpy(copy.data(), picture().constData(), size_t(PictureBytes));
    benchmark::DoNotOptimize(copy.data());
}

void reading(benchmark::State& state, const QByteArray& (*rtf)())
{
    for (auto _ : state)
        readDocument(rtf());
    state.SetBytesProcessed(state.iterations() * rtf().size());
}

void copying(benchmark::State& state)
{
    for (auto _ : state)
        copyPicture();
    state.SetBytesProcessed(state.iterations() * PictureBytes);
}

BENCHMARK_CAPTURE(reading, binaryPicture, binaryPicture)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(copying)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(reading, skippedBinary, skippedBinary)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    QGuiApplication app(argc, argv);
    // Made before anything is timed: building 100 MB of text is no part of reading it.
    binaryPicture();
    skippedBinary();
    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    InterleavedRatio ratio([] { readDocument(binaryPicture()); }, [] { copyPicture(); });
    ratio.run(15);
    return ratio.report("\\bin picture read / its bytes copied once", 1.5, 1.1);
}
