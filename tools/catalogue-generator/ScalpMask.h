#pragma once

#include <algorithm>
#include <cmath>

// The bare scalp of the shipped portraits, in the fitting area's layer pixels (a bitmap laid at
// the photo's corner): the crown and the temples down to the eyes, above a natural hairline.
// The portraits show skin there instead of their sitters' hair, and every hairstyle covers it
// with a margin, so none of it shows whichever style is tried.
namespace Scalp {

inline constexpr double NoseX = 115.5; // pixel centres of the guide lines
inline constexpr double EyesY = 160.5;
inline constexpr double MouthY = 218.5;

inline constexpr double SkullX = 115.5;
inline constexpr double SkullY = 142;
inline constexpr double SkullRx = 73;
inline constexpr double SkullRy = 97;

// The skull, down to the cheekbones; below them the photo's own face takes over. (Down to
// there, a face narrower than a hairstyle's opening still meets the hair with skin.)
inline bool inSkull(double x, double y)
{
    const double u = (x - SkullX) / SkullRx, v = (y - SkullY) / SkullRy;
    return y <= EyesY + 22 && u * u + v * v <= 1.0;
}

// Row of the hairline at a distance from the face's middle: an arc over the forehead, then
// down the temples in front of the ears.
inline double hairline(double x)
{
    const double u = std::abs(x - NoseX);
    if (u <= 46)
        return 93 + 7 * (u / 46) * (u / 46);
    if (u < 62)
        return 100 + (u - 46) / 16 * 50;
    return 150;
}

inline bool isScalp(double x, double y)
{
    return inSkull(x, y) && y < hairline(x) && y <= EyesY;
}

// How far the hairstyles reach past the scalp, in pixels: a snapshot lays the hairstyle one
// pixel off the photo, and a tinted hair's edge must not leave a seam.
inline constexpr int CoverMargin = 3;

} // namespace Scalp
