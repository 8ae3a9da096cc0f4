#include "fitting/HideOwnHair.h"

#include "fitting/FittingArea.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/ApplicationTitle.h"
#include "platform/PictureBox.h"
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

void HideOwnHair::run(FittingArea &area, bool guideLinesShown, UserDialogs &dialogs)
{
    PictureBox *layer = area.photoLayer();
    const QImage photo = layer->picture();
    auto face = [&]() -> std::optional<FaceLines> {
        if (guideLinesShown) {
            using LayerGeometry::GuideLines;
            return faceOnGuideLines(area.photoRect(), photo.size(),
                                    guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
        }
        const std::optional<FoundFace> found = finder().find(photo);
        if (!found)
            return std::nullopt;
        return FaceLines{found->eyeMiddle().y(), found->mouthY(), found->eyeMiddle().x()};
    };
    if (m_switch.toggle(photo, face) == OwnHairSwitch::Outcome::Refused) {
        dialogs.showMessage(OwnHairSwitch::refusalText(), applicationTitle(), MessageIcon::Information);
        return;
    }
    // The natural size and the layer's rectangle stay: only the picture changes.
    layer->setPicture(m_switch.shown());
}
