#pragma once

#include "colour/NaturalTint.h"

#include <QImage>
#include <vector>

// A photo's own hair tinted naturally with a picked colour through its soft mask: each hair
// pixel takes the natural tint of its lightness and chroma, blended over the photo by the
// mask. The photo is analysed once; a pick then converts each distinct (lightness, chroma)
// step of the hair once and blends the hair pixels, the rest of the photo is copied.
class OwnHairTint
{
public:
    OwnHairTint() = default;
    // The mask (Grayscale8, 255 on hair) is brought to the photo's size if it differs.
    OwnHairTint(const QImage &photo, const QImage &hairMask);

    bool isNull() const { return m_photo.isNull(); }
    const HairStatistics &statistics() const { return m_statistics; }
    // The photo (RGB888) with its hair tinted with `picked`; the photo unchanged for a mask
    // without hair.
    QImage tinted(QRgb picked) const;

private:
    struct Pixel
    {
        quint32 offset; // byte offset of the pixel in the photo
        quint32 step;   // index into m_steps
        quint32 alpha;  // the mask, 1 … 255
    };
    struct Step
    {
        double lightness;
        double chroma;
    };

    QImage m_photo;
    HairStatistics m_statistics;
    std::vector<Pixel> m_pixels;
    std::vector<Step> m_steps;
};
