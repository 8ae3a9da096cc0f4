#pragma once

#include <QImage>
#include <QSize>

#include <optional>

// Where a face lies in a picture, in the picture's own pixels (continuous: pixel (i, j) covers
// [i, i + 1) x [j, j + 1)): the row through the eyes, the row between the lips and the column
// of the nose. The guide lines and the face finder both give these three.
struct FaceLines
{
    double eyeY = 0;
    double mouthY = 0;
    double centreX = 0;
};

// The client's own hair found in a photo, at a working scale smaller than the photo.
struct OwnHairMask
{
    QImage mask;     // Grayscale8, 255 on hair, 0 elsewhere
    QSize photoSize; // the photo it was found in

    // The mask at the photo's size (255 on hair).
    QImage atPhotoSize() const;
};

// Finding the client's own hair around a face and filling it in: the forehead and temples
// continued as skin, the outside continued as backdrop. Both are pure functions of their
// input; OpenCV stays inside OwnHair.cpp.
namespace OwnHair {

// The long side of the copy the hair is looked for in; a photo no larger is used as it is.
constexpr int WorkingSide = 220;
// The long side of the copy the fill is computed on; larger photos get it enlarged back.
constexpr int FillSide = 800;

// The hair around the face, or nothing when the face lies outside the photo or is too small,
// or the hair cannot be told from the skin (no hair, or hair of the skin's colour).
std::optional<OwnHairMask> findHair(const QImage &photo, const FaceLines &face);

// The photo with the masked hair filled in (RGB888, the photo's size). Pixels away from the
// hair, the eyes, brows, nose and mouth among them, keep their values exactly.
QImage hideHair(const QImage &photo, const OwnHairMask &hair, const FaceLines &face);

} // namespace OwnHair
