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

std::function<HideOwnHair::Found()> HideOwnHair::search(const QImage &photo)
{
    if (m_finder)
        return [finder = m_finder, photo] { return finder(photo); };
    if (!m_models)
        m_models = std::make_shared<OwnHairFinder>();
    return [models = m_models, photo] { return models->find(photo); };
}

bool HideOwnHair::searched(const QImage &photo) const
{
    return !photo.isNull() && m_searchedKey == photo.cacheKey();
}

void HideOwnHair::keep(const QImage &photo, Found found)
{
    m_searchedKey = photo.cacheKey();
    m_found = std::move(found);
}

void HideOwnHair::keepFilled(const QImage &photo, const QImage &mask, const QImage &filled)
{
    m_filledPhotoKey = photo.cacheKey();
    m_filledMaskKey = mask.cacheKey();
    m_filled = filled;
}

QImage HideOwnHair::fill(const QImage &photo, const OwnHairMasks &masks)
{
    if (m_filled.isNull() || m_filledPhotoKey != photo.cacheKey() || m_filledMaskKey != masks.hair.cacheKey())
        keepFilled(photo, masks.hair, OwnHair::hideHair(photo, masks));
    return m_filled;
}

HideOwnHair::Found HideOwnHair::masksOf(const Look &look, UserDialogs &dialogs)
{
    const QImage &photo = look.photo.opened;
    if (!searched(photo))
        keep(photo, search(photo)());
    if (!m_found) {
        dialogs.showMessage(OwnHairSwitch::refusalText(), applicationTitle(), MessageIcon::Information);
        return std::nullopt;
    }
    OwnHairMasks masks = *m_found;
    if (!look.photo.hairMask.isNull())
        masks.hair = look.photo.hairMask;
    return masks;
}

bool HideOwnHair::ensureMask(Look &look, UserDialogs &dialogs)
{
    if (!look.photo.hairMask.isNull())
        return true;
    const Found masks = masksOf(look, dialogs);
    if (!masks)
        return false;
    look.photo.hairMask = masks->hair;
    return true;
}

void HideOwnHair::run(Look &look, UserDialogs &dialogs)
{
    Look::Photo &photo = look.photo;
    if (photo.ownHairHidden) {
        photo.ownHairHidden = false;
        photo.shown = photo.opened;
        return;
    }
    if (photo.ownHairless.isNull() || photo.hairMask.isNull()) {
        const Found masks = masksOf(look, dialogs);
        if (!masks)
            return;
        photo.hairMask = masks->hair;
        photo.ownHairless = fill(photo.opened, *masks);
    }
    photo.ownHairHidden = true;
    photo.ownHairColoured = false;
    photo.shown = photo.ownHairless;
}

void HideOwnHair::maskChanged(Look &look, UserDialogs &dialogs)
{
    Look::Photo &photo = look.photo;
    photo.ownHairless = QImage();
    if (!photo.ownHairHidden)
        return;
    const Found masks = masksOf(look, dialogs);
    if (!masks) {
        photo.ownHairHidden = false;
        photo.shown = photo.opened;
        return;
    }
    photo.ownHairless = fill(photo.opened, *masks);
    photo.shown = photo.ownHairless;
}
