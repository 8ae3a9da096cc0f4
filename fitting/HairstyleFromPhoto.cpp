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
constexpr int SureHair = 204;
constexpr int NoHair = 12;

// A hairstyle needs at least this much hair in bitmap pixels: a face between the guide lines
// covers some 20000, a short crop seen from the front well over 3000.
constexpr double MinHairPixels = 1200;

// The mean colour of the pixels `chosen` marks, around every pixel (within about `radius`), as
// unpremultiplied RGB with the share of chosen pixels around it as alpha.
QImage localMean(const QImage &rgb, const std::vector<unsigned char> &chosen, int radius)
{
    QImage marked(rgb.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar *in = rgb.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(marked.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            out[x] = chosen[static_cast<size_t>(y) * rgb.width() + x]
                         ? qRgba(in[3 * x], in[3 * x + 1], in[3 * x + 2], 255)
                         : 0;
    }
    // Down and up again: a smooth area mean, premultiplied, so unchosen pixels weigh nothing.
    const QSize coarse(std::max(1, rgb.width() / radius), std::max(1, rgb.height() / radius));
    return marked.scaled(coarse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(rgb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The hair's own colour where the matte is soft: a pixel there is hair and backdrop blended by
// the coverage, so the backdrop's share is taken out again; where the coverage is too thin to
// say, the colour of the sure hair nearby. Returns the premultiplied cut-out.
QImage unblended(const QImage &rgb, const QImage &hair)
{
    const int w = rgb.width(), h = rgb.height();
    std::vector<unsigned char> sure(static_cast<size_t>(w) * h), back(sure.size());
    for (int y = 0; y < h; ++y) {
        const uchar *a = hair.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            sure[static_cast<size_t>(y) * w + x] = a[x] >= SureHair;
            back[static_cast<size_t>(y) * w + x] = a[x] <= NoHair;
        }
    }
    const int radius = std::max(2, std::max(w, h) / 60);
    const QImage hairMean = localMean(rgb, sure, radius);
    const QImage backMean = localMean(rgb, back, radius);

    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        const uchar *in = rgb.constScanLine(y);
        const uchar *cover = hair.constScanLine(y);
        const auto *hm = reinterpret_cast<const QRgb *>(hairMean.constScanLine(y));
        const auto *bm = reinterpret_cast<const QRgb *>(backMean.constScanLine(y));
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = cover[x];
            if (a == 0) {
                o[x] = 0;
                continue;
            }
            double c[3] = {double(in[3 * x]), double(in[3 * x + 1]), double(in[3 * x + 2])};
            if (a < SureHair) {
                const double alpha = a / 255.0;
                const bool knowBack = qAlpha(bm[x]) > 8;
                const bool knowHair = qAlpha(hm[x]) > 8;
                const double bc[3] = {double(qRed(bm[x])), double(qGreen(bm[x])), double(qBlue(bm[x]))};
                const double hc[3] = {double(qRed(hm[x])), double(qGreen(hm[x])), double(qBlue(hm[x]))};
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
    return std::clamp(static_cast<int>(std::lround(1.0 / s)), 1, MaxScale);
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
