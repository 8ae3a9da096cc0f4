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

// The outline of a found face in the picture's coordinates, judged from the pupils and the
// lips' line by a face's usual proportions (a hairline hides under hair and is not seen),
// along the face's own axes when the head is tilted.
FaceOutline faceOutline(const FoundFace &face);

// Where a point of a picture of `picture` pixels lies in the area when the picture is drawn
// stretched to `rect` and turned by `degrees` clockwise about the rectangle's centre.
QPointF pictureToArea(QPointF point, QSize picture, const LayerRect &rect, double degrees = 0);

// The outline of a picture drawn so, in the area's coordinates.
FaceOutline outlineInArea(const FaceOutline &outline, QSize picture, const LayerRect &rect, double degrees = 0);

// The turn, clockwise in degrees, that levels the eyes of a face.
double levellingDegrees(const FoundFace &face);

// A face with every point turned by `degrees` clockwise about `centre`: the face as a turned
// picture shows it.
FoundFace turnedFace(const FoundFace &face, QPointF centre, double degrees);

struct HairstyleOpening;

// The hairstyle layer's rectangle that lays the opening of a bitmap of `bitmap` pixels on
// the face, at one scale for both directions: the opening's width across the temples, its
// middle on the face's middle, its top on the hairline. Under a fringe, which hides the
// hairline, the bitmap's eye row (160 of 312) goes to the eyes instead. Nothing when the
// rectangle would not fit in the layer's values.
std::optional<LayerRect> hairstyleRectForFace(const HairstyleOpening &opening, QSize bitmap, const FaceOutline &face,
                                              QPointF eyeMiddle);
