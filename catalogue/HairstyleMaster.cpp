#include "catalogue/HairstyleMaster.h"

#include "catalogue/CatalogueNaming.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace HairstyleMaster {

namespace {

// Pixels of one kind (hair or key) in 8-connected regions, each region's pixels by index.
std::vector<std::vector<int>> regions(const std::vector<unsigned char> &hair, int w, int h, bool ofHair)
{
    std::vector<std::vector<int>> found;
    std::vector<unsigned char> seen(hair.size(), 0);
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || (hair[start] != 0) != ofHair)
            continue;
        std::vector<int> region;
        stack.push_back(start);
        seen[start] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            region.push_back(i);
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int n = ny * w + nx;
                    if (!seen[n] && (hair[n] != 0) == ofHair) {
                        seen[n] = 1;
                        stack.push_back(n);
                    }
                }
        }
        found.push_back(std::move(region));
    }
    return found;
}

bool touchesBorder(const std::vector<int> &region, int w, int h)
{
    return std::any_of(region.begin(), region.end(), [w, h](int i) {
        const int x = i % w, y = i / w;
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    });
}

// The master at the bitmap's size, premultiplied. An exact multiple is averaged block by block
// in integers, so the result is the same on every machine; other sizes go through Qt's scaling.
QImage averagedDown(const QImage &master)
{
    const QImage src = master.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int kx = src.width() / BitmapWidth, ky = src.height() / BitmapHeight;
    if (kx < 1 || ky < 1 || src.width() != kx * BitmapWidth || src.height() != ky * BitmapHeight)
        return src.scaled(BitmapWidth, BitmapHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(BitmapWidth, BitmapHeight, QImage::Format_ARGB32_Premultiplied);
    const int n = kx * ky;
    for (int y = 0; y < BitmapHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < BitmapWidth; ++x) {
            int a = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < ky; ++dy) {
                const auto *s = reinterpret_cast<const QRgb *>(src.constScanLine(y * ky + dy)) + x * kx;
                for (int dx = 0; dx < kx; ++dx) {
                    a += qAlpha(s[dx]);
                    r += qRed(s[dx]);
                    g += qGreen(s[dx]);
                    b += qBlue(s[dx]);
                }
            }
            line[x] = qRgba((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n, (a + n / 2) / n);
        }
    }
    return out;
}

QRgb hairColour(int r, int g, int b)
{
    // Never the key nor near it, also after a tint that adds to every channel.
    return qRgb(std::max(r, 4), std::max(g, 6), std::max(b, 4));
}

// Gives every marked pixel the mean colour of the hair around it, a ring at a time inwards.
void fillFromNeighbours(QImage &keyed, std::vector<unsigned char> &fill)
{
    const int w = keyed.width(), h = keyed.height();
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::pair<int, QRgb>> ring;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!fill[static_cast<std::size_t>(y) * w + x])
                    continue;
                int r = 0, g = 0, b = 0, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || fill[static_cast<std::size_t>(ny) * w + nx])
                            continue;
                        const QRgb c = keyed.pixel(nx, ny);
                        if (c == KeyColour)
                            continue;
                        r += qRed(c);
                        g += qGreen(c);
                        b += qBlue(c);
                        ++count;
                    }
                if (count > 0)
                    ring.push_back({y * w + x, hairColour(r / count, g / count, b / count)});
            }
        for (const auto &[i, c] : ring) {
            keyed.setPixel(i % w, i / w, c);
            fill[i] = 0;
            changed = true;
        }
    }
}

} // namespace

QString masterPath(const QString &bitmapPath)
{
    const QFileInfo info(bitmapPath);
    if (info.suffix().compare(QLatin1String("bmp"), Qt::CaseInsensitive) != 0)
        return {};
    return bitmapPath.left(bitmapPath.size() - 3) + QStringLiteral("png");
}

QImage readCutOut(const QString &pngPath)
{
    // 16-bit RGBA at the largest picture the program takes, and the file's headers.
    constexpr qint64 MaxBytes = PictureFile::MaxPixels * 8 + (qint64(1) << 20);
    const QByteArray data = PictureFile::read(pngPath, std::min(MaxBytes, PictureFile::MaxFileBytes));
    if (data.isEmpty())
        PictureFile::refuseEmpty(pngPath);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    if (!size.isValid())
        throw PlatformError(QStringLiteral("Improper image header"));
    PictureFile::checkSize(size.width(), size.height());
    // Qt's own allocation limit must not refuse what ours allows.
    const qint64 depth = std::max(QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() / 8, 4);
    const int neededMegabytes = static_cast<int>((qint64(size.width()) * size.height() * depth) >> 20) + 1;
    if (QImageReader::allocationLimit() < neededMegabytes)
        QImageReader::setAllocationLimit(neededMegabytes);
    const QImage image = reader.read();
    if (image.isNull())
        throw PlatformError(QStringLiteral("Corrupt image"));
    if (!image.hasAlphaChannel())
        throw PlatformError(QStringLiteral("Obrázek „%1“ nemá průhledné okolí: účes z něj musí být "
                                           "vystřižený do PNG s průhledností.")
                                .arg(QFileInfo(pngPath).fileName()));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage loadMaster(const QString &bitmapPath)
{
    const QString path = masterPath(bitmapPath);
    if (path.isEmpty())
        return {};
    const QString found = CatalogueNaming::findHairstyleBitmap(path);
    if (!QFileInfo(found).isFile())
        return {};
    try {
        return readCutOut(found);
    } catch (const PlatformError &) {
        return {};
    }
}

QImage loadHairstyle(const QString &bitmapPath)
{
    const QString bitmap = CatalogueNaming::findHairstyleBitmap(bitmapPath);
    if (!QFileInfo::exists(bitmap)) {
        const QString master = masterPath(bitmapPath);
        const QString cutOut = master.isEmpty() ? QString() : CatalogueNaming::findHairstyleBitmap(master);
        if (!cutOut.isEmpty() && QFileInfo(cutOut).isFile())
            return keyedBitmap(readCutOut(cutOut));
    }
    return PictureLoader::loadFile(bitmap);
}

QImage keyedBitmap(const QImage &master)
{
    if (master.isNull())
        return {};
    const QImage small = averagedDown(master);
    const int w = BitmapWidth, h = BitmapHeight;
    std::vector<unsigned char> hair(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < w; ++x)
            hair[static_cast<std::size_t>(y) * w + x] = qAlpha(line[x]) >= AlphaThreshold;
    }
    // The program takes the bottom-left pixel as its transparent colour: it stays the key.
    hair[static_cast<std::size_t>(h - 1) * w] = 0;
    // A few hair pixels alone read as dirt; a few key pixels inside the hair show the photo
    // through a hole.
    for (const std::vector<int> &region : regions(hair, w, h, true))
        if (region.size() < static_cast<std::size_t>(SpeckPixels))
            for (int i : region)
                hair[i] = 0;
    std::vector<unsigned char> holes(hair.size(), 0);
    for (const std::vector<int> &region : regions(hair, w, h, false))
        if (region.size() < static_cast<std::size_t>(HolePixels) && !touchesBorder(region, w, h))
            for (int i : region)
                holes[i] = 1;

    QImage out(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(small.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!hair[static_cast<std::size_t>(y) * w + x]) {
                out.setPixel(x, y, KeyColour);
                continue;
            }
            const QRgb c = qUnpremultiply(line[x]);
            out.setPixel(x, y, hairColour(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    fillFromNeighbours(out, holes);
    return out;
}

QImage thumbnail(const QImage &master)
{
    if (master.isNull())
        return {};
    QImage out(ThumbnailWidth, ThumbnailHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = master.size().scaled(ThumbnailWidth, ThumbnailHeight, Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((ThumbnailWidth - fitted.width()) / 2, (ThumbnailHeight - fitted.height()) / 2), fitted),
                master);
    return out;
}

QImage cutOutThumbnail(const QString &pngPath)
{
    return thumbnail(readCutOut(pngPath));
}

} // namespace HairstyleMaster
