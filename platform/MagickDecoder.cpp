#include "platform/MagickDecoder.h"

#include "platform/PictureFile.h"
#include "platform/PlatformError.h"
#include "platform/PngChunks.h"
#include "platform/SgiLayout.h"
#include "platform/TgaLayout.h"
#include "platform/TimedDecode.h"

#include <Magick++.h>

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>

namespace MagickDecoder {

namespace {

void setUpMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // At or below the system policy's limits; the policy can only lower them further.
        // Pixels beyond the memory limit go to a disk cache read and written in place (no
        // mapping), so the process never holds more than the limit for ImageMagick's copy.
        // The time limit is left alone: ImageMagick counts it from the process's start and
        // ends the process when it runs out.
        // No side limit of its own: any picture within the area limit opens, a panorama too.
        Magick::ResourceLimits::width(static_cast<MagickCore::MagickSizeType>(PictureFile::MaxPixels));
        Magick::ResourceLimits::height(static_cast<MagickCore::MagickSizeType>(PictureFile::MaxPixels));
        Magick::ResourceLimits::area(static_cast<MagickCore::MagickSizeType>(PictureFile::MaxPixels));
        Magick::ResourceLimits::memory(MagickCore::MagickSizeType(256) << 20);
        Magick::ResourceLimits::map(0);
        Magick::ResourceLimits::disk(MagickCore::MagickSizeType(1) << 30);
        Magick::ResourceLimits::listLength(16);
        // The program has one thread; the decoder does not need more.
        Magick::ResourceLimits::thread(1);
    });
}

// A metafile is drawn, and what drawing costs is not bounded by the file's bytes: a few
// bytes of records fill a large canvas again and again, or make one polygon of thousands of
// edges that each cross the whole canvas. The canvas is drawn at a lower resolution when the
// metafile's own size is above MetafileMaxPixels, and in a child process that is ended, and
// the picture refused, when the drawing runs past MetafileDrawingTime.
// Drawing any metafile fills its whole canvas at least once, about 0.1 s a megapixel; a
// megapixel is still more than the fitting area shows.
constexpr qint64 MetafileMaxPixels = 1'000'000;
constexpr std::chrono::milliseconds MetafileDrawingTime(1500);
std::atomic<std::chrono::milliseconds::rep> metafileDrawingLimit{MetafileDrawingTime.count()};
constexpr double MetafileDefaultDpi = 72.0;

[[noreturn]] void refuse(const Magick::Exception &error, qint64 width, qint64 height)
{
    if (dynamic_cast<const Magick::ErrorResourceLimit *>(&error) ||
        dynamic_cast<const Magick::WarningResourceLimit *>(&error))
        PictureFile::refuseTooLarge(width, height);
    throw PlatformError(userMessage(QString::fromLocal8Bit(error.what())));
}

// Reads (or pings) `blob` into `image`. Warnings pass, except a coder's word that the data
// is corrupt: such a picture is missing rows or holds garbage.
void readInto(Magick::Image &image, const Magick::Blob &blob, const char *coder, bool pingOnly, qint64 width,
              qint64 height)
{
    image.quiet(false);
    image.subRange(1); // only the first picture; a ping stops after its header
    image.magick(coder);
    try {
        if (pingOnly)
            image.ping(blob);
        else
            image.read(blob);
    } catch (const Magick::WarningCorruptImage &error) {
        refuse(error, width, height);
    } catch (const Magick::WarningResourceLimit &error) {
        refuse(error, width, height);
    } catch (const Magick::Warning &) {
    } catch (const Magick::Exception &error) {
        refuse(error, width, height);
    }
}

// The resolution that draws a metafile of width x height (at the default resolution) on at
// most MetafileMaxPixels.
Magick::Geometry metafileDensity(qint64 width, qint64 height)
{
    const double area = double(width) * double(height);
    const double dpi = MetafileDefaultDpi * std::sqrt(double(MetafileMaxPixels) / area);
    // Whole dots per inch, rounded down: the canvas stays below the limit.
    const auto whole = static_cast<size_t>(std::max(1.0, std::floor(dpi)));
    return Magick::Geometry(whole, whole);
}

} // namespace

QString userMessage(const QString &magickText)
{
    QString text = magickText;
    const int located = text.indexOf(QLatin1String(" @ "));
    if (located >= 0)
        text.truncate(located);
    // A function name in quotes (`TIFFFetchDirectory') says nothing to the user; a quoted
    // coder name (`EPS') does, and an empty quote stands for the blob's missing file name.
    static const QRegularExpression functionName(QStringLiteral(" ?`[A-Za-z_]*[a-z][A-Za-z0-9_]*'"));
    text.remove(functionName);
    // The blob's missing file name, and a system error ImageMagick adds after it from a stale
    // errno: a picture read from memory was never looked up as a file.
    static const QRegularExpression emptyFileName(QStringLiteral(" `'(:.*)?$"));
    text.remove(emptyFileName);
    const int colon = text.indexOf(QLatin1String(": "));
    if (colon >= 0 && !text.left(colon).contains(QLatin1Char(' ')))
        text.remove(0, colon + 2);
    static const QRegularExpression sentenceEnd(QStringLiteral("[.;](\\s|$)"));
    const QRegularExpressionMatch end = sentenceEnd.match(text);
    if (end.hasMatch())
        text.truncate(end.capturedStart());
    return text.trimmed();
}

namespace {

QImage decodeHere(const QByteArray &bytes, const char *coder, bool keepTransparency)
{
    if (std::strcmp(coder, "SGI") == 0)
        SgiLayout::check(bytes);
    if (std::strcmp(coder, "TGA") == 0)
        TgaLayout::check(bytes);
    const QByteArray data = std::strcmp(coder, "PNG") == 0 ? PngChunks::withoutMetadata(bytes) : bytes;
    const Magick::Blob blob(data.constData(), static_cast<size_t>(data.size()));
    const bool metafile = std::strcmp(coder, "WMF") == 0;

    Magick::Image probe;
    readInto(probe, blob, coder, true, 0, 0);
    const qint64 probeWidth = static_cast<qint64>(probe.columns());
    const qint64 probeHeight = static_cast<qint64>(probe.rows());
    PictureFile::checkSize(probeWidth, probeHeight);

    Magick::Image image;
    if (metafile && probeWidth * probeHeight > MetafileMaxPixels)
        image.density(metafileDensity(probeWidth, probeHeight));
    readInto(image, blob, coder, false, probeWidth, probeHeight);
    const int width = static_cast<int>(image.columns());
    const int height = static_cast<int>(image.rows());
    PictureFile::checkSize(width, height);
    try {
        const bool alpha = keepTransparency && image.matte();
        QImage picture(width, height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        if (picture.isNull())
            throw PlatformError(QStringLiteral("Out of memory"));
        // Row by row: QImage rows are padded to four bytes.
        for (int y = 0; y < height; ++y)
            image.write(0, y, static_cast<size_t>(width), 1, alpha ? "RGBA" : "RGB", Magick::CharPixel,
                        picture.scanLine(y));
        return alpha ? picture.convertToFormat(QImage::Format_ARGB32) : picture;
    } catch (const Magick::Exception &error) {
        refuse(error, width, height);
    }
}

} // namespace

std::chrono::milliseconds metafileDrawingTime()
{
    return std::chrono::milliseconds(metafileDrawingLimit.load());
}

void setMetafileDrawingTime(std::chrono::milliseconds limit)
{
    metafileDrawingLimit = limit.count();
}

QImage decode(const QByteArray &bytes, const char *coder, bool keepTransparency)
{
    if (bytes.isEmpty())
        throw PlatformError(QStringLiteral("Soubor je prázdný."));
    setUpMagick();
    if (std::strcmp(coder, "WMF") != 0)
        return decodeHere(bytes, coder, keepTransparency);
    const std::optional<QImage> picture = TimedDecode::run([&] { return decodeHere(bytes, coder, keepTransparency); },
                                                           MetafileMaxPixels, metafileDrawingTime());
    if (!picture)
        throw PlatformError(QStringLiteral("Picture takes too long to draw"));
    return *picture;
}

} // namespace MagickDecoder
