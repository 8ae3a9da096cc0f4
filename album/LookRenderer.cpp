#include "album/LookRenderer.h"

#include "platform/PhotoBackdrop.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Scaled layers and prepared hairstyles kept: the look shown, its "before" photo and the
// neighbours a user steps to.
constexpr size_t KeptScaled = 8;
constexpr size_t KeptPrepared = 8;
// Backdrops and turned photos kept: the look shown and its neighbours.
constexpr size_t KeptScenes = 4;
// How far from the hair the key pixels take the hair's colour.
constexpr int EdgeRings = 3;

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

// Alpha a made steeper around half: (a - 127.5) * ramp + 127.5, clamped.
std::array<uchar, 256> rampTable(double ramp)
{
    std::array<uchar, 256> table{};
    for (int a = 0; a < 256; ++a)
        table[size_t(a)] = uchar(std::clamp<long>(std::lround((a - 127.5) * ramp + 127.5), 0, 255));
    return table;
}

// A straight-alpha picture with its alpha ramped, premultiplied.
QImage premultiplied(const QImage &straight, const std::array<uchar, 256> &ramp)
{
    QImage result = straight.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0xffffffu) | (QRgb(ramp[qAlpha(line[x])]) << 24);
    }
    return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

QSize LookRenderer::handOverSize(const LookLayers &look, int maxHeight)
{
    qint64 height = AreaHeight;
    if (!look.photo.picture.isNull() && look.photo.height > 0)
        height = std::max<qint64>(AreaHeight, qint64(AreaHeight) * look.photo.picture.height() / look.photo.height);
    height = std::min<qint64>(height, std::max(AreaHeight, maxHeight));
    return {int((height * AreaWidth + AreaHeight / 2) / AreaHeight), int(height)};
}

QImage LookRenderer::withAlpha(const QImage &shown, std::optional<QRgb> key, const QImage &alphaMaster)
{
    QImage colours = shown.convertToFormat(QImage::Format_ARGB32);
    const int width = colours.width();
    const int height = colours.height();
    if (colours.isNull())
        return colours;
    QImage master;
    if (!alphaMaster.isNull()) {
        master = alphaMaster.convertToFormat(QImage::Format_ARGB32);
        if (master.size() != colours.size())
            master = master.scaled(colours.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QRgb keyColour = key ? (*key & 0xffffffu) : 0;
    const size_t count = size_t(width) * size_t(height);
    const auto index = [width](int x, int y) { return size_t(y) * size_t(width) + size_t(x); };
    QRgb *pixels = reinterpret_cast<QRgb *>(colours.bits());
    const auto pixelAt = [&](int x, int y) -> QRgb & { return pixels[index(x, y)]; };
    static_assert(sizeof(QRgb) == 4);
    Q_ASSERT(colours.bytesPerLine() == width * 4);

    // Which pixels carry hair colour: every pixel not of the key colour that the master, if
    // any, covers at all (a master's bare pixels hold no colour of their own).
    std::vector<uchar> hair(count);
    for (int y = 0; y < height; ++y) {
        const QRgb *cover = master.isNull() ? nullptr : reinterpret_cast<const QRgb *>(master.constScanLine(y));
        for (int x = 0; x < width; ++x)
            hair[index(x, y)] = (!key || (pixelAt(x, y) & 0xffffffu) != keyColour) && (!cover || qAlpha(cover[x]) > 0);
    }

    // Key pixels near the hair take the mean colour of their neighbours that have one, a ring
    // at a time, so filtering across the edge blends hair with hair, never with the key.
    std::vector<uchar> known = hair;
    for (int ring = 0; ring < EdgeRings; ++ring) {
        std::vector<std::pair<size_t, QRgb>> filled;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (known[index(x, y)])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx)
                        if (known[index(nx, ny)]) {
                            const QRgb c = pixelAt(nx, ny);
                            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                        }
                if (n > 0)
                    filled.emplace_back(index(x, y), qRgb(r / n, g / n, b / n));
            }
        for (const auto &[i, colour] : filled) {
            pixels[i] = colour;
            known[i] = 1;
        }
    }

    // Coverage: the master's alpha, where a pixel with no colour near it shows nothing; or
    // the key's all-or-nothing softened by a [1 4 1] / 6 filter both ways, whose half-way
    // line runs smoothly along the key's stairs. KeyEdgeRamp turns it back into a step of
    // one pixel.
    std::vector<int> across(count);
    if (master.isNull()) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                across[index(x, y)] = 4 * hair[index(x, y)] + hair[index(std::max(0, x - 1), y)] +
                                      hair[index(std::min(width - 1, x + 1), y)];
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = index(x, y);
            int alpha = 0;
            if (!master.isNull()) {
                alpha = known[i] ? qAlpha(master.pixel(x, y)) : 0;
            } else {
                const int sum = 4 * across[i] + across[index(x, std::max(0, y - 1))] +
                                across[index(x, std::min(height - 1, y + 1))];
                alpha = (sum * 255 + 18) / 36;
            }
            pixels[i] = known[i] ? (pixels[i] & 0xffffffu) | (QRgb(alpha) << 24) : qRgba(0, 0, 0, 0);
        }
    return colours;
}

LookRenderer::ScaledPart LookRenderer::scaledPart(const QImage &source, const QRectF &dest, QSize clip,
                                                  double alphaRamp)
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
    const std::array<uchar, 256> ramp = rampTable(alphaRamp);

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
            const QImage part = opaque ? window(source, crop) : premultiplied(window(source, crop), ramp);
            QImage scaled =
                part.scaled(int(cx1 - cx0), int(cy1 - cy0), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled = scaled.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
            return {scaled, QPoint(int(cx0), int(cy0))};
        }
    }

    // Growing: bilinear with the pixel centres aligned, clamped at the picture's edges.
    // A layer with alpha is filtered straight, its colours and its coverage each on their own,
    // then the coverage is ramped and the colour premultiplied.
    const QImage part = window(source, crop).convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const std::vector<Tap> columns = taps(x0, x1 - x0, dest.left(), fx, sx0, sourceWidth);
    const std::vector<Tap> rows = taps(y0, y1 - y0, dest.top(), fy, sy0, sourceHeight);
    QImage result(int(x1 - x0), int(y1 - y0), opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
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
        if (!opaque)
            for (size_t x = 0; x < columns.size(); ++x)
                out[x] = qPremultiply((out[x] & 0xffffffu) | (QRgb(ramp[qAlpha(out[x])]) << 24));
    }
    return {result, QPoint(int(x0), int(y0))};
}

const LookRenderer::PreparedEntry &LookRenderer::prepared(const ComposeLayer &layer, const QImage &alphaMaster)
{
    const qint64 picture = layer.picture.cacheKey();
    const qint64 alpha = alphaMaster.isNull() ? 0 : alphaMaster.cacheKey();
    for (auto it = m_prepared.begin(); it != m_prepared.end(); ++it)
        if (it->picture == picture && it->alpha == alpha && it->key == layer.key) {
            std::rotate(m_prepared.begin(), it, it + 1);
            return m_prepared.front();
        }

    QImage result;
    double ramp = 1.0;
    if (layer.key || !alphaMaster.isNull()) {
        result = withAlpha(layer.picture, layer.key, alphaMaster);
        ramp = alphaMaster.isNull() ? KeyEdgeRamp : 1.0;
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
    m_prepared.insert(m_prepared.begin(), {picture, alpha, layer.key, result, ramp});
    if (m_prepared.size() > KeptPrepared)
        m_prepared.pop_back();
    return m_prepared.front();
}

const LookRenderer::ScaledPart &LookRenderer::scaled(const PreparedEntry &layer, const QRectF &dest, QSize clip)
{
    const qint64 key = layer.prepared.cacheKey();
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->picture == key && it->dest == dest && it->clip == clip) {
            std::rotate(m_scaled.begin(), it, it + 1);
            return m_scaled.front().part;
        }
    m_scaled.insert(m_scaled.begin(), {key, dest, clip, scaledPart(layer.prepared, dest, clip, layer.ramp)});
    if (m_scaled.size() > KeptScaled)
        m_scaled.pop_back();
    return m_scaled.front().part;
}

const QImage &LookRenderer::photoScene(const ComposeLayer &photo, const QRectF &dest, QSize outputSize)
{
    const qint64 picture = photo.picture.cacheKey();
    for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it)
        if (it->picture == picture && it->dest == dest && it->clip == outputSize && it->degrees == photo.degrees &&
            it->backdrop == photo.continueBackdrop) {
            std::rotate(m_scenes.begin(), it, it + 1);
            return m_scenes.front().scene;
        }

    // As the snapshot draws them: the backdrop under the whole output, then the turned photo
    // reduced from its own pixels to about its drawn size and turned smoothly about the
    // centre of its rectangle.
    const bool turned = photo.degrees != 0 && std::isfinite(photo.degrees);
    QImage scene(outputSize, QImage::Format_RGB32);
    scene.fill(Qt::white);
    const QImage small = PhotoBackdrop::reduced(photo.picture, PhotoBackdrop::reducedSize(outputSize, dest));
    QPainter painter(&scene);
    if (photo.continueBackdrop) {
        const QImage backdrop = PhotoBackdrop::renderReduced(outputSize, small, dest, photo.degrees);
        if (!backdrop.isNull())
            painter.drawImage(0, 0, backdrop);
    }
    if (turned) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(dest.center());
        painter.rotate(photo.degrees);
        painter.translate(-dest.center());
        painter.drawImage(dest, small);
    }
    painter.end();
    m_scenes.insert(m_scenes.begin(), {picture, dest, outputSize, photo.degrees, photo.continueBackdrop, scene});
    if (m_scenes.size() > KeptScenes)
        m_scenes.pop_back();
    return m_scenes.front().scene;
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
        const PreparedEntry &source = prepared(layer, alphaMaster);
        const QRectF dest(double(left) * sx, double(top) * sy, double(layer.width) * sx, double(layer.height) * sy);
        const ScaledPart &part = scaled(source, dest, outputSize);
        if (!part.picture.isNull())
            painter.drawImage(part.at, part.picture);
    };
    const ComposeLayer &photo = look.photo;
    const bool turned = photo.degrees != 0 && std::isfinite(photo.degrees);
    if ((photo.continueBackdrop || turned) && !photo.picture.isNull() && photo.width > 0 && photo.height > 0) {
        const QRectF dest(double(SnapshotComposer::photoLeft(photo.left)) * sx,
                          double(SnapshotComposer::photoTop(photo.top)) * sy, double(photo.width) * sx,
                          double(photo.height) * sy);
        painter.drawImage(0, 0, photoScene(photo, dest, outputSize));
    }
    if (!turned)
        draw(photo, QImage(), SnapshotComposer::photoLeft(photo.left), SnapshotComposer::photoTop(photo.top));
    draw(look.hairstyle, look.hairstyleAlpha, SnapshotComposer::hairstyleLeft(look.hairstyle.left),
         SnapshotComposer::hairstyleTop(look.hairstyle.top));
    painter.end();
    return canvas;
}
