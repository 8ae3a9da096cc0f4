#include "platform/TiffDecoder.h"

#include "platform/PictureFile.h"
#include "platform/PlatformError.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace TiffDecoder {

namespace {

struct Stream
{
    const QByteArray *data;
    qint64 position = 0;
    QString error; // the first message libtiff reports
};

Stream &streamOf(thandle_t handle)
{
    return *static_cast<Stream *>(handle);
}

tmsize_t readStream(thandle_t handle, void *buffer, tmsize_t size)
{
    Stream &stream = streamOf(handle);
    const qint64 count = std::clamp<qint64>(stream.data->size() - stream.position, 0, size);
    std::memcpy(buffer, stream.data->constData() + stream.position, size_t(count));
    stream.position += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeNothing(thandle_t, void *, tmsize_t)
{
    return 0;
}

toff_t seekStream(thandle_t handle, toff_t offset, int whence)
{
    Stream &stream = streamOf(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = stream.position;
    else if (whence == SEEK_END)
        base = stream.data->size();
    const qint64 target = base + static_cast<qint64>(offset);
    if (target < 0)
        return static_cast<toff_t>(-1);
    stream.position = target;
    return static_cast<toff_t>(target);
}

int closeStream(thandle_t)
{
    return 0;
}
toff_t sizeOfStream(thandle_t handle)
{
    return static_cast<toff_t>(streamOf(handle).data->size());
}
int mapNothing(thandle_t, void **, toff_t *)
{
    return 0;
}
void unmapNothing(thandle_t, void *, toff_t) {}

// libtiff names the stream in front of some messages; the user's file has another name.
const char StreamName[] = "picture";

int keepFirstMessage(TIFF *, void *userData, const char *, const char *format, va_list arguments)
{
    QString &message = *static_cast<QString *>(userData);
    if (message.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        message = QString::fromLocal8Bit(text);
        const QString prefix = QLatin1String(StreamName) + QLatin1String(": ");
        if (message.startsWith(prefix))
            message.remove(0, prefix.size());
    }
    return 1;
}

// Warnings pass, except the JPEG decoder's: it warns about corrupt data and fills the rest
// with garbage.
int keepJpegWarning(TIFF *tiff, void *userData, const char *module, const char *format, va_list arguments)
{
    if (module && std::strcmp(module, "JPEGLib") == 0)
        return keepFirstMessage(tiff, userData, module, format, arguments);
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};

struct OptionsDeleter
{
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};

struct ImageEnder
{
    void operator()(TIFFRGBAImage *image) const { TIFFRGBAImageEnd(image); }
};

[[noreturn]] void refuse(const Stream &stream, const char *fallback)
{
    throw PlatformError(stream.error.isEmpty() ? QString::fromLatin1(fallback) : stream.error);
}

// Rows read at once: a band of at most this many pixels.
constexpr qint64 BandPixels = 4 << 20;

} // namespace

std::optional<QImage> decode(const QByteArray &data, const QSize &cover)
{
    Stream stream;
    stream.data = &data;
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepFirstMessage, &stream.error);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepJpegWarning, &stream.error);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(PictureFile::MaxFileBytes));
    std::unique_ptr<TIFF, TiffCloser> tiff(TIFFClientOpenExt(StreamName, "rm", &stream, readStream, writeNothing,
                                                             seekStream, closeStream, sizeOfStream, mapNothing,
                                                             unmapNothing, options.get()));
    if (!tiff)
        refuse(stream, "Not a TIFF file");
    uint32_t width = 0;
    uint32_t height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    PictureFile::checkSize(width, height);

    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tiff.get(), reason))
        return std::nullopt;
    TIFFRGBAImage rgba{};
    if (!TIFFRGBAImageBegin(&rgba, tiff.get(), 1, reason))
        throw PlatformError(QString::fromLocal8Bit(reason));
    const std::unique_ptr<TIFFRGBAImage, ImageEnder> ending(&rgba);
    rgba.req_orientation = ORIENTATION_TOPLEFT;
    // The RGBA reader multiplies colours stored apart from their alpha by it; they are
    // divided back, as the picture keeps the colours and not the alpha.
    const bool unassociated = rgba.alpha == EXTRASAMPLE_UNASSALPHA;

    uint32_t step = 1;
    if (cover.isValid() && cover.width() > 0 && cover.height() > 0)
        step = std::max<uint32_t>(1, std::min(width / uint32_t(cover.width()), height / uint32_t(cover.height())));
    QImage picture(int((width + step - 1) / step), int((height + step - 1) / step), QImage::Format_RGB888);
    if (picture.isNull())
        throw PlatformError(QStringLiteral("Out of memory"));
    const uint32_t bandRows = uint32_t(std::clamp<qint64>(BandPixels / width, 1, height));
    std::vector<uint32_t> band(size_t(width) * bandRows);
    for (uint32_t top = 0; top < height; top += bandRows) {
        const uint32_t rows = std::min(bandRows, height - top);
        rgba.row_offset = int(top);
        rgba.col_offset = 0;
        if (TIFFRGBAImageGet(&rgba, band.data(), width, rows) != 1 || !stream.error.isEmpty())
            refuse(stream, "Picture data is damaged");
        for (uint32_t y = 0; y < rows; ++y) {
            if ((top + y) % step != 0)
                continue;
            uchar *line = picture.scanLine(int((top + y) / step));
            const uint32_t *source = band.data() + size_t(y) * width;
            for (uint32_t x = 0; x < width; x += step, line += 3) {
                const uint32_t pixel = source[x];
                uint32_t r = TIFFGetR(pixel), g = TIFFGetG(pixel), b = TIFFGetB(pixel);
                const uint32_t a = TIFFGetA(pixel);
                if (unassociated && a != 0 && a != 255) {
                    r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                    g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                    b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
                }
                line[0] = uchar(r);
                line[1] = uchar(g);
                line[2] = uchar(b);
            }
        }
    }
    return picture;
}

} // namespace TiffDecoder
