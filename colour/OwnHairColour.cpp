#include "colour/OwnHairColour.h"

void OwnHairColour::setColoured(Look &look, bool coloured)
{
    Look::Photo &photo = look.photo;
    photo.ownHairColoured = coloured && !photo.hairMask.isNull();
    photo.ownHairHidden = false;
    photo.shown = photo.opened;
    show(look);
}

void OwnHairColour::show(Look &look)
{
    Look::Photo &photo = look.photo;
    if (!photo.ownHairColoured)
        return;
    const QColor &box = look.hairstyle.boxColour;
    if (keepsOwnColour(box)) {
        photo.shown = photo.opened;
        return;
    }
    const OwnHairTint &tint = tintFor(photo.opened, photo.hairMask);
    if (m_tinted.isNull() || m_tintedColour != box.rgb()) {
        m_tinted = tint.tinted(box.rgb());
        m_tintedColour = box.rgb();
    }
    photo.shown = m_tinted;
}

const OwnHairTint &OwnHairColour::tintFor(const QImage &photo, const QImage &mask)
{
    if (!m_tint || m_photoKey != photo.cacheKey() || m_maskKey != mask.cacheKey()) {
        m_tint.reset();
        m_tinted = QImage();
        m_tint = std::make_shared<const OwnHairTint>(photo, mask);
        m_photoKey = photo.cacheKey();
        m_maskKey = mask.cacheKey();
    }
    return *m_tint;
}

void OwnHairColour::keep(const QImage &photo, const QImage &mask, std::shared_ptr<const OwnHairTint> tint)
{
    m_tint = std::move(tint);
    m_tinted = QImage();
    m_photoKey = photo.cacheKey();
    m_maskKey = mask.cacheKey();
}
