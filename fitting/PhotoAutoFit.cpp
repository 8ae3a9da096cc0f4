#include "fitting/PhotoAutoFit.h"

#include "fitting/FaceFit.h"
#include "fitting/LayerRect.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/ApplicationTitle.h"
#include "platform/Look.h"
#include "platform/UserDialogs.h"

PhotoAutoFit::PhotoAutoFit(std::unique_ptr<FaceFinder> finder) : m_finder(std::move(finder)) {}

PhotoAutoFit::~PhotoAutoFit() = default;

void PhotoAutoFit::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_finder = std::move(finder);
}

FaceFinder &PhotoAutoFit::finder()
{
    if (!m_finder)
        m_finder = std::make_unique<OpenCvFaceFinder>();
    return *m_finder;
}

QString PhotoAutoFit::noFaceText()
{
    return QStringLiteral("Na fotografii nebyla nalezena tvář.");
}

std::optional<LayerRect> PhotoAutoFit::rectFor(const QImage &picture)
{
    const auto face = finder().find(picture);
    if (!face)
        return std::nullopt;
    using LayerGeometry::GuideLines;
    return photoRectForFace(face->eyeMiddle(), face->mouthY(), picture.size(),
                            guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
}

void PhotoAutoFit::run(Look &look, UserDialogs &dialogs)
{
    const auto rect = rectFor(look.photo.shown);
    if (rect)
        look.placement.photo = *rect;
    else
        dialogs.showMessage(noFaceText(), applicationTitle(), MessageIcon::Information);
}
