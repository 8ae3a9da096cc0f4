#include "fitting/HideOwnHair.h"

#include "fitting/LayerRect.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/ApplicationTitle.h"
#include "platform/Look.h"
#include "platform/UserDialogs.h"

std::optional<FaceLines> faceOnGuideLines(const LayerRect &photo, QSize picture, const GuideTargets &lines)
{
    if (photo.width <= 0 || photo.height <= 0 || picture.isEmpty())
        return std::nullopt;
    const double sx = static_cast<double>(picture.width()) / photo.width;
    const double sy = static_cast<double>(picture.height()) / photo.height;
    return FaceLines{(lines.eyeY - photo.top) * sy, (lines.mouthY - photo.top) * sy, (lines.centreX - photo.left) * sx};
}

HideOwnHair::HideOwnHair(std::unique_ptr<FaceFinder> finder) : m_finder(std::move(finder)) {}

HideOwnHair::~HideOwnHair() = default;

void HideOwnHair::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_finder = std::move(finder);
}

FaceFinder &HideOwnHair::finder()
{
    if (!m_finder)
        m_finder = std::make_unique<OpenCvFaceFinder>();
    return *m_finder;
}

void HideOwnHair::run(Look &look, bool guideLinesShown, UserDialogs &dialogs)
{
    Look::Photo &photo = look.photo;
    OwnHairSwitch state(photo.ownHairHidden, photo.opened, photo.ownHairless);
    auto face = [&]() -> std::optional<FaceLines> {
        if (guideLinesShown) {
            using LayerGeometry::GuideLines;
            return faceOnGuideLines(look.placement.photo, photo.opened.size(),
                                    guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
        }
        const std::optional<FoundFace> found = finder().find(photo.opened);
        if (!found)
            return std::nullopt;
        return FaceLines{found->eyeMiddle().y(), found->mouthY(), found->eyeMiddle().x()};
    };
    if (state.toggle(photo.opened, face) == OwnHairSwitch::Outcome::Refused) {
        dialogs.showMessage(OwnHairSwitch::refusalText(), applicationTitle(), MessageIcon::Information);
        return;
    }
    photo.ownHairHidden = state.isOn();
    photo.ownHairless = state.hidden();
    photo.shown = state.shown();
}
