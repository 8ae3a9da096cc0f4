#include "platform/PictureLoader.h"

#include "platform/JpegDecoder.h"
#include "platform/MagickDecoder.h"
#include "platform/PictureFile.h"
#include "platform/PlatformError.h"
#include "platform/PngChunks.h"
#include "platform/PngDecoder.h"
#include "platform/TiffDecoder.h"
#include "platform/WindowsBitmapLayout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace PictureLoader {

namespace {

enum class Decoder { Jpeg, WindowsBitmap, Png, Tiff, Gif, Magick, None };

struct Format
{
    const char *extension;
    Decoder decoder;
    const char *coder;    // ImageMagick's coder, forced
    bool ownTransparency; // keeps an alpha channel
};

// Extensions no decoder on this system reads are still accepted and refused by the
// decoder step in its own words. "scr" must not reach ImageMagick's SCR coder, which reads
// a different format of the same extension.
constexpr Format Formats[] = {
    {"png", Decoder::Png, "PNG", false},        {"psp", Decoder::None, "PSP", false},
    {"cut", Decoder::Magick, "CUT", false},     {"pcd", Decoder::Magick, "PCD", false},
    {"pic", Decoder::None, "PIC", false},       {"cel", Decoder::None, "CEL", false},
    {"pbm", Decoder::Magick, "PBM", false},     {"pgm", Decoder::Magick, "PGM", false},
    {"ppm", Decoder::Magick, "PPM", false},     {"pdd", Decoder::Magick, "PSD", false},
    {"psd", Decoder::Magick, "PSD", false},     {"bw", Decoder::Magick, "SGI", false},
    {"rgb", Decoder::Magick, "SGI", false},     {"rgba", Decoder::Magick, "SGI", false},
    {"sgi", Decoder::Magick, "SGI", false},     {"rla", Decoder::Magick, "RLA", false},
    {"rpf", Decoder::None, "RPF", false},       {"scr", Decoder::None, "SCR", false},
    {"pcc", Decoder::Magick, "PCX", false},     {"pcx", Decoder::Magick, "PCX", false},
    {"eps", Decoder::Magick, "EPS", false},     {"fax", Decoder::Magick, "FAX", false},
    {"tif", Decoder::Tiff, "TIFF", false},      {"tiff", Decoder::Tiff, "TIFF", false},
    {"icb", Decoder::Magick, "TGA", false},     {"tga", Decoder::Magick, "TGA", false},
    {"vda", Decoder::Magick, "TGA", false},     {"vst", Decoder::Magick, "TGA", false},
    {"win", Decoder::Magick, "TGA", false},     {"dib", Decoder::WindowsBitmap, "", false},
    {"rle", Decoder::WindowsBitmap, "", false}, {"jpeg", Decoder::Jpeg, "", false},
    {"jpe", Decoder::Jpeg, "", false},          {"jpg", Decoder::Jpeg, "", false},
    {"jfif", Decoder::Jpeg, "", false},         {"emf", Decoder::None, "EMF", true},
    {"wmf", Decoder::Magick, "WMF", true},      {"ico", Decoder::Magick, "ICO", true},
    {"bmp", Decoder::WindowsBitmap, "", false}, {"gif", Decoder::Gif, "GIF", true},
};

const Format *findFormat(const QString &extension)
{
    const QByteArray key = extension.toLatin1();
    for (const Format &format : Formats) {
        if (key == format.extension)
            return &format;
    }
    return nullptr;
}

[[noreturn]] void unrecognised(const Format &format)
{
    throw PlatformError(QStringLiteral("Unrecognized image format (%1)").arg(QLatin1String(format.coder)));
}

void allowQtAllocations()
{
    // Qt's own allocation limit must not be lower than ours.
    constexpr int NeededMegabytes = static_cast<int>((PictureFile::MaxPixels * 4) >> 20) + 1;
    if (QImageReader::allocationLimit() < NeededMegabytes)
        QImageReader::setAllocationLimit(NeededMegabytes);
}

// Qt's reader keeps the pixels of a palette shorter than they need as they are; the
// indices past its end would show whatever lies beyond it.
bool indicesWithinPalette(const QImage &image)
{
    const int colours = int(image.colorCount());
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
        for (int y = 0; colours < 2 && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelIndex(x, y) >= colours)
                    return false;
            }
        }
        return true;
    }
    if (image.format() != QImage::Format_Indexed8 || colours >= 256)
        return true;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        if (*std::max_element(line, line + image.width()) >= colours)
            return false;
    }
    return true;
}

// Windows bitmap: the layout is checked here, so the size limit holds before Qt's reader
// allocates anything and nothing it would fill in silently is missing; the source bit
// depth decides the pixel format.
QImage loadWindowsBitmap(const QByteArray &data)
{
    const WindowsBitmapLayout layout = WindowsBitmapLayout::check(data);

    allowQtAllocations();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull() || !indicesWithinPalette(image))
        throw PlatformError(QStringLiteral("Bitmap image is not valid"));
    switch (layout.bitCount) {
    case 1:
        return image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
    case 4:
    case 8:
        return image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_Indexed8);
    case 24:
        return image.convertToFormat(QImage::Format_RGB888);
    default:
        return image;
    }
}

// GIF through Qt's reader: the size its header gives is checked before anything is
// allocated; the first frame, with its transparency.
QImage loadGif(const QByteArray &data)
{
    if (data.isEmpty())
        throw PlatformError(QStringLiteral("Soubor je prázdný."));
    allowQtAllocations();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead())
        throw PlatformError(QStringLiteral("Improper image header"));
    const QSize size = reader.size();
    PictureFile::checkSize(size.width(), size.height());
    const QImage image = reader.read();
    if (image.isNull())
        throw PlatformError(QStringLiteral("Corrupt image"));
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                   : image.convertToFormat(QImage::Format_RGB888);
}

// `cover` valid: PNG and TIFF keep only every n-th pixel that still covers it (a preview).
QImage decode(const QByteArray &data, const Format &format, const QSize &cover = QSize())
{
    switch (format.decoder) {
    case Decoder::Png:
        if (data.isEmpty())
            throw PlatformError(QStringLiteral("Soubor je prázdný."));
        return PngDecoder::decode(PngChunks::withoutMetadata(data), cover);
    case Decoder::Tiff: {
        if (data.isEmpty())
            throw PlatformError(QStringLiteral("Soubor je prázdný."));
        if (std::optional<QImage> picture = TiffDecoder::decode(data, cover))
            return *std::move(picture);
        return MagickDecoder::decode(data, format.coder, format.ownTransparency);
    }
    case Decoder::Gif:
        return loadGif(data);
    case Decoder::Jpeg:
        return JpegDecoder::decode(data);
    case Decoder::WindowsBitmap:
        return loadWindowsBitmap(data);
    case Decoder::Magick:
        return MagickDecoder::decode(data, format.coder, format.ownTransparency);
    case Decoder::None:
        break;
    }
    unrecognised(format);
}

// The most a picture of MaxPixels can need in a file of the format: its widest pixels stored
// raw (or run-length coded at worst), plus room for headers and palettes.
qint64 maxFileBytes(const Format &format)
{
    constexpr qint64 Slack = qint64(1) << 20;
    qint64 bytesPerPixel = 8; // 16-bit RGBA (PNG, TIFF, SGI, PSD), 4 planes coded twice over (PCX)
    if (format.decoder == Decoder::Jpeg)
        return PictureFile::MaxFileBytes; // read as decoded, never held whole
    if (format.decoder == Decoder::WindowsBitmap)
        bytesPerPixel = 4;
    else if (std::strcmp(format.coder, "GIF") == 0)
        bytesPerPixel = 2;
    else if (std::strcmp(format.coder, "TGA") == 0)
        bytesPerPixel = 5;
    // Icons are at most 256 x 256, a few of them; a metafile's records draw, not hold, pixels.
    if (std::strcmp(format.coder, "ICO") == 0 || std::strcmp(format.coder, "WMF") == 0)
        return qint64(64) << 20;
    return std::min(PictureFile::MaxPixels * bytesPerPixel + Slack, PictureFile::MaxFileBytes);
}

// Whether `head` starts as a file of the format can; true for a format without a fixed start.
bool startsAsFormat(const QByteArray &head, const Format &format)
{
    const auto starts = [&head](std::initializer_list<QByteArrayView> signatures) {
        for (const QByteArrayView signature : signatures) {
            if (head.startsWith(signature))
                return true;
        }
        return false;
    };
    using namespace Qt::Literals::StringLiterals;
    if (format.decoder == Decoder::WindowsBitmap)
        return starts({"BM"_ba});
    const QByteArrayView coder(format.coder);
    if (coder == "PNG")
        return starts({"\x89PNG\r\n\x1a\n"_ba});
    if (coder == "TIFF")
        return starts({"II*\0"_ba, "MM\0*"_ba, "II+\0"_ba, "MM\0+"_ba});
    if (coder == "GIF")
        return starts({"GIF8"_ba});
    if (coder == "PSD")
        return starts({"8BPS"_ba});
    if (coder == "SGI")
        return starts({"\x01\xda"_ba});
    if (coder == "PCX")
        return starts({"\x0a"_ba});
    if (coder == "PBM" || coder == "PGM" || coder == "PPM")
        return starts({"P"_ba});
    if (coder == "ICO")
        return starts({"\0\0\x01\0"_ba, "\0\0\x02\0"_ba});
    return true;
}

// The file's picture. A file that does not even start as its format is judged by its first
// bytes alone, so a large file of something else costs no more than a small one; its
// decoder gives the same verdict as for the whole file.
QImage decodeFile(const QString &path, const Format &format, qint64 maxBytes, const QSize &cover = QSize())
{
    if (format.decoder == Decoder::Jpeg)
        return JpegDecoder::decodeFile(path, maxBytes);
    PictureFile::Reader reader(path, maxBytes);
    constexpr qint64 HeadBytes = 64 * 1024;
    QByteArray data = reader.read(HeadBytes);
    if (data.isEmpty())
        PictureFile::refuseEmpty(path);
    if (data.size() == HeadBytes && !startsAsFormat(data, format)) {
        try {
            decode(data, format);
        } catch (const PlatformError &error) {
            if (!dynamic_cast<const PictureFile::ReadError *>(&error))
                throw;
        }
    }
    if (data.size() == HeadBytes)
        data.append(reader.readRest());
    return decode(data, format, cover);
}

const Format &formatOf(const QString &extension)
{
    const QString lower = extension.toLower();
    const Format *format = findFormat(lower);
    if (!format)
        throw PlatformError(QStringLiteral("Unknown picture file extension (.%1)").arg(lower));
    return *format;
}

} // namespace

const QStringList &extensions()
{
    static const QStringList list = [] {
        QStringList result;
        for (const Format &format : Formats)
            result.append(QLatin1String(format.extension));
        return result;
    }();
    return list;
}

QImage loadFile(const QString &path)
{
    const Format &format = formatOf(QFileInfo(path).suffix());
    return decodeFile(path, format, maxFileBytes(format));
}

QImage loadData(const QByteArray &data, const QString &extension)
{
    return decode(data, formatOf(extension));
}

QImage loadPreview(const QString &path, const QSize &box)
{
    const Format &format = formatOf(QFileInfo(path).suffix());
    const QImage picture = format.decoder == Decoder::Jpeg
                               ? JpegDecoder::decodeFileCovering(path, box, PreviewMaxFileBytes)
                               : decodeFile(path, format, PreviewMaxFileBytes, box);
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace PictureLoader
