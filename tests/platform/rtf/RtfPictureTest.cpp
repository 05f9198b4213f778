// Pictures in RTF: each kind read, kept byte for byte, sized and shown, including metafiles
// drawn through libwmf and the kinds shown as a placeholder of their goal size.
#include "platform/rtf/RtfPicture.h"
#include "platform/rtf/RtfMetafile.h"
#include "platform/rtf/RtfReader.h"
#include "tests/support/RtfDocumentText.h"
#include "tests/support/RtfTestPictures.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace rtftest;

namespace {

// The image formats of the pictures in the document, in order.
QList<QTextImageFormat> pictures(const QTextDocument& document)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Qt merges adjacent characters of equal format into one fragment, so two identical
            // pictures side by side form one fragment of length 2. Appending once per character
            // counts each picture.
            for (int i = 0; format.isImageFormat() && i < it.fragment().length(); ++i)
                found << format.toImageFormat();
        }
    }
    return found;
}

// Reads `rtf` into a fresh document and returns its pictures in document order.
QList<QTextImageFormat> readPictures(const QString& rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, &document);
    return pictures(document);
}

// One picture kind. The words are the \pict control words and data the picture bytes. displaySize
// is the width and height on the image format, shownSize the size of the image RtfPicture draws,
// and insideColor the pixel expected at inside.
struct KindCase
{
    const char* name;
    QString words;
    QByteArray data;
    RtfPicture::Kind kind;
    QSizeF displaySize;
    QSize shownSize;
    QPoint inside;
    QColor insideColor;
};

// Lets googletest name a case by its name field in test output.
void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfPictureKinds : public testing::TestWithParam<KindCase>
{};

TEST_P(RtfPictureKinds, KeepsTheBytesAndShowsThePicture)
{
    const KindCase& c = GetParam();
    // The picture sits between "a" and "b", so text on both sides must stay out of the picture
    // data.
    const auto found = readPictures("{\\rtf1 a" + pict(c.words, c.data) + "b}");
    ASSERT_EQ(found.size(), 1);
    // The format must carry both the bytes and the header words unchanged for fromFormat to give
    // them back.
    const RtfPicture picture = RtfPicture::fromFormat(found[0]);
    EXPECT_EQ(picture.data(), c.data);
    EXPECT_EQ(picture.header(), c.words);
    EXPECT_EQ(picture.kind(), c.kind);
    // Goal sizes are twips, 15 per pixel at 96 dpi, so \picwgoal60 by \pichgoal45 gives 4 by 3. In
    // "PngScaled", \picscalex200 and \picscaley50 turn that into 8 by 1.5.
    EXPECT_EQ(QSizeF(found[0].width(), found[0].height()), c.displaySize);

    const QImage shown = picture.image();
    EXPECT_EQ(shown.size(), c.shownSize);
    EXPECT_EQ(shown.pixelColor(c.inside), c.insideColor);
}

// Traced sizes: the JPEG goal of 240 gives 16, the metafile goal of 3000 by 1500 gives 200 by 100,
// the EMF goal of 1500 by 750 gives 100 by 50, and the broken PNG's 300 gives 20. Kinds that are
// not drawn show a placeholder that is 0xF0 grey at the probe point. In "HugeGoalIsBounded",
// 99999999 twips is capped at 16384 display pixels while the drawn image is 2048 wide, and 15
// twips gives a height of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfPictureKinds,
    testing::Values(
        KindCase{"Png", "\\picw4\\pich3\\picwgoal60\\pichgoal45\\pngblip", encoded(filled(4, 3, Qt::red), "PNG"),
                 RtfPicture::Png, QSizeF(4, 3), QSize(4, 3), QPoint(2, 1), Qt::red},
        KindCase{"PngScaled", "\\picw4\\pich3\\picwgoal60\\pichgoal45\\picscalex200\\picscaley50\\pngblip",
                 encoded(filled(4, 3, Qt::red), "PNG"), RtfPicture::Png, QSizeF(8, 1.5), QSize(4, 3), QPoint(0, 0),
                 Qt::red},
        KindCase{"Jpeg", "\\picwgoal240\\pichgoal240\\jpegblip", encoded(filled(16, 16, Qt::white), "JPEG"),
                 RtfPicture::Jpeg, QSizeF(16, 16), QSize(16, 16), QPoint(8, 8), Qt::white},
        KindCase{"DeviceIndependentBitmap", "\\dibitmap0\\picw5\\pich2", dib(filled(5, 2, Qt::green)), RtfPicture::Dib,
                 QSizeF(5, 2), QSize(5, 2), QPoint(4, 1), Qt::green},
        KindCase{"Metafile", "\\wmetafile8\\picw5292\\pich2646\\picwgoal3000\\pichgoal1500", metafile(),
                 RtfPicture::Wmf, QSizeF(200, 100), QSize(200, 100), QPoint(100, 50), Qt::red},
        KindCase{"MetafileKeepsItsMargins", "\\wmetafile8\\picwgoal3000\\pichgoal1500", metafile(), RtfPicture::Wmf,
                 QSizeF(200, 100), QSize(200, 100), QPoint(5, 5), Qt::white},
        KindCase{"EnhancedMetafileIsAPlaceholder", "\\emfblip\\picwgoal1500\\pichgoal750", QByteArray("\x01\x02", 2),
                 RtfPicture::Emf, QSizeF(100, 50), QSize(100, 50), QPoint(50, 10), QColor(0xF0, 0xF0, 0xF0)},
        KindCase{"BrokenPngIsAPlaceholder", "\\picwgoal300\\pichgoal300\\pngblip", QByteArray("not a png"),
                 RtfPicture::Png, QSizeF(20, 20), QSize(20, 20), QPoint(10, 3), QColor(0xF0, 0xF0, 0xF0)},
        KindCase{"HugeGoalIsBounded", "\\picwgoal99999999\\pichgoal15\\emfblip", QByteArray("\x01", 1), RtfPicture::Emf,
                 QSizeF(16384, 1), QSize(2048, 1), QPoint(1000, 0), QColor(0xA0, 0xA0, 0xA0)}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(RtfPicture, PngWithoutGoalSizeShowsAtItsOwnSize)
{
    const auto found = readPictures("{\\rtf1" + pict("\\pngblip", encoded(filled(7, 5, Qt::blue), "PNG")) + "}");
    ASSERT_EQ(found.size(), 1);
    // Without \picwgoal no ImageWidth is set, so the picture keeps the image's own 7 by 5 pixels.
    EXPECT_FALSE(found[0].hasProperty(QTextFormat::ImageWidth));
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).image().size(), QSize(7, 5));
}

TEST(RtfPicture, MetafileWithoutGoalSizeTakesItsExtentInHundredthsOfAMillimetre)
{
    const auto found = readPictures("{\\rtf1" + pict("\\wmetafile8\\picw2540\\pich1270", metafile()) + "}");
    ASSERT_EQ(found.size(), 1);
    // A metafile's \picw and \pich are hundredths of a millimetre. 2540 is 25.4 mm, one inch, so
    // 96 pixels, and 1270 gives 48.
    EXPECT_EQ(QSizeF(found[0].width(), found[0].height()), QSizeF(96, 48));
}

TEST(RtfPicture, BinaryDataIsKeptAsItStands)
{
    const QByteArray png = encoded(filled(2, 2, Qt::red), "PNG");
    QTextDocument document;
    // \bin is followed by exactly that many raw bytes, so the PNG goes in unescaped. readBytes is
    // used because those bytes are not text.
    RtfReader::readBytes("{\\rtf1{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}}", &document);
    const auto found = pictures(document);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).data(), png);
}

TEST(RtfPicture, ShapePictureIsShownAndItsAlternativeIsNot)
{
    const QByteArray png = encoded(filled(2, 2, Qt::red), "PNG");
    // The starred \shppict holds the picture shown, and \nonshppict holds an alternative. Reading
    // both would give two pictures instead of one.
    const auto found = readPictures("{\\rtf1{\\*\\shppict" + pict("\\pngblip", png) + "}{\\nonshppict"
                                    + pict("\\wmetafile8", metafile()) + "}}");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).kind(), RtfPicture::Png);
}

TEST(RtfPicture, ObjectShowsThePictureOfItsResult)
{
    const QByteArray png = encoded(filled(2, 2, Qt::red), "PNG");
    // \objdata holds the object's own data, not a picture; only the picture inside \result is
    // kept.
    const auto found = readPictures("{\\rtf1{\\object\\objemb{\\*\\objdata 0102}{\\result" + pict("\\pngblip", png)
                                    + "}}}");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).data(), png);
}

TEST(RtfPicture, IgnoresGroupsLineBreaksAndStrayCharactersInsideThePicture)
{
    // Expected bytes are 01 02 03. The \blipuid group, spaces, the escaped line break and the
    // non-hex "x" and "g" are passed over, and the lone trailing "4" makes no whole byte. The
    // header keeps only \pngblip.
    const auto found = readPictures("{\\rtf1{\\pict{\\*\\blipuid 0011}\\pngblip 01 0x2\\\r\n0g3 4}}");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).data(), QByteArray("\x01\x02\x03", 3));
    EXPECT_EQ(RtfPicture::fromFormat(found[0]).header(), "\\pngblip");
}

TEST(RtfPicture, EqualPicturesShareANameAndDifferentOnesDoNot)
{
    const QByteArray red = encoded(filled(2, 2, Qt::red), "PNG");
    const QByteArray blue = encoded(filled(2, 2, Qt::blue), "PNG");
    const auto found = readPictures("{\\rtf1" + pict("\\pngblip", red) + pict("\\pngblip", blue)
                                    + pict("\\pngblip", red) + "}");
    ASSERT_EQ(found.size(), 3);
    // The name follows the data, not the position: the first and third pictures share their bytes
    // and so share a name.
    EXPECT_EQ(found[0].name(), found[2].name());
    EXPECT_NE(found[0].name(), found[1].name());
    EXPECT_TRUE(found[0].name().startsWith("rtfpict:"));
}

TEST(RtfPicture, LargePicturesAlikeButForOnePixelShowEachItsOwnImage)
{
    // Bitmaps of more than a megabyte, equal in size and in every byte but those of one pixel.
    QImage white = filled(800, 600, Qt::white);
    // QImage copies on write, so marking this copy leaves white unchanged.
    QImage marked = white;
    marked.setPixelColor(400, 300, Qt::red);
    QTextDocument document;
    RtfReader::read("{\\rtf1" + pict("\\dibitmap0\\picw800\\pich600", dib(white))
                        + pict("\\dibitmap0\\picw800\\pich600", dib(marked)) + "}",
                    &document);
    const auto found = pictures(document);
    ASSERT_EQ(found.size(), 2);
    // Confirms the bitmap data really is over 1 MiB, the size this case is about.
    ASSERT_GT(RtfPicture::fromFormat(found[0]).data().size(), 1024 * 1024);
    // Distinct names, and each resolves to its own image, so the one differing pixel tells them
    // apart.
    EXPECT_NE(found[0].name(), found[1].name());
    EXPECT_EQ(RtfPicture::imageNamed(&document, found[0].name()).pixelColor(400, 300), QColor(Qt::white));
    EXPECT_EQ(RtfPicture::imageNamed(&document, found[1].name()).pixelColor(400, 300), QColor(Qt::red));
}

TEST(RtfPicture, FindsTheImageOfANameInADocument)
{
    QTextDocument document;
    RtfReader::read("{\\rtf1 x" + pict("\\pngblip", encoded(filled(3, 3, Qt::green), "PNG")) + "}", &document);
    const auto found = pictures(document);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(RtfPicture::imageNamed(&document, found[0].name()).pixelColor(1, 1), QColor(Qt::green));
    // An unknown name gives a null image, not some other picture.
    EXPECT_TRUE(RtfPicture::imageNamed(&document, "rtfpict:none").isNull());
}

TEST(RtfMetafile, PlaysOnlyMetafilesWhoseRecordsReachTheirEnd)
{
    const QByteArray good = metafile();
    QByteArray zeroRecord = good;
    zeroRecord[18] = 0; // the first record's size
    // Each case pairs metafile bytes with whether their records are expected to run exactly to the
    // end of the data.
    const struct
    {
        const char* name;
        QByteArray data;
        bool wellFormed;
    } cases[] = {
        {"whole", good, true},
        {"truncated", good.left(good.size() - 6), false},
        {"record beyond the data", good.left(40), false},
        {"record of no size", zeroRecord, false},
        {"not a metafile", QByteArray(64, '\x7f'), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RtfMetafile::isWellFormed(c.data), c.wellFormed) << c.name;
        // toSvg returns empty output exactly for the cases isWellFormed rejects.
        EXPECT_EQ(RtfMetafile::toSvg(c.data).isEmpty(), !c.wellFormed) << c.name;
    }
}

// A metafile's header names the largest record and the number of object slots, and libwmf
// allocates by them before it reads a record: a picture of a few hundred bytes claiming a record
// of 2 GiB plays within a memory limit far below that, as its own records need.
TEST(RtfMetafile, HeaderClaimsAreBoundedByTheRecords)
{
    QByteArray claiming = metafile();
    // 0x40000000 words of 2 bytes each claims a record of 2 GiB.
    qToLittleEndian<quint32>(0x40000000, claiming.data() + 12); // the largest record, in words
    qToLittleEndian<quint16>(0xFFFF, claiming.data() + 10);     // object slots
    const QString rtf = "{\\rtf1" + pict("\\wmetafile8\\picwgoal3000\\pichgoal1500", claiming) + "}";
    // Under 300 characters of RTF, so any large allocation can come only from the header's claims.
    ASSERT_LT(rtf.size(), 300);

    // bounded rewrites the header from the actual records: the largest record becomes 7 words and
    // the slots 6. Everything from offset 18, the records, is left untouched.
    const QByteArray played = RtfMetafile::bounded(claiming);
    EXPECT_EQ(qFromLittleEndian<quint32>(played.constData() + 12), 7u); // the brush's record
    EXPECT_EQ(qFromLittleEndian<quint16>(played.constData() + 10), 6u); // one per record
    EXPECT_EQ(played.mid(18), claiming.mid(18));
    // A header that already matches its records keeps its largest-record field.
    EXPECT_EQ(RtfMetafile::bounded(metafile()).mid(12, 4), metafile().mid(12, 4));

    const auto found = readPictures(rtf);
    ASSERT_EQ(found.size(), 1);
    const RtfPicture picture = RtfPicture::fromFormat(found[0]);
    // The document keeps the claiming header exactly as it was read.
    EXPECT_EQ(picture.data(), claiming);
    // The limit is on the address space, so it counts what this process has mapped already.
    QFile statm("/proc/self/statm");
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    // The first field of statm is the process's total size in pages, so multiplied by the page
    // size it gives the bytes already mapped.
    const rlim_t mapped = statm.readAll().split(' ').value(0).toULongLong() * rlim_t(getpagesize());
    RtfMetafile::render(metafile(), QSize(20, 10)); // fonts and plugins found before the limit applies
    const auto drawWithinTheLimit = [&] {
        // 512 MiB (512 << 20 bytes) above what is mapped, for both the soft and the hard limit.
        // That is far below the 2 GiB the header claims.
        const rlimit limit{mapped + (512u << 20), mapped + (512u << 20)};
        setrlimit(RLIMIT_AS, &limit);
        // The exit code carries the result out: 0 only if the drawn metafile is red at its centre.
        std::exit(picture.image().pixelColor(100, 50) == QColor(Qt::red) ? 0 : 1);
    };
    // EXPECT_EXIT runs the lambda in a child process, so setrlimit and exit never touch the test
    // process. An allocation sized by the header's claims would fail there, and the exit code
    // would not be 0.
    EXPECT_EXIT(drawWithinTheLimit(), testing::ExitedWithCode(0), "");
}

} // namespace
