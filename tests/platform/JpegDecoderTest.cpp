// JPEG decoding through libjpeg: colour spaces, DCT-scaled thumbnails, damaged and
// oversized streams refused with libjpeg's code.
#include "platform/JpegDecoder.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/platform/HostileFiles.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <Magick++.h>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <jerror.h>
#include <jpeglib.h>
#include <string>

using PictureFixtures::encode;

namespace {

// Compares channel by channel; 24 levels per channel leave room for the loss of quality-95
// compression.
bool near(QRgb actual, QRgb expected, int tolerance = 24)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// The adjustment runs after the quality is set, so it can change the colour space or type before
// encoding; an empty function is skipped.
QByteArray jpeg(const QImage &picture, const std::function<void(Magick::Image &)> &adjust = {})
{
    return encode(picture, "JPEG", [&](Magick::Image &image) {
        image.quality(95);
        if (adjust)
            adjust(image);
    });
}

// Rewrites the frame header's height and width.
QByteArray claimingSize(QByteArray data, int width, int height)
{
    // Finds the first baseline frame marker, FF C0. A 2-byte length and a 1-byte precision follow
    // it, so the height sits big-endian at +5 and +6 and the width at +7 and +8; 60000, for
    // example, is written as EA 60. A progressive frame (FF C2) is not found, and both values must
    // fit in 16 bits.
    const qsizetype sof = data.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    data[sof + 5] = static_cast<char>(height >> 8);
    data[sof + 6] = static_cast<char>(height & 0xff);
    data[sof + 7] = static_cast<char>(width >> 8);
    data[sof + 8] = static_cast<char>(width & 0xff);
    return data;
}

TEST(JpegDecoder, ColourGreyAndCmykBecomeRgb)
{
    // The picture is red on the left and blue on the right; x = 4 and x = 28 are probed, away from
    // the seam.
    const QImage source = PictureFixtures::halves(32, 16);
    const QImage colour = JpegDecoder::decode(jpeg(source));
    EXPECT_EQ(colour.format(), QImage::Format_RGB888);
    EXPECT_EQ(colour.size(), QSize(32, 16));
    EXPECT_TRUE(near(colour.pixel(4, 8), qRgb(255, 0, 0))) << std::hex << colour.pixel(4, 8);
    EXPECT_TRUE(near(colour.pixel(28, 8), qRgb(0, 0, 255))) << std::hex << colour.pixel(28, 8);

    // Red turned grey gives a luminance of 0.299 x 255, about 76, and that single channel must
    // come back as equal red, green and blue.
    const QImage grey = JpegDecoder::decode(jpeg(source, [](Magick::Image &i) { i.type(Magick::GrayscaleType); }));
    EXPECT_EQ(grey.format(), QImage::Format_RGB888);
    const QRgb g = grey.pixel(4, 8);
    EXPECT_TRUE(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g) && near(g, qRgb(76, 76, 76))) << std::hex << g;

    const QImage cmyk =
        JpegDecoder::decode(jpeg(source, [](Magick::Image &i) { i.colorSpace(Magick::CMYKColorspace); }));
    EXPECT_EQ(cmyk.format(), QImage::Format_RGB888);
    EXPECT_TRUE(near(cmyk.pixel(4, 8), qRgb(255, 0, 0))) << std::hex << cmyk.pixel(4, 8);
    EXPECT_TRUE(near(cmyk.pixel(28, 8), qRgb(0, 0, 255))) << std::hex << cmyk.pixel(28, 8);
}

TEST(JpegDecoder, EveryJpegExtensionLoadsThroughIt)
{
    QTemporaryDir dir;
    const QByteArray bytes = jpeg(PictureFixtures::halves(32, 16));
    // Upper-case JPG is in the list, so the extension must match regardless of case.
    for (const char *extension : {"jpg", "jpeg", "jpe", "jfif", "JPG"}) {
        const QString path = dir.filePath(QStringLiteral("photo.") + extension);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QImage loaded = PictureLoader::loadFile(path);
        EXPECT_EQ(loaded.size(), QSize(32, 16)) << extension;
        EXPECT_EQ(loaded.format(), QImage::Format_RGB888) << extension;
    }
}

struct CoverCase
{
    const char *name;
    QSize picture;
    QSize cover;
    QSize expected;
    friend void PrintTo(const CoverCase &c, std::ostream *os) { *os << c.name; }
};

class Covering : public testing::TestWithParam<CoverCase>
{};

// decodeCovering picks the smallest n/8 scale at which both sides reach the cover's. At 1/8, 640 x
// 480 becomes 80 x 60, too short for 72, so 2/8 gives 160 x 120. For 1000 x 100, 100n/8 >= 72
// needs n = 6, which gives 750 x 75. A picture already smaller than the cover stays at full size.
TEST_P(Covering, DecodesAtTheSmallestScaleThatCovers)
{
    const CoverCase &c = GetParam();
    const QByteArray bytes = jpeg(PictureFixtures::halves(c.picture.width(), c.picture.height()));
    const QImage thumbnail = JpegDecoder::decodeCovering(bytes, c.cover);
    EXPECT_EQ(thumbnail.size(), c.expected);
    // Column 1 lies in the red half at every scale.
    EXPECT_TRUE(near(thumbnail.pixel(1, thumbnail.height() / 2), qRgb(255, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(Table, Covering,
                         testing::Values(CoverCase{"OneEighthCovers", {640, 640}, {60, 72}, {80, 80}},
                                         CoverCase{"TwoEighthsNeeded", {640, 480}, {60, 72}, {160, 120}},
                                         CoverCase{"SixEighthsForAWideStrip", {1000, 100}, {60, 72}, {750, 75}},
                                         CoverCase{"SmallPictureAtFullSize", {50, 50}, {60, 72}, {50, 50}}),
                         [](const testing::TestParamInfo<CoverCase> &info) { return std::string(info.param.name); });

TEST(JpegDecoder, DamagedStreamsGiveLibjpegsCode)
{
    const QByteArray whole = jpeg(PictureFixtures::halves(64, 64));
    // Half a stream runs out of data, which libjpeg reports as a warning; the decoder refuses the
    // file with that warning's code.
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode(whole.left(whole.size() / 2)); }),
              "JPEG error #" + std::to_string(JWRN_JPEG_EOF));
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode(QByteArray()); }), "JPEG error #" + std::to_string(JERR_INPUT_EMPTY));
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode("GIF89a, not a JPEG"); }),
              "JPEG error #" + std::to_string(JERR_NO_SOI));
    // Thumbnails are refused the same way.
    EXPECT_EQ(messageOf([&] {
                  JpegDecoder::decodeCovering(whole.left(whole.size() / 2), {60, 72});
              }),
              "JPEG error #" + std::to_string(JWRN_JPEG_EOF));
}

TEST(JpegDecoder, OversizedHeaderIsRefusedBeforeAnyPixels)
{
    // 60000 x 60000 is refused from the header alone with the shared too-large message, by both
    // entry points.
    const QByteArray huge = claimingSize(jpeg(PictureFixtures::halves(16, 16)), 60000, 60000);
    const std::string tooLarge = PictureFile::tooLargeMessage(60000, 60000).toStdString();
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode(huge); }), tooLarge);
    EXPECT_EQ(messageOf([&] { JpegDecoder::decodeCovering(huge, {60, 72}); }), tooLarge);
    // At the limit the header passes; a file far too short for that many blocks is then
    // refused as cut short, before anything is allocated for them.
    const QByteArray large = claimingSize(jpeg(PictureFixtures::halves(16, 16)), 12000, 10000);
    EXPECT_EQ(messageOf([&] {
                  JpegDecoder::decodeCovering(large, {60, 72});
              }),
              "JPEG error #" + std::to_string(JWRN_JPEG_EOF));
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode(large); }), "JPEG error #" + std::to_string(JWRN_JPEG_EOF));
}

// Wherever the stream is cut, with or without an end marker after the cut, the picture is
// refused: libjpeg's grey padding never passes for pixels.
TEST(JpegDecoder, EveryCutIsRefusedWithOrWithoutEndMarker)
{
    const QByteArray baseline = jpeg(PictureFixtures::halves(48, 48));
    const QByteArray progressive = HostileFiles::progressiveJpeg(48, 48, 10);
    for (const QByteArray &whole : {baseline, progressive}) {
        const qsizetype firstScan = whole.indexOf(QByteArray("\xff\xda", 2));
        ASSERT_GT(firstScan, 0);
        // Cuts start 16 bytes into the first scan header (FF DA) and step 5 bytes at a time. They
        // stop before the final two bytes, the end marker, so every cut leaves the stream
        // incomplete.
        for (qsizetype cut = firstScan + 16; cut < whole.size() - 2; cut += 5) {
            const QByteArray cutShort = whole.left(cut);
            // Appending the end marker FF D9 makes the cut stream look complete.
            const QByteArray withEnd = cutShort + QByteArray("\xff\xd9", 2);
            for (const QByteArray &bytes : {cutShort, withEnd}) {
                const std::string photo = messageOf([&] { JpegDecoder::decode(bytes); });
                const std::string thumbnail = messageOf([&] { JpegDecoder::decodeCovering(bytes, {60, 72}); });
                // rfind at position 0 checks that the message starts with libjpeg's prefix; the
                // thumbnail path must then fail with exactly the same text.
                EXPECT_EQ(photo.rfind("JPEG error #", 0), 0u) << "cut at " << cut << " of " << whole.size();
                EXPECT_EQ(thumbnail, photo) << "cut at " << cut;
            }
        }
    }
}

TEST(JpegDecoder, ProgressiveFilesLoadUnlessTheyHoldTooManyScans)
{
    // Ten scans form a short, valid progression and decode to the full picture.
    const QImage progressive = JpegDecoder::decode(HostileFiles::progressiveJpeg(64, 32, 10));
    EXPECT_EQ(progressive.size(), QSize(64, 32));
    EXPECT_TRUE(near(progressive.pixel(4, 16), qRgb(220, 90, 30))) << std::hex << progressive.pixel(4, 16);
    EXPECT_TRUE(near(progressive.pixel(60, 16), qRgb(30, 90, 220))) << std::hex << progressive.pixel(60, 16);

    // A valid progression, but one scan for every coefficient: each scan is a pass over the
    // whole picture, so past the limit the file is refused before the passes add up.
    const QByteArray manyScans = HostileFiles::progressiveJpeg(64, 32, 190);
    // Past the scan limit, both entry points refuse the file with libjpeg's bad-progression code.
    const std::string tooManyScans = "JPEG error #" + std::to_string(JERR_BAD_PROGRESSION);
    EXPECT_EQ(messageOf([&] { JpegDecoder::decode(manyScans); }), tooManyScans);
    EXPECT_EQ(messageOf([&] { JpegDecoder::decodeCovering(manyScans, {60, 72}); }), tooManyScans);
}

TEST(JpegDecoder, FileErrorsNameTheFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.jpg"));
    // A missing file is named in the message together with the system's reason, for both the full
    // decode and the thumbnail.
    EXPECT_EQ(messageOf([&] { JpegDecoder::decodeFile(missing); }),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing).toStdString());
    EXPECT_EQ(messageOf([&] {
                  JpegDecoder::decodeFileCovering(missing, {60, 72});
              }),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing).toStdString());
}

} // namespace
