#include "platform/PictureLoader.h"

#include "platform/JpegDecoder.h"
#include "platform/PictureFile.h"
#include "platform/MagickDecoder.h"
#include "platform/PlatformError.h"
#include "platform/WindowsBitmapLayout.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace PictureLoader {

namespace {

enum class Decoder { Jpeg, WindowsBitmap, Magick, None };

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
    {"png", Decoder::Magick, "PNG", false},     {"psp", Decoder::None, "PSP", false},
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
    {"tif", Decoder::Magick, "TIFF", false},    {"tiff", Decoder::Magick, "TIFF", false},
    {"icb", Decoder::Magick, "TGA", false},     {"tga", Decoder::Magick, "TGA", false},
    {"vda", Decoder::Magick, "TGA", false},     {"vst", Decoder::Magick, "TGA", false},
    {"win", Decoder::Magick, "TGA", false},     {"dib", Decoder::WindowsBitmap, "", false},
    {"rle", Decoder::WindowsBitmap, "", false}, {"jpeg", Decoder::Jpeg, "", false},
    {"jpe", Decoder::Jpeg, "", false},          {"jpg", Decoder::Jpeg, "", false},
    {"jfif", Decoder::Jpeg, "", false},         {"emf", Decoder::None, "EMF", true},
    {"wmf", Decoder::Magick, "WMF", true},      {"ico", Decoder::Magick, "ICO", true},
    {"bmp", Decoder::WindowsBitmap, "", false}, {"gif", Decoder::Magick, "GIF", true},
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

// Windows bitmap: the layout is checked here, so the size limit holds before Qt's reader
// allocates anything and nothing it would fill in silently is missing; the source bit
// depth decides the pixel format.
QImage loadWindowsBitmap(const QByteArray &data)
{
    const WindowsBitmapLayout layout = WindowsBitmapLayout::check(data);

    // Qt's own allocation limit must not be lower than ours.
    constexpr int NeededMegabytes = static_cast<int>((PictureFile::MaxPixels * 4) >> 20) + 1;
    if (QImageReader::allocationLimit() < NeededMegabytes)
        QImageReader::setAllocationLimit(NeededMegabytes);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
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

QImage decode(const QByteArray &data, const Format &format)
{
    switch (format.decoder) {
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
    return decode(PictureFile::read(path), format);
}

QImage loadData(const QByteArray &data, const QString &extension)
{
    return decode(data, formatOf(extension));
}

QImage loadPreview(const QString &path, const QSize &box)
{
    const Format &format = formatOf(QFileInfo(path).suffix());
    if (QFileInfo(path).size() > (format.decoder == Decoder::Jpeg ? PictureFile::MaxFileBytes : PreviewMaxFileBytes))
        throw PlatformError(QStringLiteral("File is too large for a preview"));
    const QByteArray data = PictureFile::read(path);
    const QImage picture =
        format.decoder == Decoder::Jpeg ? JpegDecoder::decodeCovering(data, box) : decode(data, format);
    if (picture.width() <= box.width() && picture.height() <= box.height())
        return picture;
    return picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace PictureLoader
