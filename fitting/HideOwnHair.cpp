#include "fitting/HideOwnHair.h"

#include "platform/ApplicationTitle.h"
#include "platform/Look.h"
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

void HideOwnHair::run(Look &look, UserDialogs &dialogs)
{
    Look::Photo &photo = look.photo;
    OwnHairSwitch state(photo.ownHairHidden, photo.opened, photo.ownHairless);
    if (state.toggle(photo.opened, [&] { return find(photo.opened); }) == OwnHairSwitch::Outcome::Refused) {
        dialogs.showMessage(OwnHairSwitch::refusalText(), applicationTitle(), MessageIcon::Information);
        return;
    }
    photo.ownHairHidden = state.isOn();
    photo.ownHairless = state.hidden();
    photo.shown = state.shown();
}
