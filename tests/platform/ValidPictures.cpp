/*
 * Writes test pictures made of two flat vertical halves in PNG, TIFF, BMP, GIF or JPEG. PNG, TIFF
 * and JPEG go through libpng, libtiff and libjpeg, while BMP and GIF bytes are built by hand.
 * write picks the writer by the format string. Each writer builds a single row, with row or its
 * own loop, and writes that same row height times, so memory stays at one row whatever the height.
 * leftColour and rightColour give the two colours that every writer and the tests share, and
 * palette kinds store them as entries 0 and 1. Each writer returns false when its file cannot be
 * opened or a failed write is seen.
 */
#include "tests/platform/ValidPictures.h"

#include <QFile>
#include <QtEndian>

#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace ValidPictures {

namespace {

bool isGrey(Colours colours)
{
    return colours == Colours::Grey || colours == Colours::GreyAlpha;
}
bool hasAlpha(Colours colours)
{
    return colours == Colours::GreyAlpha || colours == Colours::PaletteAlpha || colours == Colours::Rgba;
}
bool isPalette(Colours colours)
{
    return colours == Colours::Palette || colours == Colours::PaletteAlpha;
}

// Lets File close the stream on every return path, including the early false returns after a
// failed write.
struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Opens for binary writing, with the path in the local 8-bit file encoding; a null File means the
// file could not be opened.
File openFile(const QString &path)
{
    return File(std::fopen(QFile::encodeName(path).constData(), "wb"));
}

// One row of samples: `channels` a pixel of `depth` bits, big-endian for 16 (PNG's order);
// palette kinds index 0 (left) and 1 (right).
std::vector<unsigned char> row(Colours colours, int channels, int depth, int width, bool bigEndian)
{
    // Samples are 1 or 2 bytes each; a row of 20000 RGBA pixels at 16 bits is 20000 x 4 x 2 =
    // 160000 bytes.
    const int bytes = depth / 8;
    std::vector<unsigned char> line(size_t(width) * size_t(channels) * size_t(bytes));
    for (int half = 0; half < 2; ++half) {
        const QRgb colour = half == 0 ? leftColour(colours) : rightColour(colours);
        // values holds one half's samples in channel order; the fourth, alpha, is always opaque.
        unsigned values[4] = {unsigned(qRed(colour)), unsigned(qGreen(colour)), unsigned(qBlue(colour)), 255};
        // Palette kinds put their index in the only channel. Grey kinds read channel 0 as grey
        // (red, which equals green and blue in the greys) and channel 1 as alpha.
        if (isPalette(colours))
            values[0] = unsigned(half);
        else if (isGrey(colours))
            values[1] = 255; // grey and its alpha
        // The left half takes the columns below width / 2, so for a width of 17 it has 8 columns
        // and the right half has 9.
        const int from = half == 0 ? 0 : width / 2;
        const int to = half == 0 ? width / 2 : width;
        for (int x = from; x < to; ++x) {
            for (int c = 0; c < channels; ++c) {
                unsigned char *at = line.data() + (size_t(x) * size_t(channels) + size_t(c)) * size_t(bytes);
                const unsigned value = values[c];
                if (bytes == 1) {
                    at[0] = static_cast<unsigned char>(value);
                } else {
                    // Multiplying by 257 maps 8 bits onto 16 exactly: 0x40 becomes 0x4040 and 255
                    // becomes 65535. Palette indices stay as they are.
                    const unsigned wide = isPalette(colours) ? value : value * 257;
                    // bigEndian puts the high byte first; otherwise the low byte comes first.
                    at[bigEndian ? 0 : 1] = static_cast<unsigned char>(wide >> 8);
                    at[bigEndian ? 1 : 0] = static_cast<unsigned char>(wide & 0xff);
                }
            }
        }
    }
    return line;
}

int channelsOf(Colours colours)
{
    if (isPalette(colours))
        return 1;
    // Rgba gives 3 + 1 = 4 channels, GreyAlpha 1 + 1 = 2 and Rgb 3.
    return (isGrey(colours) ? 1 : 3) + (hasAlpha(colours) ? 1 : 0);
}

bool writePng(const QString &path, Colours colours, int depth, int width, int height)
{
    File file = openFile(path);
    if (!file)
        return false;
    // No error callbacks are given, so libpng reports an error by jumping back to the setjmp
    // below, which frees its structures; the File still closes the stream.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    // The fastest deflate level keeps pictures 20000 pixels long quick to write.
    png_set_compression_level(png, 1);
    int type = PNG_COLOR_TYPE_RGB;
    switch (colours) {
    case Colours::Grey:
        type = PNG_COLOR_TYPE_GRAY;
        break;
    case Colours::GreyAlpha:
        type = PNG_COLOR_TYPE_GRAY_ALPHA;
        break;
    case Colours::Palette:
    case Colours::PaletteAlpha:
        type = PNG_COLOR_TYPE_PALETTE;
        break;
    case Colours::Rgb:
        break;
    case Colours::Rgba:
        type = PNG_COLOR_TYPE_RGB_ALPHA;
        break;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (isPalette(colours)) {
        // Two entries, one per half; row writes the indices 0 and 1 that point at them.
        png_color palette[2];
        for (int i = 0; i < 2; ++i) {
            const QRgb colour = i == 0 ? leftColour(colours) : rightColour(colours);
            palette[i] = {png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))};
        }
        png_set_PLTE(png, info, palette, 2);
        if (colours == Colours::PaletteAlpha) {
            // Both entries are fully opaque, so the file carries transparency while every pixel
            // stays opaque.
            png_byte alpha[2] = {255, 255};
            png_set_tRNS(png, info, alpha, 2, nullptr);
        }
    }
    png_write_info(png, info);
    // One row serves every line; PNG takes 16-bit samples high byte first, hence true.
    std::vector<unsigned char> line = row(colours, channelsOf(colours), depth, width, true);
    for (int y = 0; y < height; ++y)
        png_write_row(png, line.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writeTiff(const QString &path, Colours colours, int depth, int width, int height)
{
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    const int channels = channelsOf(colours);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(depth));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, uint16_t(channels));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    // Passing 0 lets libtiff choose the rows per strip from its default strip size.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    if (isPalette(colours)) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // A TIFF colour map has 2^depth entries per channel (256 at 8 bits) of 16-bit values; only
        // entries 0 and 1 are set and the rest stay 0.
        std::vector<uint16_t> map[3];
        for (auto &channel : map)
            channel.assign(size_t(1) << depth, 0);
        for (int i = 0; i < 2; ++i) {
            const QRgb colour = i == 0 ? leftColour(colours) : rightColour(colours);
            map[0][size_t(i)] = uint16_t(qRed(colour) * 257);
            map[1][size_t(i)] = uint16_t(qGreen(colour) * 257);
            map[2][size_t(i)] = uint16_t(qBlue(colour) * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map[0].data(), map[1].data(), map[2].data());
    } else {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, isGrey(colours) ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    }
    // Palette alpha writes no alpha samples here, so only grey-alpha and RGBA declare an extra
    // channel, as unassociated alpha.
    if (hasAlpha(colours) && !isPalette(colours)) {
        const uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, uint16_t(1), &extra);
    }
    // Samples go low byte first here, unlike the PNG writer.
    std::vector<unsigned char> line = row(colours, channels, depth, width, false);
    for (int y = 0; y < height; ++y) {
        // TIFFWriteScanline returns 1 on success; on failure the handle is closed before returning
        // false.
        if (TIFFWriteScanline(tiff, line.data(), uint32_t(y), 0) != 1) {
            TIFFClose(tiff);
            return false;
        }
    }
    TIFFClose(tiff);
    return true;
}

// Windows bitmap, bottom-up: 8-bit with a palette of the two colours (grey or not), 24-bit
// RGB or 32-bit with alpha (BITFIELDS, as writers of 32-bit bitmaps do).
bool writeBmp(const QString &path, Colours colours, int width, int height)
{
    File file = openFile(path);
    if (!file)
        return false;
    // Palette and grey kinds, with or without alpha, become 8-bit indexed, Rgba becomes 32-bit and
    // Rgb 24-bit.
    const int bits = isPalette(colours) || isGrey(colours) ? 8 : hasAlpha(colours) ? 32 : 24;
    // 32-bit bitmaps get the 108-byte header, which has room for channel masks; the others get the
    // 40-byte one.
    const int headerSize = bits == 32 ? 108 : 40;
    const int paletteBytes = bits == 8 ? 2 * 4 : 0;
    // Rows are padded to a multiple of 4 bytes: 17 pixels at 24 bits take 51 bytes, rounded up to
    // 52, and 20000 pixels take exactly 60000.
    const qint64 rowBytes = (qint64(width) * bits / 8 + 3) / 4 * 4;
    // A 14-byte file header, then the info header, then for 8-bit two palette entries of 4 bytes
    // each.
    const qint64 offset = 14 + headerSize + paletteBytes;
    std::vector<unsigned char> header(size_t(offset), 0);
    unsigned char *h = header.data();
    h[0] = 'B';
    h[1] = 'M';
    // The standard fields follow: file size at 2, pixel data offset at 10, info header size at 14,
    // then width, height, one plane, bits per pixel, compression (3 for bitfields) and image size.
    qToLittleEndian<quint32>(quint32(offset + rowBytes * height), h + 2);
    qToLittleEndian<quint32>(quint32(offset), h + 10);
    qToLittleEndian<quint32>(quint32(headerSize), h + 14);
    qToLittleEndian<qint32>(width, h + 18);
    // A positive height means bottom-up; the rows are all alike, so the order does not show.
    qToLittleEndian<qint32>(height, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(quint16(bits), h + 28);
    qToLittleEndian<quint32>(bits == 32 ? 3 : 0, h + 30);
    qToLittleEndian<quint32>(quint32(rowBytes * height), h + 34);
    // Colours used: the 2 palette entries.
    if (bits == 8)
        qToLittleEndian<quint32>(2, h + 46);
    if (bits == 32) {
        // The red, green, blue and alpha masks make each pixel's four bytes read blue, green, red,
        // alpha.
        qToLittleEndian<quint32>(0x00ff0000, h + 54);
        qToLittleEndian<quint32>(0x0000ff00, h + 58);
        qToLittleEndian<quint32>(0x000000ff, h + 62);
        qToLittleEndian<quint32>(0xff000000, h + 66);
        std::memcpy(h + 70, "BGRs", 4);
    }
    for (int i = 0; bits == 8 && i < 2; ++i) {
        const QRgb colour = i == 0 ? leftColour(colours) : rightColour(colours);
        // Each entry is blue, green, red, then a reserved byte left at 0 from the zeroed header.
        unsigned char *entry = h + 14 + headerSize + 4 * i;
        entry[0] = uchar(qBlue(colour));
        entry[1] = uchar(qGreen(colour));
        entry[2] = uchar(qRed(colour));
    }
    // Zero-filled, so the padding bytes at the end of each row stay 0.
    std::vector<unsigned char> line(size_t(rowBytes), 0);
    for (int x = 0; x < width; ++x) {
        const int half = x < width / 2 ? 0 : 1;
        const QRgb colour = half == 0 ? leftColour(colours) : rightColour(colours);
        if (bits == 8) {
            line[size_t(x)] = uchar(half);
        } else {
            unsigned char *at = line.data() + size_t(x) * size_t(bits / 8);
            at[0] = uchar(qBlue(colour));
            at[1] = uchar(qGreen(colour));
            at[2] = uchar(qRed(colour));
            if (bits == 32)
                at[3] = 255;
        }
    }
    if (std::fwrite(header.data(), 1, header.size(), file.get()) != header.size())
        return false;
    for (int y = 0; y < height; ++y) {
        if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size())
            return false;
    }
    return true;
}

// GIF with a two-colour table (PaletteAlpha adds a transparent index no pixel uses), coded as
// 9-bit codes with a clear code often enough that the code size never grows.
bool writeGif(const QString &path, Colours colours, int width, int height)
{
    File file = openFile(path);
    if (!file)
        return false;
    QByteArray out("GIF89a");
    const auto word = [&out](int value) {
        out.append(char(value & 0xff));
        out.append(char((value >> 8) & 0xff));
    };
    word(width);
    word(height);
    // The logical screen has a global table of 2 entries (size field 0 means 2^(0+1)); the two
    // following bytes are background index 0 and aspect ratio 0.
    out.append(char(0x80 | 0x70 | 0x00)); // global table of 2 entries, 8-bit colour
    out.append('\0');
    out.append('\0');
    for (int i = 0; i < 2; ++i) {
        const QRgb colour = i == 0 ? leftColour(colours) : rightColour(colours);
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    if (colours == Colours::PaletteAlpha) {
        // A transparent index that no pixel uses: the file has transparency, the halves not.
        out.append("\x21\xf9\x04\x01\x00\x00\x02\x00", 8);
    }
    // Image descriptor at the screen's origin, the same size, with no local table and no
    // interlacing.
    out.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    out.append('\0');
    if (std::fwrite(out.constData(), 1, size_t(out.size()), file.get()) != size_t(out.size()))
        return false;
    out.clear();

    // Image data: minimum code size 8, 9-bit codes, clear every 250 pixels.
    std::fputc(8, file.get());
    // Bytes wait here and go out in sub-blocks of at most 255, each preceded by its length byte.
    QByteArray block;
    // Codes are packed low bit first. At most 7 bits are pending when 9 more arrive, so the buffer
    // never holds more than 16.
    unsigned long long bitBuffer = 0;
    int bitCount = 0;
    const auto flushBlock = [&](bool all) {
        while (block.size() >= 255 || (all && !block.isEmpty())) {
            const int size = int(std::min<qsizetype>(255, block.size()));
            std::fputc(size, file.get());
            std::fwrite(block.constData(), 1, size_t(size), file.get());
            block.remove(0, size);
        }
    };
    const auto code = [&](unsigned value) {
        bitBuffer |= static_cast<unsigned long long>(value) << bitCount;
        bitCount += 9;
        while (bitCount >= 8) {
            block.append(char(bitBuffer & 0xff));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
        if (block.size() >= 255)
            flushBlock(false);
    };
    // Starting with the clear code 256 (end is 257) makes 258 the first new table entry.
    code(256);
    int sinceClear = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The decoder adds one entry for each code after a clear, so 250 codes add 249 and the
            // next free code reaches 507. That stays below 512, where codes would widen to 10
            // bits.
            if (sinceClear == 250) {
                code(256);
                sinceClear = 0;
            }
            // Each pixel is sent as its literal index, 0 on the left and 1 on the right.
            code(x < width / 2 ? 0 : 1);
            ++sinceClear;
        }
    }
    code(257);
    // The last partial byte is padded with zero bits.
    if (bitCount > 0)
        block.append(char(bitBuffer & 0xff));
    flushBlock(true);
    // A zero-length block ends the image data; ';' ends the file.
    std::fputc(0, file.get());
    std::fputc(';', file.get());
    // The fputc calls and block writes are not checked one by one; the stream's error flag reports
    // a failure in any of them.
    return std::ferror(file.get()) == 0;
}

bool writeJpeg(const QString &path, Colours colours, int width, int height)
{
    File file = openFile(path);
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    // JPEG carries no alpha here, so the alpha kinds are written as plain grey or RGB.
    cinfo.input_components = isGrey(colours) ? 1 : 3;
    cinfo.in_color_space = isGrey(colours) ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // High quality keeps the flat halves within the small colour error the tests allow.
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> line =
        row(isGrey(colours) ? Colours::Grey : Colours::Rgb, cinfo.input_components, 8, width, true);
    JSAMPROW rows[1] = {line.data()};
    // The same one-row array is passed for every scanline.
    for (int y = 0; y < height; ++y)
        jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QRgb leftColour(Colours colours)
{
    // Grey kinds get two greys, so grey storage can hold them exactly; the other kinds get two
    // distinct colours.
    return isGrey(colours) ? qRgb(0x40, 0x40, 0x40) : qRgb(200, 40, 90);
}

QRgb rightColour(Colours colours)
{
    return isGrey(colours) ? qRgb(0xc0, 0xc0, 0xc0) : qRgb(20, 180, 230);
}

bool write(const QString &path, const char *format, Colours colours, int depth, int width, int height)
{
    const QByteArray kind(format);
    // Format strings are the file extensions, and any other string gives false; only png and tif
    // use depth.
    if (kind == "png")
        return writePng(path, colours, depth, width, height);
    if (kind == "tif")
        return writeTiff(path, colours, depth, width, height);
    if (kind == "bmp")
        return writeBmp(path, colours, width, height);
    if (kind == "gif")
        return writeGif(path, colours, width, height);
    if (kind == "jpg")
        return writeJpeg(path, colours, width, height);
    return false;
}

} // namespace ValidPictures
