// Reading and writing a 1 MB RTF text with pictures (Chinese in both escapes, formats, PNG
// pictures), timed per MB.
// Run: build/bench/bench_rtf_readwrite [--benchmark_* options]
#include "bench/ConsoleOutput.h"
#include "bench/InterleavedRatio.h"
#include "bench/OffscreenPlatform.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// Kept as a qsizetype so the size checks, the loop bound and the per-MB division below all compare
// with QByteArray sizes without conversion.
constexpr qsizetype Megabyte = 1024 * 1024;

// Fills every pixel from a generator seeded with `seed`, with the alpha byte forced to opaque, so
// the same seed always yields the same PNG bytes and each benchmark run reads an identical sample.
// Random noise barely compresses, so the pictures keep the sample heavy in hex picture data.
QByteArray noisePng(int side, quint32 seed)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// About 1 MB: a bank-like header, paragraphs of text and formats, a picture every 40 paragraphs.
QByteArray sampleRtf()
{
    // The header declares code page 936 with a font of charset 134 whose name is given only as hex
    // byte escapes, so the reader has to decode escaped bytes through that code page from the
    // first font onward.
    QByteArray rtf
        = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
          "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
          "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs21 ";
    int paragraph = 0;
    // The check runs before each paragraph, so the last paragraph added takes the text to a little
    // over 1 MB before the closing brace is appended.
    while (rtf.size() < Megabyte) {
        rtf += "\\'d4\\'da\\'bf\\'bc\\'c9\\'fa\\'ce\\'c4\\'bc\\'fe\\'bc\\'d0[%user%]\\'cf\\'c2\\'a3\\'ac";
        rtf += "\\f1\\b Question " + QByteArray::number(paragraph) + "\\b0\\f0  ";
        rtf += "\\u19990?\\u30028?\\u19978?\\u31532?\\u19968?\\u21488?\\u30005?\\u23376?\\u-29791?\\u31639?";
        rtf += "{\\cf1\\i red italic}{\\cf2\\ul blue} plain text with \\{braces\\} and a tab\\tab end.";
        // Pictures land on paragraphs 0, 40, 80 and so on; seeding with the paragraph number makes
        // each one different, and the PNG goes in as hex, twice its byte size.
        if (paragraph % 40 == 0)
            rtf += "{\\*\\shppict{\\pict\\picw48\\pich48\\picwgoal720\\pichgoal720\\pngblip\r\n"
                   + noisePng(48, quint32(paragraph)).toHex() + "}}";
        rtf += "\\par\r\n";
        // Formatting carries from one paragraph to the next: paragraph 0 ends with a centred,
        // indented \pard, so paragraph 1 is centred; paragraph 1 ends with a plain \pard, so
        // paragraph 2 and the next five are plain.
        if (paragraph % 7 == 0)
            rtf += "\\pard\\qc\\li360\\sb60 ";
        else if (paragraph % 7 == 1)
            rtf += "\\pard ";
        ++paragraph;
    }
    return rtf + "}\r\n";
}

// Built on the first call and reused afterwards, so every reading and writing pass works on the
// same bytes.
const QByteArray& sample()
{
    static const QByteArray rtf = sampleRtf();
    return rtf;
}

void readRtf(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::readBytes(sample(), &document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    // Counting the input RTF size lets Google Benchmark report the reader's speed in bytes per
    // second.
    state.SetBytesProcessed(state.iterations() * sample().size());
}
BENCHMARK(readRtf)->Unit(benchmark::kMillisecond);

void writeRtf(benchmark::State& state)
{
    // The document is read once before the loop, so only writing is timed; `written` keeps the
    // last output's length in QString characters for the throughput figure.
    QTextDocument document;
    RtfReader::readBytes(sample(), &document);
    qsizetype written = 0;
    for (auto _ : state) {
        const QString rtf = RtfWriter::write(&document);
        written = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(writeRtf)->Unit(benchmark::kMillisecond);

// Median milliseconds of `runs` calls of `work`.
template<typename Work>
double medianMs(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // After sorting, the middle index gives the median: for 7 runs, index 3, the fourth fastest.
    // An even count would take the upper of the two middle values.
    return times[times.size() / 2];
}

void reportPerMegabyte()
{
    // Uses the sample's real size, a little above 1.0, so the per-MB figures are not overstated.
    const double megabytes = double(sample().size()) / Megabyte;
    const double readMs = medianMs(7, [] {
        QTextDocument document;
        RtfReader::readBytes(sample(), &document);
    });
    // A separate document read outside the timing gives the writer its input and the paragraph
    // count for the printout.
    QTextDocument document;
    RtfReader::readBytes(sample(), &document);
    const double writeMs = medianMs(7, [&] { RtfWriter::write(&document); });
    std::printf("\nsample: %.2f MB of RTF, %d paragraphs\n", megabytes, document.blockCount());
    std::printf("our reader:    %8.1f ms per MB\n", readMs / megabytes);
    std::printf("our writer:    %8.1f ms per MB\n", writeMs / megabytes);
}

} // namespace

int main(int argc, char** argv)
{
    useOffscreenPlatform();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    ConsoleOutput reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Runs after Google Benchmark's own runs and times on its own, so it prints even when filters
    // skip them; main returns 0 with no threshold, so this benchmark never fails.
    reportPerMegabyte();
    return 0;
}
