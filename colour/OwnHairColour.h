#pragma once

#include "colour/OwnHairTint.h"
#include "platform/Look.h"

#include <QImage>
#include <memory>

// "Barvit vlastní vlasy" on the look's photo part: while the own hair is coloured, the photo
// shown is the photo as opened with its hair (the look's hair mask) in the natural tint of the
// colour box's colour. The hair's analysis is kept for the photo and mask it was made of, so a
// later pick only blends.
class OwnHairColour
{
public:
    // The colour box at black (as after "Původní barva") leaves the hair its own colour.
    static bool keepsOwnColour(const QColor &box) { return box.rgb() == qRgb(0, 0, 0); }

    // Switches colouring on (the mask must be there) or off; hiding goes off either way.
    void setColoured(Look &look, bool coloured);
    // Brings photo.shown up to date with the box's colour and the mask while colouring;
    // nothing otherwise.
    void show(Look &look);
    // The hair's analysis of `photo` by `mask`, made elsewhere (a worker thread).
    void keep(const QImage &photo, const QImage &mask, std::shared_ptr<const OwnHairTint> tint);

private:
    const OwnHairTint &tintFor(const QImage &photo, const QImage &mask);

    std::shared_ptr<const OwnHairTint> m_tint;
    qint64 m_photoKey = 0;
    qint64 m_maskKey = 0;
    // The last tinted photo: the same colour again (a hairstyle loaded, mirrored) gives the
    // same picture, so the look's photo does not change.
    QRgb m_tintedColour = 0;
    QImage m_tinted;
};
