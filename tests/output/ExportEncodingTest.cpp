// The export encodings: the JPEG stream libjpeg makes of a snapshot, the 24-bit BMP file,
// and the file write that replaces a target only when it is complete.
#include "output/BmpWriter.h"
#include "output/JpegFromPicture.h"
#include "platform/PlatformError.h"
#include "platform/SafeFile.h"
#include "tests/support/ErrorText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// A snapshot-like picture: smooth shading with hard-edged blocks of colour.
QImage snapshotLike()
{
    // The 229 by 312 size must match the fixed pixel buffer decodeJpeg allocates and the
    // dimensions the JPEG tests check, so changing it here means changing them too.
    QImage image(229, 312, QImage::Format_RGB888);
    // Red runs from 40 to 219 across the picture, green from 60 to 209 down it, and blue adds a
    // 64-step diagonal ripple from 120 to 183, so every channel varies smoothly.
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x)
            image.setPixel(x, y, qRgb(40 + x * 180 / 229, 60 + y * 150 / 312, 120 + ((x + y) % 64)));
    // Two flat 80 by 80 blocks give hard edges, and the worst-pixel bound in the quality test has
    // to allow for them.
    for (int y = 40; y < 120; ++y)
        for (int x = 30; x < 110; ++x)
            image.setPixel(x, y, qRgb(90, 50, 20));
    for (int y = 200; y < 280; ++y)
        for (int x = 140; x < 220; ++x)
            image.setPixel(x, y, qRgb(230, 230, 230));
    return image;
}

// What libjpeg reads back from a stream: header facts, quantisation tables and pixels.
struct Decoded
{
    // ok stays false until decodeInto succeeds, but the header fields may already be filled when
    // it fails, because the header is read before the buffer size is checked.
    bool ok = false;
    bool jfif = false;
    bool progressive = false;
    int width = 0, height = 0, components = 0;
    // Horizontal then vertical sampling factor, kept for the first three components only.
    int sampling[3][2] = {};
    // Tables 0 and 1; a table the stream does not define stays all zeros.
    unsigned short quant[2][64] = {};
    QImage pixels;
};

// pub must stay the first member: readErrorExit casts the cinfo->err pointer libjpeg hands back to
// the whole ReadError to reach jump.
struct ReadError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to the setjmp in
// decodeInto; it never returns to libjpeg.
void readErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ReadError *>(cinfo->err)->jump, 1);
}

bool decodeInto(const QByteArray &stream, Decoded &out, unsigned char *pixels, int capacity)
{
    jpeg_decompress_struct cinfo;
    ReadError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = readErrorExit;
    // setjmp returns 0 on the first pass. A nonzero return means a libjpeg error jumped here, so
    // the half-built decompressor is destroyed and the stream is reported as unreadable.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(stream.constData()),
                 static_cast<unsigned long>(stream.size()));
    // TRUE requires an image, so a stream holding only tables is treated as an error.
    jpeg_read_header(&cinfo, TRUE);
    out.jfif = cinfo.saw_JFIF_marker;
    out.progressive = cinfo.progressive_mode;
    out.width = static_cast<int>(cinfo.image_width);
    out.height = static_cast<int>(cinfo.image_height);
    out.components = cinfo.num_components;
    // The bound on num_components keeps a one-component greyscale stream from reading comp_info
    // entries it does not have.
    for (int c = 0; c < 3 && c < cinfo.num_components; ++c) {
        out.sampling[c][0] = cinfo.comp_info[c].h_samp_factor;
        out.sampling[c][1] = cinfo.comp_info[c].v_samp_factor;
    }
    for (int t = 0; t < 2; ++t)
        if (cinfo.quant_tbl_ptrs[t] != nullptr)
            for (int k = 0; k < 64; ++k)
                out.quant[t][k] = cinfo.quant_tbl_ptrs[t]->quantval[k];
    // Asks for RGB output whatever the stream's colour space is, so each output row is exactly
    // width * 3 bytes.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The product is computed in long so a large header cannot overflow int. For 229 by 312 the
    // need is 229 * 312 * 3 = 214344 bytes, exactly the capacity decodeJpeg passes.
    if (static_cast<long>(cinfo.output_width) * cinfo.output_height * 3 > capacity) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // One scanline per call; output_scanline advances each time, so row n lands n * width * 3
    // bytes into the buffer.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<long>(cinfo.output_scanline) * cinfo.output_width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

Decoded decodeJpeg(const QByteArray &stream)
{
    Decoded out;
    // The buffer fits the snapshot size only, so a larger decoded picture fails the capacity check
    // and comes back with ok false.
    QByteArray pixels(229 * 312 * 3, '\0');
    out.ok = decodeInto(stream, out, reinterpret_cast<unsigned char *>(pixels.data()), 229 * 312 * 3);
    // copy() gives the QImage its own pixels, because the QImage constructor used here only wraps
    // the local buffer, which is freed on return.
    if (out.ok)
        out.pixels = QImage(reinterpret_cast<const uchar *>(pixels.constData()), out.width, out.height, out.width * 3,
                            QImage::Format_RGB888)
                         .copy();
    return out;
}

// The tables libjpeg itself makes for a quality, in natural order like the decoder's.
void libjpegTables(int quality, unsigned short (&quant)[2][64])
{
    // A compressor is built only to read the tables that jpeg_set_quality scales; nothing is
    // encoded.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible tables, with every entry clamped to 1..255 as an 8-bit table
    // needs.
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 64; ++k)
            quant[t][k] = cinfo.quant_tbl_ptrs[t]->quantval[k];
    jpeg_destroy_compress(&cinfo);
}

TEST(ExportJpeg, SnapshotIsABaselineJfifStreamOfQuality80)
{
    const QImage snapshot = snapshotLike();
    const QByteArray stream = JpegFromPicture(snapshot, 80)->encoded();

    ASSERT_GE(stream.size(), 4);
    // FF D8 is the start-of-image marker and FF D9 the end-of-image marker; checking the last two
    // bytes rules out trailing data.
    EXPECT_EQ(static_cast<uchar>(stream[0]), 0xff);
    EXPECT_EQ(static_cast<uchar>(stream[1]), 0xd8);
    EXPECT_EQ(static_cast<uchar>(stream[stream.size() - 2]), 0xff) << "nothing after the end marker";
    EXPECT_EQ(static_cast<uchar>(stream[stream.size() - 1]), 0xd9);
    EXPECT_TRUE(stream.contains(QByteArray("\xff\xc0", 2))) << "baseline frame header SOF0";

    const Decoded decoded = decodeJpeg(stream);
    ASSERT_TRUE(decoded.ok);
    EXPECT_TRUE(decoded.jfif);
    EXPECT_FALSE(decoded.progressive);
    EXPECT_EQ(decoded.width, 229);
    EXPECT_EQ(decoded.height, 312);
    EXPECT_EQ(decoded.components, 3);
    // The luminance component is sampled 2 by 2 and both chroma components 1 by 1, which is 4:2:0
    // subsampling.
    EXPECT_EQ(decoded.sampling[0][0], 2);
    EXPECT_EQ(decoded.sampling[0][1], 2);
    EXPECT_EQ(decoded.sampling[1][0], 1);
    EXPECT_EQ(decoded.sampling[1][1], 1);
    EXPECT_EQ(decoded.sampling[2][0], 1);
    EXPECT_EQ(decoded.sampling[2][1], 1);

    unsigned short expected[2][64];
    libjpegTables(80, expected);
    for (int t = 0; t < 2; ++t)
        for (int k = 0; k < 64; ++k)
            EXPECT_EQ(decoded.quant[t][k], expected[t][k]) << "table " << t << " entry " << k;
    // The standard tables at 40 %: luminance 16 -> 6, chrominance 17 -> 7.
    EXPECT_EQ(decoded.quant[0][0], 6);
    EXPECT_EQ(decoded.quant[1][0], 7);

    // Within JPEG's usual error at this quality.
    double sumSquares = 0;
    // worst is the largest absolute difference found in any single channel of any pixel.
    int worst = 0;
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x) {
            const QRgb a = snapshot.pixel(x, y);
            const QRgb b = decoded.pixels.pixel(x, y);
            for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
                sumSquares += d * d;
                worst = std::max(worst, std::abs(d));
            }
        }
    // PSNR is 10 log10(255² / MSE), with the mean taken over all 229 * 312 * 3 samples; above 34
    // dB means an MSE below about 25.9.
    const double psnr = 10 * std::log10(255.0 * 255.0 / (sumSquares / (229.0 * 312 * 3)));
    EXPECT_GT(psnr, 34.0);
    EXPECT_LT(worst, 80);
}

TEST(ExportJpeg, PictureIsCopiedWhenMadeAndEncodedTheSameForAnyPixelFormat)
{
    QImage bitmap = snapshotLike();
    const std::unique_ptr<JpegPicture> picture = JpegFromPicture(bitmap, 80);
    const QByteArray before = picture->encoded();
    // Blackening the source after the picture was made must not change what encoded() returns.
    bitmap.fill(Qt::black);
    EXPECT_EQ(picture->encoded(), before) << "later changes to the bitmap do not reach the picture";
    // RGB32 input must give byte-identical output, so the input format cannot affect the stream;
    // quality 50 must differ, so the quality argument is really used.
    EXPECT_EQ(encodeJpeg(snapshotLike().convertToFormat(QImage::Format_RGB32), 80), before);
    EXPECT_NE(encodeJpeg(snapshotLike(), 50), before);
}

TEST(ExportJpeg, LibjpegFailuresBecomeErrorsInsteadOfEndingTheProcess)
{
    // An empty picture and one wider than JPEG allows are refused by libjpeg itself.
    for (const QSize size : {QSize(0, 0), QSize(65501, 1)}) {
        // A 0 by 0 image is null, so fill is skipped. A width of 65501 is above libjpeg's
        // 65500-pixel limit per side.
        QImage image(size, QImage::Format_RGB888);
        if (!image.isNull())
            image.fill(Qt::red);
        const QString error = errorOf([&] { encodeJpeg(image, 80); });
        // The text is "JPEG error #" followed by libjpeg's message code; mid(12) skips exactly
        // those 12 characters, so a positive number must follow.
        EXPECT_TRUE(error.startsWith(QStringLiteral("JPEG error #"))) << error.toStdString();
        EXPECT_GT(error.mid(12).toInt(), 0) << error.toStdString();
    }
}

// fileSize is the whole expected file: 54 header bytes plus height rows of width * 3 bytes, each
// padded up to a multiple of 4.
struct BmpCase
{
    const char *name;
    QSize size;
    int fileSize;
};

// gtest prints a failing parameter with this function, so it shows the case name rather than raw
// bytes.
void PrintTo(const BmpCase &row, std::ostream *out)
{
    *out << row.name;
}

class ExportBmp : public testing::TestWithParam<BmpCase>
{};

TEST_P(ExportBmp, IsA24BitBottomUpWindowsBitmapWithPaddedRows)
{
    const BmpCase &row = GetParam();
    QImage image(row.size, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, 0x40 | (y >> 8)));
    const QByteArray bmp = encodeBmp(image);

    ASSERT_EQ(bmp.size(), row.fileSize);
    const auto *b = reinterpret_cast<const uchar *>(bmp.constData());
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 2), quint32(row.fileSize));
    // 54 = 14-byte file header + 40-byte info header, so pixel data follows the headers directly.
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 10), 54u) << "no colour table";
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 14), 40u);
    EXPECT_EQ(qFromLittleEndian<qint32>(b + 18), row.size.width());
    EXPECT_EQ(qFromLittleEndian<qint32>(b + 22), row.size.height()) << "positive: bottom-up";
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 26), 1);
    // One plane at 24 bits per pixel.
    EXPECT_EQ(qFromLittleEndian<quint16>(b + 28), 24);
    EXPECT_EQ(qFromLittleEndian<quint32>(b + 30), 0u) << "uncompressed";
    // The first stored pixel is the bottom-left one, blue first.
    const QRgb bottomLeft = image.pixel(0, image.height() - 1);
    // Rows are stored bottom-up, so offset 54 holds the bottom-left pixel, in blue, green, red
    // order.
    EXPECT_EQ(b[54], qBlue(bottomLeft));
    EXPECT_EQ(b[55], qGreen(bottomLeft));
    EXPECT_EQ(b[56], qRed(bottomLeft));

    // Reading the file back with Qt's BMP reader checks every row and its padding, not only the
    // first pixel.
    const QImage readBack = QImage::fromData(bmp, "BMP");
    const QString difference = compareImages(readBack, image);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

// Worked sizes: 229 wide gives 687-byte rows padded to 688, and 688 * 312 + 54 = 214710; 1 by 1
// pads 3 bytes to 4, giving 58; 4 by 2 has 12-byte rows that need no padding, giving 24 + 54 = 78;
// 2 by 3 pads 6 bytes to 8.
INSTANTIATE_TEST_SUITE_P(Export, ExportBmp,
                         testing::Values(BmpCase{"Snapshot", {229, 312}, 214710}, BmpCase{"OnePixel", {1, 1}, 58},
                                         BmpCase{"RowsAlreadyAligned", {4, 2}, 78},
                                         BmpCase{"TwoBytesOfPadding", {2, 3}, 54 + 3 * 8}),
                         [](const testing::TestParamInfo<BmpCase> &info) { return std::string(info.param.name); });

TEST(SafeFileWrite, CreatesAndReplacesFilesWithExactlyTheBytesGiven)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("foto.jpg"));
    writeFileSafely(path, QByteArray("first"));
    EXPECT_EQ(readAll(path), QByteArray("first"));
    // Writing a longer and then a shorter content checks that each write replaces the file's whole
    // content.
    writeFileSafely(path, QByteArray("second, longer"));
    EXPECT_EQ(readAll(path), QByteArray("second, longer"));
    writeFileSafely(path, QByteArray("3"));
    EXPECT_EQ(readAll(path), QByteArray("3")) << "a shorter write leaves no tail";
    // Hidden files are listed too, so no temporary file may be left beside the target.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("foto.jpg")});
    // An export is an ordinary file of the user's, not a private one.
    EXPECT_TRUE(QFile(path).permissions().testFlag(QFileDevice::ReadGroup));
}

TEST(SafeFileWrite, FolderThatCannotTakeTheFileGivesTheErrorWithTheSystemsReason)
{
    TempFolder folder;
    // A plain file sits where the second path expects a folder.
    folder.writeFile(QStringLiteral("plain.txt"), "not a folder");
    const QString missing = folder.file(QStringLiteral("missing/foto.jpg"));
    const QString underFile = folder.file(QStringLiteral("plain.txt/foto.jpg"));

    EXPECT_EQ(errorOf([&] { writeFileSafely(missing, "x"); }),
              QStringLiteral("Cannot create file \"%1\". No such file or directory").arg(missing));
    EXPECT_EQ(errorOf([&] { writeFileSafely(underFile, "x"); }),
              QStringLiteral("Cannot create file \"%1\". Not a directory").arg(underFile));
    // Neither failed write may leave anything in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain.txt")});
}

TEST(SafeFileWrite, WriteThatFailsHalfwayKeepsTheOldFileAndLeavesNoPartialOne)
{
    TempFolder folder;
    const QString path = folder.writeFile(QStringLiteral("foto.bmp"), "the old picture");

    // A file-size limit makes the write fail after the first bytes, as a full disk would.
    QString error;
    {
        // The limit is scoped to this block so the checks below run without it; a 214710-byte BMP
        // cannot fit under 4096.
        const FileSizeLimit limit(4096);
        // If the limit cannot be set, the halfway failure cannot be produced, so the test stops
        // here.
        ASSERT_TRUE(limit.active());
        error = errorOf([&] { saveBmpFile(snapshotLike(), path); });
    }

    EXPECT_EQ(error,
              QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(EFBIG))));
    // The old content survives, and the listing below shows no partial file beside it.
    EXPECT_EQ(readAll(path), QByteArray("the old picture"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("foto.bmp")});
}

} // namespace
