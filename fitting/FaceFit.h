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

// The top of a face, where a hairstyle sits on it: the temples and the hairline's middle.
struct FaceOutline
{
    QPointF leftTemple;
    QPointF rightTemple;
    QPointF hairline;

    double templeWidth() const;
};

struct FoundFace;

// The outline of a found face in the picture's coordinates: the finder's own points, or,
// where it gave none, judged from the eyes and the mouth by a face's usual proportions,
// along the face's own axes when the head is tilted.
FaceOutline faceOutline(const FoundFace &face);

// The outline of a picture of `picture` pixels drawn stretched to `rect`, in the area's
// coordinates.
FaceOutline outlineInArea(const FaceOutline &outline, QSize picture, const LayerRect &rect);

struct HairstyleOpening;

// The hairstyle layer's rectangle that lays the opening of a bitmap of `bitmap` pixels on
// the face, at one scale for both directions: the opening's width across the temples, its
// middle on the face's middle, its top on the hairline. Under a fringe, which hides the
// hairline, the bitmap's eye row (160 of 312) goes to the eyes instead. Nothing when the
// rectangle would not fit in the layer's values.
std::optional<LayerRect> hairstyleRectForFace(const HairstyleOpening &opening, QSize bitmap, const FaceOutline &face,
                                              QPointF eyeMiddle);
