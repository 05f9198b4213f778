// libFuzzer target for the RTF reader (built by scripts/fuzz-rtf.sh, not by the default build).
// Every input must read without a crash, a hang or a leak; its pictures must draw; and what the
// writer makes of the document must read back to a document that writes the same RTF again.
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void drawPictures(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                RtfPicture::fromFormat(format).image();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The application lives as long as the process; a pointer that stays reachable is no leak.
    static QGuiApplication* application = new QGuiApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument first;
    RtfReader::readBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &first);
    drawPictures(first);

    const QString written = RtfWriter::write(&first);
    QTextDocument second;
    RtfReader::read(written, &second);
    if (RtfWriter::write(&second) != written) {
        std::fprintf(stderr, "written RTF does not read back the same:\n%s\n", qPrintable(written));
        std::abort();
    }
    return 0;
}
