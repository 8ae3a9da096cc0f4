#include "fitting/OwnHairSwitch.h"

QString OwnHairSwitch::refusalText()
{
    return QStringLiteral("Vlastní vlasy na fotografii nelze spolehlivě najít.");
}

OwnHairSwitch::Outcome OwnHairSwitch::toggle(const QImage &photo, const std::function<std::optional<FaceLines>()> &face)
{
    if (m_on) {
        m_on = false;
        return Outcome::Off;
    }
    if (!m_computed) {
        const std::optional<FaceLines> lines = face();
        if (!lines)
            return Outcome::Refused;
        const std::optional<OwnHairMask> hair = OwnHair::findHair(photo, *lines);
        if (!hair)
            return Outcome::Refused;
        m_hidden = OwnHair::hideHair(photo, *hair, *lines);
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
}
