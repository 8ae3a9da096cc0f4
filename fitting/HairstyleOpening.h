#pragma once

#include <QImage>
#include <QRgb>

#include <optional>

// The face opening of a hairstyle bitmap: the key-coloured region below the hair where the
// face shows through, measured on the bitmap itself (continuous pixel coordinates: pixel
// (i, j) covers [i, i + 1) x [j, j + 1)).
struct HairstyleOpening
{
    double top = 0;       // the opening's top in the middle: the hairline, or a fringe's edge
    double templeRow = 0; // the row its width is measured on
    double left = 0;      // the opening's edges on that row
    double right = 0;
    bool fringe = false; // a flat top: hair over the forehead hides the hairline

    double width() const { return right - left; }
    double centre() const { return (left + right) / 2; }
};

// Measures the opening around the face's middle column (column 115 of 229 in a bitmap drawn
// to the guide lines, counted from the right in a mirrored one). Nothing when there is none
// to recognise: no hair above the middle, or an opening that is not closed by hair on both
// sides where the temples lie.
std::optional<HairstyleOpening> measureHairstyleOpening(const QImage &bitmap, QRgb key, bool mirrored = false);
