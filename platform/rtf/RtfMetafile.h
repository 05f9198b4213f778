// Windows metafile pictures (\wmetafile) drawn into an image: libwmf turns the records into SVG,
// which QtSvg draws. Metafile data comes from outside, so its size is bounded before it is played.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class RtfMetafile
{
public:
    // The metafile drawn at `size` on white; a null image when it cannot be played.
    static QImage render(const QByteArray& metafile, QSize size);
    // The SVG text of the metafile; empty when libwmf rejects it.
    static QByteArray toSvg(const QByteArray& metafile);

    // Whether the data is a metafile whose records chain from its header to its end record.
    static bool isWellFormed(const QByteArray& metafile);
    // The metafile with an invisible rectangle over its whole window, so that a picture keeps
    // the margins around what it draws; unchanged when it sets no window.
    static QByteArray framed(const QByteArray& metafile);
    // The metafile with the two sizes libwmf allocates by before it plays a record, the largest
    // record and the number of object slots, no larger than its records need: a header of a few
    // bytes may claim gigabytes. Unchanged when it is not well formed.
    static QByteArray bounded(const QByteArray& metafile);

    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;

private:
    // Where the metafile header starts (0, or 22 after a placeable header); -1 when there is none.
    static qsizetype headerAt(const QByteArray& metafile);
};
