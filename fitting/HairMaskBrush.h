#pragma once

#include "platform/LayerRect.h"

#include <QImage>
#include <QPointF>
#include <QSize>

// "Upravit masku vlasů": a round brush that adds hair to the own-hair mask or takes it away,
// its edge soft over a third of its radius. Points come in the fitting area's coordinates and
// are taken into the photo through its layer's rectangle and turn.
class HairMaskBrush
{
public:
    // The brush's radius in the fitting area's pixels.
    static constexpr int MinRadius = 2;
    static constexpr int MaxRadius = 60;
    static constexpr int StartRadius = 10;

    int radius() const { return m_radius; }
    // One wheel step larger (positive) or smaller (negative), within the limits.
    void resize(int steps);

    // Where a point of the area lies in a photo of `photoSize` laid into `rect` turned by
    // `degrees` about its centre; the scale from area to photo pixels in `scale`.
    static QPointF toPhoto(QPointF areaPoint, const LayerRect &rect, double degrees, QSize photoSize,
                           double *scale = nullptr);
    // Paints a stroke from `from` to `to` (photo pixels) into `mask` (Grayscale8): adding raises
    // the mask to the brush, removing lowers it. Points outside the mask paint what they reach.
    static void paint(QImage &mask, QPointF from, QPointF to, double radius, bool add);
    // The photo as the brush shows it, no larger than `size` (nor than the photo): the mask a
    // red tint over it. The photo alone without a mask.
    static QImage overlay(const QImage &photo, const QImage &mask, QSize size);

private:
    int m_radius = StartRadius;
};
