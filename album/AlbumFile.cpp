#include "album/AlbumFile.h"

#include "album/AlbumStore.h"
#include "platform/PlatformError.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int MaxPages = 9;
const QString DescriptionPrefix = QStringLiteral("Kadelo album; shown=");

// libtiff reads and writes through these callbacks, so a file is parsed from memory and
// written into memory: the file itself is then read once with a bound and written safely.
struct MemoryStream
{
    const QByteArray *input = nullptr;
    QByteArray *output = nullptr;
    qint64 position = 0;

    qint64 size() const { return input ? input->size() : output->size(); }
};

MemoryStream &streamOf(thandle_t handle)
{
    return *static_cast<MemoryStream *>(handle);
}

tmsize_t readStream(thandle_t handle, void *buffer, tmsize_t size)
{
    MemoryStream &stream = streamOf(handle);
    if (size < 0 || stream.position >= stream.size())
        return 0;
    // Writing reads back too: libtiff links each new page to the previous one.
    const QByteArray &bytes = stream.input ? *stream.input : *stream.output;
    const qint64 count = std::min<qint64>(size, stream.size() - stream.position);
    std::memcpy(buffer, bytes.constData() + stream.position, static_cast<size_t>(count));
    stream.position += count;
    return count;
}

tmsize_t writeStream(thandle_t handle, void *buffer, tmsize_t size)
{
    MemoryStream &stream = streamOf(handle);
    if (!stream.output || size < 0)
        return -1;
    const qint64 end = stream.position + size;
    if (end > stream.output->size())
        stream.output->resize(end);
    std::memcpy(stream.output->data() + stream.position, buffer, static_cast<size_t>(size));
    stream.position = end;
    return size;
}

toff_t seekStream(thandle_t handle, toff_t offset, int whence)
{
    MemoryStream &stream = streamOf(handle);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = stream.position;
    else if (whence == SEEK_END)
        base = stream.size();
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
    return static_cast<toff_t>(streamOf(handle).size());
}
int mapNothing(thandle_t, void **, toff_t *)
{
    return 0;
}
void unmapNothing(thandle_t, void *, toff_t) {}

// The first message libtiff reports on a handle; later ones follow from it.
int keepFirstMessage(TIFF *, void *userData, const char *, const char *format, va_list arguments)
{
    auto &message = *static_cast<QString *>(userData);
    if (message.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        message = QString::fromLocal8Bit(text);
    }
    return 1;
}

// Warnings pass (an unknown tag says nothing about the pixels), except the JPEG decoder's:
// it warns about corrupt data and fills the rest of the page with garbage.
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
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsDeleter
{
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};

TiffHandle openStream(MemoryStream &stream, const char *mode, QString &firstError)
{
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepFirstMessage, &firstError);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keepJpegWarning, &firstError);
    // No page of an album needs more than a few megabytes; a damaged header asking for more
    // is refused before anything is allocated.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), 16 << 20);
    return TiffHandle(TIFFClientOpenExt("album", mode, &stream, readStream, writeStream, seekStream, closeStream,
                                        sizeOfStream, mapNothing, unmapNothing, options.get()));
}

[[noreturn]] void refuse(const QString &fileName, const QString &reason)
{
    throw PlatformError(QStringLiteral("Album \"%1\" nelze otevřít: %2.").arg(fileName, reason));
}

const QString Damaged = QStringLiteral("soubor je poškozený nebo to není obrázek TIFF");

template <typename T> T field(TIFF *tiff, ttag_t tag, T fallback)
{
    T value = fallback;
    if (TIFFGetFieldDefaulted(tiff, tag, &value) != 1)
        return fallback;
    return value;
}

QImage readPage(TIFF *tiff, int page, const QString &fileName)
{
    const auto width = field<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    const auto height = field<uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    if (width != AlbumStore::Width || height != AlbumStore::Height)
        refuse(fileName, QStringLiteral("strana %1 má rozměr %2 x %3 místo %4 x %5")
                             .arg(page)
                             .arg(width)
                             .arg(height)
                             .arg(AlbumStore::Width)
                             .arg(AlbumStore::Height));
    const bool rgb24 = field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 0) == 3 &&
                       field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 0) == 8 &&
                       field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, 0) == PHOTOMETRIC_RGB &&
                       field<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT) == SAMPLEFORMAT_UINT;
    if (!rgb24)
        refuse(fileName, QStringLiteral("strana %1 není 24bitový barevný obrázek").arg(page));

    std::vector<uint32_t> raster(size_t(width) * height);
    if (TIFFReadRGBAImageOriented(tiff, width, height, raster.data(), ORIENTATION_TOPLEFT, 1) != 1)
        refuse(fileName, Damaged);
    QImage picture(int(width), int(height), QImage::Format_RGB888);
    for (uint32_t y = 0; y < height; ++y) {
        uchar *line = picture.scanLine(int(y));
        const uint32_t *source = raster.data() + size_t(y) * width;
        for (uint32_t x = 0; x < width; ++x) {
            line[3 * x] = uchar(TIFFGetR(source[x]));
            line[3 * x + 1] = uchar(TIFFGetG(source[x]));
            line[3 * x + 2] = uchar(TIFFGetB(source[x]));
        }
    }
    return picture;
}

} // namespace

QByteArray AlbumFile::encode(const QList<QImage> &snapshots, int cursor)
{
    if (snapshots.isEmpty() || snapshots.size() > MaxPages)
        throw PlatformError(QStringLiteral("Invalid ImageList Index"));
    const int pages = int(snapshots.size());
    cursor = std::clamp(cursor, 0, pages - 1);

    QByteArray bytes;
    MemoryStream stream;
    stream.output = &bytes;
    QString error;
    {
        TiffHandle tiff = openStream(stream, "w", error);
        if (!tiff)
            throw PlatformError(error);
        std::vector<uchar> row(AlbumStore::Width * 3);
        for (int page = 0; page < pages; ++page) {
            const QImage picture = snapshots.at(page).convertToFormat(QImage::Format_RGB888);
            if (picture.width() != AlbumStore::Width || picture.height() != AlbumStore::Height)
                throw PlatformError(QStringLiteral("Invalid image size"));
            TIFF *t = tiff.get();
            TIFFSetField(t, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
            TIFFSetField(t, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(pages));
            TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(AlbumStore::Width));
            TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(AlbumStore::Height));
            TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
            TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
            TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
            TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
            TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
            TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
            TIFFSetField(t, TIFFTAG_SOFTWARE, "Kadelo");
            if (page == 0)
                TIFFSetField(t, TIFFTAG_IMAGEDESCRIPTION,
                             (DescriptionPrefix + QString::number(cursor + 1)).toLatin1().constData());
            for (int y = 0; y < AlbumStore::Height; ++y) {
                std::memcpy(row.data(), picture.constScanLine(y), row.size());
                if (TIFFWriteScanline(t, row.data(), uint32_t(y), 0) != 1)
                    throw PlatformError(error);
            }
            if (TIFFWriteDirectory(t) != 1)
                throw PlatformError(error.isEmpty() ? QStringLiteral("Invalid image size") : error);
        }
    }
    if (!error.isEmpty())
        throw PlatformError(error);
    return bytes;
}

AlbumFile::Contents AlbumFile::decode(const QByteArray &data, const QString &fileName)
{
    if (data.isEmpty())
        refuse(fileName, QStringLiteral("soubor je prázdný"));
    MemoryStream stream;
    stream.input = &data;
    QString error;
    TiffHandle tiff = openStream(stream, "rm", error);
    if (!tiff)
        refuse(fileName, Damaged);

    Contents contents;
    char *description = nullptr;
    const QString firstDescription = TIFFGetField(tiff.get(), TIFFTAG_IMAGEDESCRIPTION, &description) == 1
                                         ? QString::fromLatin1(description)
                                         : QString();
    for (int page = 1;; ++page) {
        if (page > MaxPages)
            refuse(fileName, QStringLiteral("obsahuje více než %1 stran").arg(MaxPages));
        contents.snapshots.append(readPage(tiff.get(), page, fileName));
        if (TIFFReadDirectory(tiff.get()) != 1)
            break;
    }
    // A directory chain that breaks off is damage, not the end of the album.
    if (!error.isEmpty())
        refuse(fileName, Damaged);

    contents.cursor = int(contents.snapshots.size()) - 1;
    if (firstDescription.startsWith(DescriptionPrefix)) {
        bool ok = false;
        const int shown = firstDescription.mid(DescriptionPrefix.size()).toInt(&ok);
        if (ok && shown >= 1 && shown <= contents.snapshots.size())
            contents.cursor = shown - 1;
    }
    return contents;
}
