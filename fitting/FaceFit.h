#pragma once

#include "fitting/LayerRect.h"

#include <QPointF>
#include <QSize>

#include <optional>

// Where the guide lines lie, in the fitting area's client coordinates: the middles of the eye
// line, the mouth line and the centre line.
struct GuideTargets
{
    double eyeY = 0;
    double mouthY = 0;
    double centreX = 0;
};

// The targets of three guide-line rectangles (eye line, mouth line, centre line).
GuideTargets guideTargets(const LayerRect &eyeLine, const LayerRect &mouthLine, const LayerRect &centreLine);

// The photo layer's rectangle that draws a picture of `picture` pixels with `eyeMiddle` (the
// middle between the eyes) on the eye line and the centre line, and the row `mouthY` on the
// mouth line, at one scale for both directions. Picture coordinates are continuous: pixel
// (i, j) covers [i, i + 1) x [j, j + 1). Nothing when the mouth does not lie below the eyes,
// the picture is empty, or the rectangle would not fit in the layer's 32-bit values.
std::optional<LayerRect> photoRectForFace(QPointF eyeMiddle, double mouthY, QSize picture, const GuideTargets &lines);
