#include "album/LookRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Scaled layers and prepared hairstyles kept: the look shown, its "before" photo and the
// neighbours a user steps to.
constexpr size_t KeptScaled = 8;
constexpr size_t KeptPrepared = 8;

// The first output pixel whose centre lies at or right of v.
qint64 firstCentre(double v)
{
    return static_cast<qint64>(std::ceil(v - 0.5));
}

double clamped(double v, double low, double high)
{
    return std::clamp(v, low, high);
}

// A read-only window onto part of a picture in a format of whole bytes per pixel, sharing
// its pixels; the picture must outlive it.
QImage window(const QImage &source, const QRect &part)
{
    if (part == source.rect())
        return source;
    const int bytes = source.depth() / 8;
    const uchar *first = source.constScanLine(part.top()) + static_cast<qsizetype>(part.left()) * bytes;
    return QImage(first, part.width(), part.height(), source.bytesPerLine(), source.format());
}

// Where each output column (or row) samples the source for bilinear interpolation with the
// pixel centres aligned: the left source index (relative to the crop) and the weight of the
// right one out of 256.
struct Tap
{
    int index;
    int nextIndex;
    int weight;
};

std::vector<Tap> taps(qint64 first, qint64 count, double destOrigin, double scale, qint64 cropFirst, qint64 sourceCount)
{
    std::vector<Tap> result;
    result.reserve(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const double u = clamped((double(first + i) + 0.5 - destOrigin) / scale - 0.5, 0.0, double(sourceCount - 1));
        const qint64 left = static_cast<qint64>(std::floor(u));
        const qint64 right = std::min(left + 1, sourceCount - 1);
        const int weight = static_cast<int>(std::lround((u - double(left)) * 256.0));
        result.push_back({static_cast<int>(left - cropFirst), static_cast<int>(right - cropFirst), weight});
    }
    return result;
}

inline QRgb mix(QRgb a, QRgb b, int weight)
{
    // Per channel a + (b - a) * w / 256 on all four bytes, two channels at a time.
    const quint32 inverse = 256 - static_cast<quint32>(weight);
    const quint32 w = static_cast<quint32>(weight);
    const quint32 rb = (((a & 0xff00ffu) * inverse + (b & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    const quint32 ag = ((((a >> 8) & 0xff00ffu) * inverse + ((b >> 8) & 0xff00ffu) * w + 0x800080u)) & 0xff00ff00u;
    return rb | ag;
}

} // namespace

QSize LookRenderer::fittedSize(QSize bounds)
{
    const qint64 width = std::max(1, bounds.width());
    const qint64 height = std::max(1, bounds.height());
    if (width * AreaHeight <= height * AreaWidth)
        return {int(width), int(std::max<qint64>(1, width * AreaHeight / AreaWidth))};
    return {int(std::max<qint64>(1, height * AreaWidth / AreaHeight)), int(height)};
}

QImage LookRenderer::withAlpha(const QImage &shown, std::optional<QRgb> key, const QImage &alphaMaster)
{
    QImage colours = shown.convertToFormat(QImage::Format_ARGB32);
    const int width = colours.width();
    const int height = colours.height();
    QImage master;
    if (!alphaMaster.isNull()) {
        master = alphaMaster.convertToFormat(QImage::Format_ARGB32);
        if (master.size() != colours.size())
            master = master.scaled(colours.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRgb keyColour = key ? (*key & 0xffffffu) : 0;
    const auto isKey = [&](QRgb colour) { return key && (colour & 0xffffffu) == keyColour; };

    // Coverage: the master's alpha, or all-or-nothing by the key.
    std::vector<uchar> alpha(static_cast<size_t>(width) * height);
    std::vector<uchar> needsColour(alpha.size(), 0);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(colours.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const bool keyed = isKey(line[x]);
            alpha[i] = master.isNull() ? (keyed ? 0 : 255) : static_cast<uchar>(qAlpha(master.pixel(x, y)));
            needsColour[i] = keyed && alpha[i] > 0;
        }
    }

    // A key-coloured pixel the master keeps takes the mean of its neighbours that carry hair
    // colour, a ring at a time; one left without any after a few rings is dropped.
    for (int ring = 0; ring < 4; ++ring) {
        std::vector<std::pair<size_t, QRgb>> filled;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                if (!needsColour[i])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                            continue;
                        const size_t j = static_cast<size_t>(ny) * width + nx;
                        const QRgb c = colours.pixel(nx, ny);
                        if (needsColour[j] || isKey(c))
                            continue;
                        r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                    }
                if (n > 0)
                    filled.emplace_back(i, qRgb(r / n, g / n, b / n));
            }
        if (filled.empty())
            break;
        for (const auto &[i, colour] : filled) {
            colours.setPixel(int(i % width), int(i / width), colour);
            needsColour[i] = 0;
        }
    }

    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(colours.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const int a = needsColour[i] ? 0 : alpha[i];
            line[x] = (line[x] & 0xffffffu) | (QRgb(a) << 24);
        }
    }
    return colours.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

LookRenderer::ScaledPart LookRenderer::scaledPart(const QImage &source, const QRectF &dest, QSize clip)
{
    if (source.isNull() || !(dest.width() > 0) || !(dest.height() > 0) || clip.isEmpty())
        return {};
    // The output pixels whose centres the layer covers.
    const qint64 x0 = std::max<qint64>(0, firstCentre(dest.left()));
    const qint64 x1 = std::min<qint64>(clip.width(), firstCentre(dest.right()));
    const qint64 y0 = std::max<qint64>(0, firstCentre(dest.top()));
    const qint64 y1 = std::min<qint64>(clip.height(), firstCentre(dest.bottom()));
    if (x0 >= x1 || y0 >= y1)
        return {};

    const qint64 sourceWidth = source.width();
    const qint64 sourceHeight = source.height();
    const double fx = dest.width() / double(sourceWidth);
    const double fy = dest.height() / double(sourceHeight);
    // The source pixels under those output pixels, one more on each side for the filters.
    const auto sourceAt = [](double v, double origin, double f) { return (v - origin) / f; };
    const qint64 sx0 =
        std::clamp<qint64>(qint64(std::floor(sourceAt(double(x0), dest.left(), fx))) - 1, 0, sourceWidth);
    const qint64 sx1 = std::clamp<qint64>(qint64(std::ceil(sourceAt(double(x1), dest.left(), fx))) + 1, 0, sourceWidth);
    const qint64 sy0 =
        std::clamp<qint64>(qint64(std::floor(sourceAt(double(y0), dest.top(), fy))) - 1, 0, sourceHeight);
    const qint64 sy1 = std::clamp<qint64>(qint64(std::ceil(sourceAt(double(y1), dest.top(), fy))) + 1, 0, sourceHeight);
    if (sx0 >= sx1 || sy0 >= sy1)
        return {};
    const QRect crop(int(sx0), int(sy0), int(sx1 - sx0), int(sy1 - sy0));
    const bool opaque = !source.hasAlphaChannel();

    // Shrinking: Qt's smooth scaling averages the area each output pixel covers. The crop's
    // own rectangle in the output is rounded to whole pixels, which moves it by at most half
    // an output pixel.
    if (fx < 1.0 || fy < 1.0) {
        const qint64 cx0 = firstCentre(dest.left() + double(sx0) * fx);
        const qint64 cx1 = firstCentre(dest.left() + double(sx1) * fx);
        const qint64 cy0 = firstCentre(dest.top() + double(sy0) * fy);
        const qint64 cy1 = firstCentre(dest.top() + double(sy1) * fy);
        // Growing hugely in the other direction is left to the bilinear path, whose size the
        // output bounds.
        if (cx1 - cx0 <= 2 * qint64(clip.width()) + 8 && cy1 - cy0 <= 2 * qint64(clip.height()) + 8 && cx1 > cx0 &&
            cy1 > cy0) {
            const QImage part = window(source, crop);
            QImage scaled =
                part.scaled(int(cx1 - cx0), int(cy1 - cy0), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled = scaled.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            return {scaled, QPoint(int(cx0), int(cy0))};
        }
    }

    // Growing: bilinear with the pixel centres aligned, clamped at the picture's edges.
    const QImage part =
        window(source, crop).convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    const std::vector<Tap> columns = taps(x0, x1 - x0, dest.left(), fx, sx0, sourceWidth);
    const std::vector<Tap> rows = taps(y0, y1 - y0, dest.top(), fy, sy0, sourceHeight);
    QImage result(int(x1 - x0), int(y1 - y0), part.format());
    std::vector<QRgb> upper(columns.size());
    std::vector<QRgb> lower(columns.size());
    int upperRow = -1, lowerRow = -1;
    const auto fillRow = [&](std::vector<QRgb> &row, int index) {
        const QRgb *line = reinterpret_cast<const QRgb *>(part.constScanLine(index));
        for (size_t i = 0; i < columns.size(); ++i)
            row[i] = mix(line[columns[i].index], line[columns[i].nextIndex], columns[i].weight);
    };
    for (size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].index != upperRow) {
            if (rows[y].index == lowerRow)
                std::swap(upper, lower);
            else
                fillRow(upper, rows[y].index);
            upperRow = rows[y].index;
            lowerRow = -1;
        }
        if (rows[y].nextIndex != lowerRow) {
            fillRow(lower, rows[y].nextIndex);
            lowerRow = rows[y].nextIndex;
        }
        QRgb *out = reinterpret_cast<QRgb *>(result.scanLine(int(y)));
        for (size_t x = 0; x < columns.size(); ++x)
            out[x] = mix(upper[x], lower[x], rows[y].weight);
    }
    return {result, QPoint(int(x0), int(y0))};
}

const QImage &LookRenderer::prepared(const ComposeLayer &layer, const QImage &alphaMaster)
{
    const qint64 picture = layer.picture.cacheKey();
    const qint64 alpha = alphaMaster.isNull() ? 0 : alphaMaster.cacheKey();
    for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
        if (it->picture == picture && it->alpha == alpha && it->key == layer.key) {
            std::rotate(m_prepared.begin(), it, it + 1);
            return m_prepared.front().prepared;
        }

    QImage result;
    if (layer.key || !alphaMaster.isNull()) {
        result = withAlpha(layer.picture, layer.key, alphaMaster);
    } else {
        // An opaque layer is read where it lies when its format has whole bytes per pixel;
        // any alpha it carries is ignored, as the snapshot ignores it.
        switch (layer.picture.format()) {
        case QImage::Format_RGB888:
        case QImage::Format_RGB32:
        case QImage::Format_Grayscale8:
            result = layer.picture;
            break;
        default:
            result = layer.picture.convertToFormat(QImage::Format_RGB32);
            break;
        }
    }
    m_prepared.insert(m_prepared.begin(), {picture, alpha, layer.key, result});
    if (m_prepared.size() > KeptPrepared)
        m_prepared.pop_back();
    return m_prepared.front().prepared;
}

const LookRenderer::ScaledPart &LookRenderer::scaled(const QImage &picture, const QRectF &dest, QSize clip)
{
    const qint64 key = picture.cacheKey();
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->picture == key && it->dest == dest && it->clip == clip) {
            std::rotate(m_scaled.begin(), it, it + 1);
            return m_scaled.front().part;
        }
    m_scaled.insert(m_scaled.begin(), {key, dest, clip, scaledPart(picture, dest, clip)});
    if (m_scaled.size() > KeptScaled)
        m_scaled.pop_back();
    return m_scaled.front().part;
}

QImage LookRenderer::render(const LookLayers &look, QSize outputSize)
{
    if (outputSize.isEmpty() || outputSize.width() > MaxSide || outputSize.height() > MaxSide)
        return {};
    QImage canvas(outputSize, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const double sx = double(outputSize.width()) / AreaWidth;
    const double sy = double(outputSize.height()) / AreaHeight;
    QPainter painter(&canvas);

    const auto draw = [&](const ComposeLayer &layer, const QImage &alphaMaster, qint64 left, qint64 top) {
        if (layer.picture.isNull() || layer.width <= 0 || layer.height <= 0)
            return;
        const QImage &source = prepared(layer, alphaMaster);
        const QRectF dest(double(left) * sx, double(top) * sy, double(layer.width) * sx, double(layer.height) * sy);
        const ScaledPart &part = scaled(source, dest, outputSize);
        if (!part.picture.isNull())
            painter.drawImage(part.at, part.picture);
    };
    draw(look.photo, QImage(), SnapshotComposer::photoLeft(look.photo.left),
         SnapshotComposer::photoTop(look.photo.top));
    draw(look.hairstyle, look.hairstyleAlpha, SnapshotComposer::hairstyleLeft(look.hairstyle.left),
         SnapshotComposer::hairstyleTop(look.hairstyle.top));
    painter.end();
    return canvas;
}
