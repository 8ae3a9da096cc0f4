/*
 * Checks that AlbumFile::encode and AlbumFile::decode keep albums of snapshots intact, and that
 * the bytes are an ordinary TIFF that other software reads and writes. Test pages come from coded
 * pictures: each pixel tells its page and position, so a swapped, shifted or missing page shows in
 * a pixel comparison. Foreign files are built here with Magick++ and with libtiff directly,
 * including a JPEG-compressed strip, and also read back with Magick++. The refusal cases need
 * decode's error to start with a prefix naming the file and to contain a reason.
 */
#include "album/AlbumFile.h"
#include "tests/support/ErrorText.h"
#include "tests/support/ImageCompare.h"

#include <Magick++.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <tiffio.h>

namespace {

// A snapshot whose every pixel tells its page and position.
QImage codedSnapshot(int page)
{
    QImage image(229, 312, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y & 0xff, page * 16 + (y >> 8)));
    return image;
}

QList<QImage> codedAlbum(int count)
{
    // Pages are numbered from 0, so the coded blue channel tells the pages apart.
    QList<QImage> album;
    for (int page = 0; page < count; ++page)
        album.append(codedSnapshot(page));
    return album;
}

// count is the number of pages encoded; cursor is the index that decode must give back.
struct RoundTrip
{
    int count;
    int cursor;
};

class AlbumFileRoundTrip : public testing::TestWithParam<RoundTrip>
{};

TEST_P(AlbumFileRoundTrip, GivesBackEverySnapshotAndTheCursor)
{
    const QList<QImage> album = codedAlbum(GetParam().count);
    const QByteArray file = AlbumFile::encode(album, GetParam().cursor);
    const AlbumFile::Contents contents = AlbumFile::decode(file, QStringLiteral("klient.tif"));

    // ASSERT so that a short result stops the test before at() reads past its end.
    ASSERT_EQ(contents.snapshots.size(), album.size());
    EXPECT_EQ(contents.cursor, GetParam().cursor);
    for (int page = 0; page < album.size(); ++page) {
        EXPECT_EQ(contents.snapshots.at(page).format(), QImage::Format_RGB888);
        const QString difference = compareImages(contents.snapshots.at(page), album.at(page));
        EXPECT_TRUE(difference.isEmpty()) << "page " << page << ": " << difference.toStdString();
    }
}

// Cases: a single page, and nine pages with the cursor on the first, middle and last page.
INSTANTIATE_TEST_SUITE_P(Counts, AlbumFileRoundTrip,
                         testing::Values(RoundTrip{1, 0}, RoundTrip{9, 0}, RoundTrip{9, 4}, RoundTrip{9, 8}));

TEST(AlbumFile, AnotherReaderSeesAMultiPageTiffOfSnapshots)
{
    const QByteArray file = AlbumFile::encode(codedAlbum(9), 3);
    // ImageMagick parses the bytes on its own, without AlbumFile.
    Magick::Blob blob(file.constData(), size_t(file.size()));
    std::vector<Magick::Image> pages;
    Magick::readImages(&pages, blob);
    ASSERT_EQ(pages.size(), 9u);
    for (const Magick::Image &page : pages) {
        EXPECT_EQ(page.magick(), "TIFF");
        EXPECT_EQ(page.columns(), 229u);
        EXPECT_EQ(page.rows(), 312u);
        EXPECT_EQ(page.depth(), 8u);
    }
    // Lossless: a pixel read by the other reader is the one written.
    const Magick::ColorRGB corner = pages.at(5).pixelColor(228, 300);
    EXPECT_EQ(qRound(corner.red() * 255), 228);
    EXPECT_EQ(qRound(corner.green() * 255), 300 & 0xff);
    // 5 * 16 + (300 >> 8) = 81.
    EXPECT_EQ(qRound(corner.blue() * 255), 5 * 16 + 1);
}

// A TIFF written by another program, page by page.
QByteArray tiffFrom(const std::vector<Magick::Image> &pages)
{
    Magick::Blob blob;
    // A copy, because magick("TIFF") changes each image's output format. With adjoin set to true,
    // writeImages puts all pages into one multi-page file.
    std::vector<Magick::Image> copy = pages;
    for (Magick::Image &page : copy)
        page.magick("TIFF");
    Magick::writeImages(copy.begin(), copy.end(), &blob, true);
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

Magick::Image magickPage(int width, int height)
{
    // An 8-bit true-colour page that passes decode's checks unless a caller changes it; the orange
    // reads back as (255, 165, 0).
    Magick::Image page(Magick::Geometry(size_t(width), size_t(height)), Magick::Color("orange"));
    page.type(Magick::TrueColorType);
    page.depth(8);
    return page;
}

QByteArray jpegBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Genuine JPEG data, not a TIFF; JpegRenamed expects decode to call it damaged.
    codedSnapshot(0).save(&buffer, "JPG");
    return bytes;
}

// One 229 x 312 RGB page compressed as JPEG, as another program may write it; `damage`
// overwrites bytes in the middle of its compressed data.
QByteArray jpegPagedAlbum(bool damage)
{
    // libtiff writes through a path, so the file goes into a temporary folder that is removed on
    // return.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("jpeg.tif")));
    TIFF *tiff = TIFFOpen(path.constData(), "w");
    if (!tiff)
        return {};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(229));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(312));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
    // One strip holds all 312 rows, so the damage below lands in that strip's compressed data.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(312));
    const QImage picture = codedSnapshot(0);
    for (int y = 0; y < 312; ++y)
        TIFFWriteScanline(tiff, const_cast<uchar *>(picture.constScanLine(y)), uint32_t(y), 0);
    TIFFClose(tiff);
    QFile file(dir.filePath(QStringLiteral("jpeg.tif")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (damage) {
        // The strip follows the 8-byte header; its middle is entropy-coded data.
        const qsizetype middle = 8 + (bytes.size() - 8) / 3;
        for (qsizetype i = middle; i < middle + 64; ++i)
            bytes[i] = char(0x5a ^ i);
    }
    return bytes;
}

TEST(AlbumFile, JpegPageOfAnotherProgramOpensWhole)
{
    const AlbumFile::Contents contents = AlbumFile::decode(jpegPagedAlbum(false), QStringLiteral("x.tif"));
    ASSERT_EQ(contents.snapshots.size(), 1);
    // Lossy: near the colour written.
    const QRgb pixel = contents.snapshots.at(0).pixel(200, 100);
    // JPEG is lossy, so each channel only has to be within 12 of the coded x and y.
    EXPECT_NEAR(qRed(pixel), 200, 12);
    EXPECT_NEAR(qGreen(pixel), 100, 12);
}

// description becomes the test name; reason must appear somewhere in decode's message.
struct Refusal
{
    const char *description;
    QByteArray file;
    const char *reason;
};

class AlbumFileRefusal : public testing::TestWithParam<Refusal>
{};

TEST_P(AlbumFileRefusal, NamesTheFileAndWhatIsWrong)
{
    const QString error = errorOf([] { AlbumFile::decode(GetParam().file, QStringLiteral("/salon/klient.tif")); });
    // The message has to name the full path passed to decode.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Album \"/salon/klient.tif\" nelze otevřít: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
}

std::vector<Refusal> refusals()
{
    // Magick++ is initialised here, before any image below is made.
    Magick::InitializeMagick(nullptr);
    const QByteArray nine = AlbumFile::encode(codedAlbum(9), 0);
    std::vector<Magick::Image> ten(10, magickPage(229, 312));
    // The second page is one column wider, so the message must name page 2 and its 230 x 312 size.
    std::vector<Magick::Image> wide{magickPage(229, 312), magickPage(230, 312)};
    Magick::Image grey = magickPage(229, 312);
    grey.type(Magick::GrayscaleType);
    return {
        {"TenPages", tiffFrom(ten), "více než 9 stran"},
        {"PageOfAnotherSize", tiffFrom(wide), "strana 2 má rozměr 230 x 312"},
        {"GreyPage", tiffFrom({grey}), "strana 1 není 24bitový"},
        {"Truncated", nine.left(nine.size() / 2), "poškozený"},
        {"JpegRenamed", jpegBytes(), "poškozený"},
        {"Empty", QByteArray(), "prázdný"},
        {"JpegPageWithCorruptData", jpegPagedAlbum(true), "poškozený"},
    };
}

INSTANTIATE_TEST_SUITE_P(Files, AlbumFileRefusal, testing::ValuesIn(refusals()),
                         [](const testing::TestParamInfo<Refusal> &info) {
                             return std::string(info.param.description);
                         });

// Two pages written by ImageMagick open with the cursor on the last one, index 1.
TEST(AlbumFile, PagesOfAnotherProgramOpenWithTheLastShown)
{
    const AlbumFile::Contents contents =
        AlbumFile::decode(tiffFrom({magickPage(229, 312), magickPage(229, 312)}), QStringLiteral("x.tif"));
    EXPECT_EQ(contents.snapshots.size(), 2);
    EXPECT_EQ(contents.cursor, 1);
    EXPECT_EQ(contents.snapshots.at(1).pixel(0, 0), qRgb(255, 165, 0));
}

} // namespace
