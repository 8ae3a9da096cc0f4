#pragma once

#include "fitting/FaceLandmarks.h"
#include "fitting/OwnHair.h"

#include <QImage>
#include <QString>
#include <QTransform>

// A hairstyle cut out of a photo of someone wearing it: the person's hair (a fringe over the
// forehead included, the face's skin never) with its own light and shade, turned level and
// scaled so that the eyes and the mouth land where a catalogue hairstyle expects them (the
// guide lines' rows and column of the 229 x 312 bitmap).
struct HairCutout
{
    // ARGB32 premultiplied, (229 x 312) * scale: the hairstyle's master.
    QImage master;
    // The photo's continuous pixel coordinates to the 229 x 312 bitmap's.
    QTransform photoToBitmap;
    int scale = 1;
};

namespace HairCutoutGeometry {

// Master pixels per bitmap pixel are at most this: the master of a 24 MP close-up stays below
// 5 megapixels.
constexpr int MaxScale = 8;

// The bitmap's continuous coordinates the eyes' middle and the mouth's row go to.
constexpr double EyeX = 115.5;
constexpr double EyeY = 160.5;
constexpr double MouthY = 218.5;

// Levels the eye line (turned by `rollDegrees` clockwise) and puts the eyes' middle on
// (EyeX, EyeY) and the mouth, measured down the face, on MouthY. A mouth that does not lie
// below the eyes keeps the photo's scale.
QTransform photoToBitmap(QPointF eyeMiddle, QPointF mouth, double rollDegrees);

// The master's scale for a photo drawn with `photoToBitmap`: the photo's own resolution,
// rounded, within 1 .. MaxScale.
int masterScale(const QTransform &photoToBitmap);

// The master of `photo` with `hair` (Grayscale8, the photo's size) as its coverage. The colour
// at the matte's soft edge is the hair's, not the backdrop's blended into it.
QImage cutOut(const QImage &photo, const QImage &hair, const QTransform &photoToBitmap, int scale);

} // namespace HairCutoutGeometry

// The whole cut: finds the face and the hair with the learned models (OwnHairFinder) and
// draws the master. One object is not to be used from two threads at once.
class HairstyleFromPhoto
{
public:
    explicit HairstyleFromPhoto(const QString &modelFolder = FaceLandmarks::defaultModelFolder());

    // Raises PlatformError with a Czech message when the photo holds no face, or no hair
    // worth a hairstyle; also when a model cannot be read.
    HairCutout cutOut(const QImage &photo);

private:
    OwnHairFinder m_finder;
};
