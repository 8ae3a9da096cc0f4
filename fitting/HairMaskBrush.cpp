#include "fitting/HairMaskBrush.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

void HairMaskBrush::resize(int steps)
{
    m_radius = std::clamp(m_radius + 2 * steps, MinRadius, MaxRadius);
}

QPointF HairMaskBrush::toPhoto(QPointF areaPoint, const LayerRect &rect, double degrees, QSize photoSize, double *scale)
{
    const double sx = rect.width > 0 ? double(photoSize.width()) / rect.width : 1.0;
    const double sy = rect.height > 0 ? double(photoSize.height()) / rect.height : 1.0;
    if (scale)
        *scale = (sx + sy) / 2;
    QPointF p = areaPoint;
    if (degrees != 0 && std::isfinite(degrees)) {
        // The photo is drawn turned clockwise about its centre: the point is turned back.
        const QPointF centre(rect.left + rect.width / 2.0, rect.top + rect.height / 2.0);
        p = QTransform().translate(centre.x(), centre.y()).rotate(-degrees).translate(-centre.x(), -centre.y()).map(p);
    }
    return {(p.x() - rect.left) * sx, (p.y() - rect.top) * sy};
}

void HairMaskBrush::paint(QImage &mask, QPointF from, QPointF to, double radius, bool add)
{
    if (mask.isNull() || !(radius > 0) || !std::isfinite(from.x() + from.y() + to.x() + to.y()))
        return;
    if (mask.format() != QImage::Format_Grayscale8)
        mask = mask.convertToFormat(QImage::Format_Grayscale8);
    const double soft = std::max(1.0, radius / 3);
    const double x0 = std::min(from.x(), to.x()) - radius, x1 = std::max(from.x(), to.x()) + radius;
    const double y0 = std::min(from.y(), to.y()) - radius, y1 = std::max(from.y(), to.y()) + radius;
    const int left = int(std::clamp(std::floor(x0), 0.0, double(mask.width())));
    const int right = int(std::clamp(std::ceil(x1), 0.0, double(mask.width() - 1)));
    const int top = int(std::clamp(std::floor(y0), 0.0, double(mask.height())));
    const int bottom = int(std::clamp(std::ceil(y1), 0.0, double(mask.height() - 1)));
    const QPointF d = to - from;
    const double length2 = QPointF::dotProduct(d, d);
    for (int y = top; y <= bottom; ++y) {
        uchar *row = mask.scanLine(y);
        for (int x = left; x <= right; ++x) {
            // The distance from the pixel's centre to the stroke's segment.
            const QPointF p(x + 0.5, y + 0.5);
            const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - from, d) / length2, 0.0, 1.0) : 0.0;
            const QPointF nearest = from + t * d;
            const double distance = std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
            if (distance >= radius)
                continue;
            const double strength = std::clamp((radius - distance) / soft, 0.0, 1.0);
            const int brush = int(std::lround(255 * strength));
            row[x] = add ? uchar(std::max<int>(row[x], brush)) : uchar(std::min<int>(row[x], 255 - brush));
        }
    }
}

QImage HairMaskBrush::overlay(const QImage &photo, const QImage &mask, QSize size)
{
    if (photo.isNull())
        return photo;
    const QSize target = photo.size().scaled(size.boundedTo(photo.size()).expandedTo({1, 1}), Qt::KeepAspectRatio);
    QImage shown =
        photo.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    if (mask.isNull())
        return shown;
    const QImage alpha =
        mask.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < shown.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(shown.scanLine(y));
        const uchar *a = alpha.constScanLine(y);
        for (int x = 0; x < shown.width(); ++x) {
            // Half of red where the mask is full.
            const int k = a[x] / 2;
            const QRgb c = row[x];
            row[x] = qRgb(qRed(c) + (255 - qRed(c)) * k / 255, qGreen(c) * (255 - k) / 255, qBlue(c) * (255 - k) / 255);
        }
    }
    return shown;
}
