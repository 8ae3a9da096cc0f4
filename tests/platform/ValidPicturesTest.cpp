// Every valid picture within the size limit opens, whatever its format, colour type, bit
// depth or the length of one side; one above the limit is refused in the program's words.
#include "tests/platform/ValidPictures.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdlib>
#include <zlib.h>

#include <string>

namespace {

using ValidPictures::Colours;

// One table row: name becomes the test's name, and extension is both the file suffix and the
// format passed to write.
struct ValidCase
{
    const char *name;
    const char *extension;
    Colours colours;
    int depth;
    int width;
    int height;
    // Makes gtest print the case's name instead of the struct's raw bytes.
    friend void PrintTo(const ValidCase &c, std::ostream *os) { *os << c.name; }
};

class ValidPicture : public testing::TestWithParam<ValidCase>
{};

TEST_P(ValidPicture, OpensWithItsSizeAndColours)
{
    const ValidCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(c.extension));
    // Each picture is written fresh into a temporary folder that goes away with dir.
    ASSERT_TRUE(ValidPictures::write(path, c.extension, c.colours, c.depth, c.width, c.height));
    QImage loaded;
    // The test takes an empty text from errorOf as a load without error.
    const QString error = errorOf([&] { loaded = PictureLoader::loadFile(path); });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(loaded.size(), QSize(c.width, c.height));
    // JPEG is lossy; every other format gives back the colours written.
    const int tolerance = QByteArrayView(c.extension) == "jpg" ? 6 : 0;
    // Compares red, green and blue only, each within the tolerance; alpha is not checked.
    const auto near = [tolerance](QRgb got, QRgb expected) {
        return std::abs(qRed(got) - qRed(expected)) <= tolerance &&
               std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
               std::abs(qBlue(got) - qBlue(expected)) <= tolerance;
    };
    const QPoint last(c.width - 1, c.height - 1);
    // The points sit 8 columns clear of the seam between the halves. For a width of 17, width / 2
    // is 8, so they fall on columns 0 and 16, the outermost ones.
    for (const QPoint at : {QPoint(0, 0), QPoint(c.width / 2 - 8, last.y())})
        EXPECT_TRUE(near(loaded.pixel(at), ValidPictures::leftColour(c.colours)))
            << "at " << at.x() << ", " << at.y() << std::hex << ": " << loaded.pixel(at);
    // The right-half points mirror the left ones: the top row just past the seam and the
    // bottom-right corner.
    for (const QPoint at : {QPoint(c.width / 2 + 8, 0), last})
        EXPECT_TRUE(near(loaded.pixel(at), ValidPictures::rightColour(c.colours)))
            << "at " << at.x() << ", " << at.y() << std::hex << ": " << loaded.pixel(at);

    // The open dialog's preview: the same picture, small.
    QImage preview;
    const QString previewError = errorOf([&] { preview = PictureLoader::loadPreview(path, QSize(160, 160)); });
    ASSERT_TRUE(previewError.isEmpty()) << previewError.toStdString();
    // The preview must fit within 160 x 160, whichever side is the long one.
    EXPECT_TRUE(preview.width() <= 160 && preview.height() <= 160) << preview.width() << " x " << preview.height();
    if (preview.width() >= 8) { // a tower's preview is a line, both halves blended
        EXPECT_TRUE(near(preview.pixel(0, 0), ValidPictures::leftColour(c.colours)));
        EXPECT_TRUE(
            near(preview.pixel(preview.width() - 1, preview.height() - 1), ValidPictures::rightColour(c.colours)));
    }
}

// Sides beyond 16384 (once the picture library's own side limit): panoramas and towers.
constexpr int Long = 20000;
// 20000 x 17 = 340000 pixels, far below the pixel limit, so only the length of a side is put to
// the test.
constexpr int Short = 17;

// The last argument names each instance after its case, so case names must stay unique and usable
// as test names.
INSTANTIATE_TEST_SUITE_P(Table, ValidPicture,
                         testing::Values(ValidCase{"png_grey_8", "png", Colours::Grey, 8, Long, Short},
                                         ValidCase{"png_grey_16", "png", Colours::Grey, 16, Long, Short},
                                         ValidCase{"png_grey_alpha_8", "png", Colours::GreyAlpha, 8, Short, Long},
                                         ValidCase{"png_grey_alpha_16", "png", Colours::GreyAlpha, 16, Long, Short},
                                         ValidCase{"png_palette_8", "png", Colours::Palette, 8, Long, Short},
                                         ValidCase{"png_palette_alpha_8", "png", Colours::PaletteAlpha, 8, Long, Short},
                                         ValidCase{"png_rgb_8", "png", Colours::Rgb, 8, Short, Long},
                                         ValidCase{"png_rgb_16", "png", Colours::Rgb, 16, Long, Short},
                                         ValidCase{"png_rgba_8", "png", Colours::Rgba, 8, Long, Short},
                                         ValidCase{"png_rgba_16", "png", Colours::Rgba, 16, Long, Short},
                                         ValidCase{"tiff_grey_8", "tif", Colours::Grey, 8, Long, Short},
                                         ValidCase{"tiff_grey_16", "tif", Colours::Grey, 16, Short, Long},
                                         ValidCase{"tiff_grey_alpha_8", "tif", Colours::GreyAlpha, 8, Long, Short},
                                         ValidCase{"tiff_grey_alpha_16", "tif", Colours::GreyAlpha, 16, Long, Short},
                                         ValidCase{"tiff_palette_8", "tif", Colours::Palette, 8, Long, Short},
                                         ValidCase{"tiff_rgb_8", "tif", Colours::Rgb, 8, Long, Short},
                                         ValidCase{"tiff_rgb_16", "tif", Colours::Rgb, 16, Long, Short},
                                         ValidCase{"tiff_rgba_8", "tif", Colours::Rgba, 8, Short, Long},
                                         ValidCase{"tiff_rgba_16", "tif", Colours::Rgba, 16, Long, Short},
                                         ValidCase{"tiff_one_row", "tif", Colours::Rgb, 8, 16000, 1},
                                         ValidCase{"bmp_palette_8", "bmp", Colours::Palette, 8, Long, Short},
                                         ValidCase{"bmp_grey_8", "bmp", Colours::Grey, 8, Short, Long},
                                         ValidCase{"bmp_rgb_24", "bmp", Colours::Rgb, 8, Long, Short},
                                         ValidCase{"bmp_rgba_32", "bmp", Colours::Rgba, 8, Long, Short},
                                         ValidCase{"gif_palette", "gif", Colours::Palette, 8, Long, Short},
                                         ValidCase{"gif_grey", "gif", Colours::Grey, 8, Short, Long},
                                         ValidCase{"gif_palette_alpha", "gif", Colours::PaletteAlpha, 8, Long, Short},
                                         ValidCase{"jpeg_rgb", "jpg", Colours::Rgb, 8, Long, Short},
                                         ValidCase{"jpeg_grey", "jpg", Colours::Grey, 8, Short, Long}),
                         [](const testing::TestParamInfo<ValidCase> &info) { return std::string(info.param.name); });

// A header one row above the limit: the program's own words, the picture's size in them.
TEST(ValidPictureLimit, OneRowAboveTheLimitIsRefusedInCzechWithItsSize)
{
    // 12000 x 10001 = 120012000 pixels, one row of 12000 above 12000 x 10000, which is exactly 120
    // million.
    QTemporaryDir dir;
    const QString message = QStringLiteral("Obrázek je příliš velký: 12000 x 10001 pixelů (otevře se nejvýše 120 "
                                           "milionů pixelů).");
    const QString pgm = dir.filePath(QStringLiteral("velky.pgm"));
    QFile file(pgm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A binary greymap header backed by only 64 KiB of data, far short of the size it claims, so
    // the refusal has to come from the header.
    file.write("P5\n12000 10001\n255\n");
    file.write(QByteArray(1 << 16, '\x80'));
    file.close();
    EXPECT_EQ(errorOf([&] { PictureLoader::loadFile(pgm); }), message);
    // A small picture whose header claims the size: refused before its data is looked at.
    const QString small = dir.filePath(QStringLiteral("maly"));
    for (const char *format : {"png", "gif"}) {
        // A small 16 x 16 palette picture is written, then its header is patched to the large
        // size.
        ASSERT_TRUE(ValidPictures::write(small, format, Colours::Palette, 8, 16, 16));
        QFile written(small);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        QByteArray bytes = written.readAll();
        if (QByteArrayView(format) == "png") {
            // After the 8-byte signature and the IHDR chunk's length and type, width sits at 16
            // and height at 20.
            qToBigEndian<quint32>(12000, bytes.data() + 16);
            qToBigEndian<quint32>(10001, bytes.data() + 20);
            // The chunk CRC covers the type and the 13 data bytes (17 bytes from offset 12) and
            // lies right after them at 29, so the patched chunk stays consistent.
            const auto crc = quint32(::crc32(0, reinterpret_cast<const Bytef *>(bytes.constData() + 12), 17));
            qToBigEndian<quint32>(crc, bytes.data() + 29);
        } else {
            // The screen, and the picture on it (after the header and a table of two colours).
            for (const int at : {6, 19 + 5}) {
                qToLittleEndian<quint16>(12000, bytes.data() + at);
                qToLittleEndian<quint16>(10001, bytes.data() + at + 2);
            }
        }
        const QString path = dir.filePath(QStringLiteral("velky.") + QLatin1String(format));
        QFile patched(path);
        ASSERT_TRUE(patched.open(QIODevice::WriteOnly));
        patched.write(bytes);
        patched.close();
        // The format is added to the message so a failure says which file was refused wrongly.
        EXPECT_EQ(errorOf([&] { PictureLoader::loadFile(path); }), message) << format;
    }
}

} // namespace
