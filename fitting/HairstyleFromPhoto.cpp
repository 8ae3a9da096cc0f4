// A hairstyle cut out of a photo: the learned hair matte, the face's landmarks for the seat.
#include "fitting/HairstyleFromPhoto.h"

#include "platform/PlatformError.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The bitmap's frame the master covers.
constexpr int FrameWidth = 229;
constexpr int FrameHeight = 312;

// Coverage of at least this (of 255) is sure hair, at most NoHair sure backdrop.
constexpr int SureHair = 240;
constexpr int NoHair = 12;

// A hairstyle needs at least this much hair in bitmap pixels: a face between the guide lines
// covers some 20000, a short crop seen from the front over 7000, a bald head's temples 2000.
constexpr double MinHairPixels = 3000;

// The colour of the pixels `chosen` marks continued over the whole picture, each pixel taking
// that of the chosen ones nearest it (push-pull over a pyramid of halvings). Null when nothing
// is chosen.
QImage continued(const QImage &rgb, const std::vector<unsigned char> &chosen)
{
    if (std::find(chosen.begin(), chosen.end(), 1) == chosen.end())
        return {};
    std::vector<QImage> levels(1, QImage(rgb.size(), QImage::Format_ARGB32_Premultiplied));
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *in = rgb.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(levels[0].scanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out[x] =
                chosen[static_cast<size_t>(y) * rgb.width() + x] ? qRgb(in[3 * x], in[3 * x + 1], in[3 * x + 2]) : 0;
    }
    // Premultiplied halvings: a pixel's alpha is the share of chosen pixels under it.
    while (levels.back().width() > 1 || levels.back().height() > 1) {
        const QImage &last = levels.back();
        levels.push_back(last.scaled(std::max(1, last.width() / 2), std::max(1, last.height() / 2),
                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    QImage value;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        QImage own = level->convertToFormat(QImage::Format_ARGB32);
        if (!value.isNull()) {
            const QImage coarse = value.scaled(own.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (int y = 0; y < own.height(); ++y) {
                auto *o = reinterpret_cast<QRgb *>(own.scanLine(y));
                const auto *c = reinterpret_cast<const QRgb *>(coarse.constScanLine(y));
                for (int x = 0; x < own.width(); ++x) {
                    // A level that saw enough chosen pixels here speaks for itself.
                    const double trust = std::min(1.0, 4.0 * qAlpha(o[x]) / 255.0);
                    const auto mix = [trust](int a, int b) { return int(std::lround(trust * a + (1 - trust) * b)); };
                    o[x] = qRgb(mix(qRed(o[x]), qRed(c[x])), mix(qGreen(o[x]), qGreen(c[x])),
                                mix(qBlue(o[x]), qBlue(c[x])));
                }
            }
        } else {
            own.fill(own.pixel(0, 0) | 0xff000000);
        }
        value = own;
    }
    return value;
}

// The hair's own colour where the matte is soft: a pixel there is hair and backdrop blended by
// the coverage, so the backdrop's share is taken out again; where the coverage is too thin to
// say, the colour of the sure hair nearby. Returns the premultiplied cut-out.
QImage unblended(const QImage &rgb, const QImage &hair)
{
    const int w = rgb.width(), h = rgb.height();
    // The colours around are smooth: they are found on a copy of at most about a megapixel.
    const int step = std::max(1, static_cast<int>(std::ceil(std::sqrt(w * static_cast<double>(h) / 1e6))));
    const QSize small(std::max(1, w / step), std::max(1, h / step));
    const QImage rgbSmall = step == 1 ? rgb : rgb.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage hairSmall = step == 1 ? hair : hair.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<unsigned char> sure(static_cast<size_t>(small.width()) * small.height()), back(sure.size());
    for (int y = 0; y < small.height(); ++y) {
        const uchar *a = hairSmall.constScanLine(y);
        for (int x = 0; x < small.width(); ++x) {
            sure[static_cast<size_t>(y) * small.width() + x] = a[x] >= SureHair;
            back[static_cast<size_t>(y) * small.width() + x] = a[x] <= NoHair;
        }
    }
    const auto around = [&](const std::vector<unsigned char> &chosen) {
        const QImage found = continued(rgbSmall, chosen);
        return step == 1 || found.isNull() ? found
                                           : found.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                                 .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage hairMean = around(sure);
    const QImage backMean = around(back);

    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const uchar *in = rgb.constScanLine(y);
        const uchar *cover = hair.constScanLine(y);
        const auto *hm = hairMean.isNull() ? nullptr : reinterpret_cast<const QRgb *>(hairMean.constScanLine(y));
        const auto *bm = backMean.isNull() ? nullptr : reinterpret_cast<const QRgb *>(backMean.constScanLine(y));
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = cover[x];
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            double c[3] = {double(in[3 * x]), double(in[3 * x + 1]), double(in[3 * x + 2])};
            if (a < 255) {
                const double alpha = a / 255.0;
                const bool knowBack = bm != nullptr;
                const bool knowHair = hm != nullptr;
                const QRgb b = knowBack ? bm[x] : 0, hr = knowHair ? hm[x] : 0;
                const double bc[3] = {double(qRed(b)), double(qGreen(b)), double(qBlue(b))};
                const double hc[3] = {double(qRed(hr)), double(qGreen(hr)), double(qBlue(hr))};
                // How far the estimate from the blend is trusted; thin coverage magnifies noise.
                const double trust = std::clamp((alpha - 0.1) / 0.4, 0.0, 1.0);
                for (int k = 0; k < 3; ++k) {
                    const double own = knowBack ? std::clamp((c[k] - (1 - alpha) * bc[k]) / alpha, 0.0, 255.0) : c[k];
                    c[k] = knowHair ? trust * own + (1 - trust) * hc[k] : own;
                }
            }
            o[x] = qPremultiply(qRgba(int(std::lround(c[0])), int(std::lround(c[1])), int(std::lround(c[2])), a));
        }
    }
    return out;
}

// Drops what the matte found away from the head (a dark collar, a helmet's shadow): at the
// bitmap's size, only regions of hair that reach above the eyes, or are at least a quarter of
// the largest one, are kept, with a margin for their soft edges.
void keepTheHead(QImage &master, int scale)
{
    const QImage coarse = master.scaled(FrameWidth, FrameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int w = FrameWidth, h = FrameHeight;
    std::vector<int> label(static_cast<size_t>(w) * h, -1);
    std::vector<int> sizes;
    std::vector<bool> high;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (label[start] != -1 || qAlpha(coarse.pixel(start % w, start / w)) < NoHair)
            continue;
        const int id = static_cast<int>(sizes.size());
        sizes.push_back(0);
        high.push_back(false);
        label[start] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            ++sizes[id];
            const int x = i % w, y = i / w;
            if (y < HairCutoutGeometry::EyeY)
                high[id] = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int n = ny * w + nx;
                    if (label[n] == -1 && qAlpha(coarse.pixel(nx, ny)) >= NoHair) {
                        label[n] = id;
                        stack.push_back(n);
                    }
                }
        }
    }
    const int largest = sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
    std::vector<unsigned char> keep(label.size(), 0);
    constexpr int Margin = 2;
    for (int i = 0; i < w * h; ++i) {
        const int id = label[i];
        if (id < 0 || !(high[id] || 4 * sizes[id] >= largest))
            continue;
        const int x = i % w, y = i / w;
        for (int dy = -Margin; dy <= Margin; ++dy)
            for (int dx = -Margin; dx <= Margin; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h)
                    keep[static_cast<size_t>(ny) * w + nx] = 1;
            }
    }
    for (int y = 0; y < master.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(master.scanLine(y));
        const size_t row = static_cast<size_t>(std::min(h - 1, y / scale)) * w;
        for (int x = 0; x < master.width(); ++x)
            if (!keep[row + std::min(w - 1, x / scale)])
                line[x] = 0;
    }
}

} // namespace

namespace HairCutoutGeometry {

QTransform photoToBitmap(QPointF eyeMiddle, QPointF mouth, double rollDegrees)
{
    const double a = rollDegrees * std::numbers::pi / 180;
    // The mouth's distance below the eyes along the face's own downward axis.
    const QPointF d = mouth - eyeMiddle;
    const double down = -d.x() * std::sin(a) + d.y() * std::cos(a);
    const double s = down > 0 ? (MouthY - EyeY) / down : 1.0;
    QTransform t;
    t.translate(EyeX, EyeY);
    t.scale(s, s);
    t.rotate(-rollDegrees);
    t.translate(-eyeMiddle.x(), -eyeMiddle.y());
    return t;
}

int masterScale(const QTransform &photoToBitmap)
{
    // Photo pixels per bitmap pixel: the inverse of the transform's scale.
    const double s = std::hypot(photoToBitmap.m11(), photoToBitmap.m12());
    if (!(s > 0))
        return 1;
    return static_cast<int>(std::lround(std::clamp(1.0 / s, 1.0, static_cast<double>(MaxScale))));
}

QImage cutOut(const QImage &photo, const QImage &hair, const QTransform &photoToBitmap, int scale)
{
    QImage master(FrameWidth * scale, FrameHeight * scale, QImage::Format_ARGB32_Premultiplied);
    master.fill(Qt::transparent);
    if (photo.isNull() || hair.size() != photo.size() || !photoToBitmap.isInvertible())
        return master;
    QTransform toMaster = photoToBitmap;
    toMaster *= QTransform::fromScale(scale, scale);
    // Only the part of the photo that lands in the frame is worked on.
    const QRect region = toMaster.inverted()
                             .mapRect(QRectF(master.rect()))
                             .toAlignedRect()
                             .adjusted(-2, -2, 2, 2)
                             .intersected(photo.rect());
    if (region.isEmpty())
        return master;
    QImage rgb = photo.copy(region).convertToFormat(QImage::Format_RGB888);
    QImage cover = hair.copy(region).convertToFormat(QImage::Format_Grayscale8);
    // A photo far finer than the master is reduced first: the turn samples bilinearly.
    const double factor = std::hypot(toMaster.m11(), toMaster.m12());
    QTransform fromWork = QTransform::fromTranslate(region.x(), region.y());
    if (factor < 0.7) {
        const QSize reduced(std::max(1, static_cast<int>(std::lround(region.width() * factor))),
                            std::max(1, static_cast<int>(std::lround(region.height() * factor))));
        fromWork = QTransform::fromScale(double(region.width()) / reduced.width(),
                                         double(region.height()) / reduced.height()) *
                   fromWork;
        rgb = rgb.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cover = cover.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const QImage source = unblended(rgb, cover);
    QPainter painter(&master);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(fromWork * toMaster);
    painter.drawImage(QPointF(0, 0), source);
    painter.end();
    keepTheHead(master, scale);
    return master;
}

} // namespace HairCutoutGeometry

HairstyleFromPhoto::HairstyleFromPhoto(const QString &modelFolder) : m_finder(modelFolder) {}

HairCutout HairstyleFromPhoto::cutOut(const QImage &photo)
{
    const std::optional<OwnHairMasks> masks = photo.isNull() ? std::nullopt : m_finder.find(photo);
    if (!masks)
        throw PlatformError(QStringLiteral("Na fotce se nenašel žádný obličej, účes z ní nelze vytvořit."));
    const FaceLandmarkSet &face = masks->face;
    const QPointF eyes = (face.leftPupil + face.rightPupil) / 2;
    const QPointF mouth = face.lipMiddle();
    HairCutout out;
    out.photoToBitmap = HairCutoutGeometry::photoToBitmap(eyes, mouth, face.rollDegrees);
    out.scale = HairCutoutGeometry::masterScale(out.photoToBitmap);
    out.master = HairCutoutGeometry::cutOut(photo, masks->hair, out.photoToBitmap, out.scale);

    // What would be hair in the bitmap, in bitmap pixels.
    double covered = 0;
    for (int y = 0; y < out.master.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(out.master.constScanLine(y));
        for (int x = 0; x < out.master.width(); ++x)
            covered += qAlpha(line[x]) >= 110;
    }
    if (covered / (out.scale * out.scale) < MinHairPixels)
        throw PlatformError(QStringLiteral("Na fotce nejsou vidět žádné vlasy, účes z ní nelze vytvořit."));
    return out;
}
