#include "fitting/HideOwnHair.h"

#include "fitting/FittingArea.h"
#include "platform/ApplicationTitle.h"
#include "platform/PictureBox.h"
#include "platform/UserDialogs.h"

HideOwnHair::HideOwnHair(Finder finder) : m_finder(std::move(finder)) {}

HideOwnHair::~HideOwnHair() = default;

void HideOwnHair::setFinder(Finder finder)
{
    m_finder = std::move(finder);
}

std::optional<OwnHairMasks> HideOwnHair::find(const QImage &photo)
{
    if (m_finder)
        return m_finder(photo);
    if (!m_models)
        m_models = std::make_unique<OwnHairFinder>();
    return m_models->find(photo);
}

void HideOwnHair::run(FittingArea &area, UserDialogs &dialogs)
{
    PictureBox *layer = area.photoLayer();
    const QImage photo = layer->picture();
    if (m_switch.toggle(photo, [&] { return find(photo); }) == OwnHairSwitch::Outcome::Refused) {
        dialogs.showMessage(OwnHairSwitch::refusalText(), applicationTitle(), MessageIcon::Information);
        return;
    }
    // The natural size and the layer's rectangle stay: only the picture changes.
    layer->setPicture(m_switch.shown());
}
