#include "fitting/PhotoAutoFit.h"

#include "fitting/FaceFit.h"
#include "fitting/FittingArea.h"
#include "fitting/HairstyleOpening.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/ApplicationTitle.h"
#include "platform/PictureBox.h"
#include "platform/UserDialogs.h"

PhotoAutoFit::PhotoAutoFit(std::unique_ptr<FaceFinder> finder) : m_finder(std::move(finder)) {}

PhotoAutoFit::~PhotoAutoFit() = default;

void PhotoAutoFit::setFinder(std::unique_ptr<FaceFinder> finder)
{
    m_finder = std::move(finder);
    m_searchedKey = 0;
    m_searchedFace.reset();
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

std::optional<FoundFace> PhotoAutoFit::faceOf(const QImage &picture)
{
    // A picture changed in place gets a new key, so a kept face is never one of an old photo.
    if (picture.isNull() || picture.cacheKey() != m_searchedKey) {
        m_searchedFace = finder().find(picture);
        m_searchedKey = picture.isNull() ? 0 : picture.cacheKey();
    }
    return m_searchedFace;
}

std::optional<LayerRect> PhotoAutoFit::rectFor(const QImage &picture)
{
    const auto face = faceOf(picture);
    if (!face)
        return std::nullopt;
    using LayerGeometry::GuideLines;
    return photoRectForFace(face->eyeMiddle(), face->mouthY(), picture.size(),
                            guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
}

void PhotoAutoFit::run(FittingArea &area, UserDialogs &dialogs)
{
    const auto rect = rectFor(area.photoLayer()->picture());
    if (rect)
        area.setPhotoRect(*rect);
    else
        dialogs.showMessage(noFaceText(), applicationTitle(), MessageIcon::Information);
}

std::optional<LayerRect> PhotoAutoFit::hairstyleRectFor(const QImage &photo, const LayerRect &photoRect,
                                                        const QImage &hairstyle, QRgb key, bool mirrored)
{
    const auto face = faceOf(photo);
    if (!face)
        return std::nullopt;
    const auto opening = measureHairstyleOpening(hairstyle, key, mirrored);
    if (!opening)
        return LayerGeometry::HairstyleDefault;
    const FaceOutline outline = outlineInArea(faceOutline(*face), photo.size(), photoRect);
    const QPointF eyes = face->eyeMiddle();
    const QPointF eyesInArea(photoRect.left + eyes.x() * photoRect.width / photo.width(),
                             photoRect.top + eyes.y() * photoRect.height / photo.height());
    return hairstyleRectForFace(*opening, hairstyle.size(), outline, eyesInArea)
        .value_or(LayerGeometry::HairstyleDefault);
}

void PhotoAutoFit::fitHairstyle(FittingArea &area, UserDialogs &dialogs)
{
    const PictureBox *hairstyle = area.hairstyleLayer();
    const auto rect = hairstyleRectFor(area.photoLayer()->picture(), area.photoRect(), hairstyle->picture(),
                                       hairstyle->keyColour(), hairstyle->isKeyMirrored());
    if (rect)
        area.setHairstyleRect(*rect);
    else
        dialogs.showMessage(noFaceText(), applicationTitle(), MessageIcon::Information);
}
