#include "fitting/OwnHairSwitch.h"

QString OwnHairSwitch::refusalText()
{
    return QStringLiteral("Vlastní vlasy na fotografii nelze spolehlivě najít.");
}

OwnHairSwitch::Outcome OwnHairSwitch::toggle(const QImage &photo,
                                             const std::function<std::optional<OwnHairMasks>()> &find)
{
    if (m_on) {
        m_on = false;
        return Outcome::Off;
    }
    if (!m_computed) {
        std::optional<OwnHairMasks> masks = find();
        if (!masks)
            return Outcome::Refused;
        m_hidden = OwnHair::hideHair(photo, *masks);
        m_masks = std::move(*masks);
        m_original = photo;
        m_computed = true;
    }
    m_on = true;
    return Outcome::On;
}

void OwnHairSwitch::photoReplaced()
{
    m_on = false;
    m_computed = false;
    m_original = QImage();
    m_hidden = QImage();
    m_masks = OwnHairMasks();
}
