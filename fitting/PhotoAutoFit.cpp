#include "fitting/PhotoAutoFit.h"

#include "fitting/FaceFit.h"
#include "fitting/FaceLandmarks.h"
#include "fitting/HairstyleOpening.h"
#include "fitting/LayerRect.h"
#include "platform/ApplicationTitle.h"
#include "platform/Look.h"
#include "platform/UserDialogs.h"

#include <cmath>
#include <numbers>

namespace {

// The program's finder: the face landmarks' pupils and lips' line, and the face's tilt from
// several pairs of points across the upper face (eye corners, brows, the face's sides),
// steadier than the two eyes' centres alone.
class ProgramFaceFinder : public FaceFinder
{
public:
    std::optional<FoundFace> find(const QImage &picture) override
    {
        const auto set = m_landmarks.find(picture);
        if (!set)
            return std::nullopt;
        FoundFace face = set->asFoundFace();
        // Mesh points on the picture's left and their partners on its right.
        static constexpr std::pair<int, int> Pairs[] = {{33, 263},  {133, 362}, {70, 300}, {105, 334},
                                                        {234, 454}, {127, 356}, {93, 323}};
        QPointF across;
        for (const auto &[left, right] : Pairs) {
            if (static_cast<size_t>(std::max(left, right)) < set->mesh.size())
                across += set->mesh[static_cast<size_t>(right)] - set->mesh[static_cast<size_t>(left)];
        }
        if (across.x() > 0)
            face.rollDegrees = std::atan2(across.y(), across.x()) * 180.0 / std::numbers::pi;
        return face;
    }

private:
    FaceLandmarks m_landmarks;
};

} // namespace

std::unique_ptr<FaceFinder> PhotoAutoFit::programFinder()
{
    return std::make_unique<ProgramFaceFinder>();
}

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
        m_finder = programFinder();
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

std::optional<PhotoAutoFit::Fit> PhotoAutoFit::fitFor(const QImage &picture)
{
    const auto found = faceOf(picture);
    if (!found)
        return std::nullopt;
    // The photo turns about its rectangle's centre, which shows the picture's centre: the
    // face is fitted as the turned picture shows it.
    double degrees = levellingDegrees(*found);
    if (std::abs(degrees) < 0.05)
        degrees = 0;
    const FoundFace face = turnedFace(*found, QPointF(picture.width() / 2.0, picture.height() / 2.0), degrees);
    using LayerGeometry::GuideLines;
    const auto rect = photoRectForFace(face.eyeMiddle(), face.mouthY(), picture.size(),
                                       guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
    if (!rect)
        return std::nullopt;
    return Fit{*rect, degrees};
}

std::optional<LayerRect> PhotoAutoFit::rectFor(const QImage &picture)
{
    const auto fit = fitFor(picture);
    return fit ? std::optional<LayerRect>(fit->rect) : std::nullopt;
}

void PhotoAutoFit::run(Look &look, UserDialogs &dialogs)
{
    const auto fit = fitFor(look.photo.shown);
    if (fit) {
        look.placement.photo = fit->rect;
        look.placement.photoDegrees = fit->degrees;
        look.placement.backdropContinued = true;
    } else
        dialogs.showMessage(noFaceText(), applicationTitle(), MessageIcon::Information);
}

std::optional<LayerRect> PhotoAutoFit::hairstyleRectFor(const QImage &photo, const LayerRect &photoRect,
                                                        const QImage &hairstyle, QRgb key, bool mirrored,
                                                        double photoDegrees)
{
    const auto face = faceOf(photo);
    if (!face)
        return std::nullopt;
    const auto opening = measureHairstyleOpening(hairstyle, key, mirrored);
    if (!opening)
        return LayerGeometry::HairstyleDefault;
    const FaceOutline outline = outlineInArea(faceOutline(*face), photo.size(), photoRect, photoDegrees);
    const QPointF eyesInArea = pictureToArea(face->eyeMiddle(), photo.size(), photoRect, photoDegrees);
    return hairstyleRectForFace(*opening, hairstyle.size(), outline, eyesInArea)
        .value_or(LayerGeometry::HairstyleDefault);
}

void PhotoAutoFit::fitHairstyle(Look &look, QRgb key, UserDialogs &dialogs)
{
    const auto rect = hairstyleRectFor(look.photo.shown, look.placement.photo, look.hairstyle.shown, key,
                                       look.hairstyle.mirrored, look.placement.photoDegrees);
    if (rect)
        look.placement.hairstyle = *rect;
    else
        dialogs.showMessage(noFaceText(), applicationTitle(), MessageIcon::Information);
}
