#include "fitting/FaceFit.h"

#include "fitting/FaceFinder.h"
#include "fitting/GuideLines.h"
#include "fitting/HairstyleOpening.h"

#include <QTransform>

#include <climits>
#include <cmath>
#include <numbers>

GuideTargets guideTargets(const LayerRect &eyeLine, const LayerRect &mouthLine, const LayerRect &centreLine)
{
    return {eyeLine.top + eyeLine.height / 2.0, mouthLine.top + mouthLine.height / 2.0,
            centreLine.left + centreLine.width / 2.0};
}

std::optional<LayerRect> photoRectForFace(QPointF eyeMiddle, double mouthY, QSize picture, const GuideTargets &lines)
{
    const double span = mouthY - eyeMiddle.y();
    const double target = lines.mouthY - lines.eyeY;
    if (!(span > 0) || !(target > 0) || picture.width() <= 0 || picture.height() <= 0)
        return std::nullopt;
    const double scale = target / span;
    auto fits = [](double v) { return std::isfinite(v) && v >= INT_MIN && v <= INT_MAX; };
    const double width = std::round(picture.width() * scale);
    const double height = std::round(picture.height() * scale);
    if (!fits(width) || !fits(height) || width < 1 || height < 1)
        return std::nullopt;
    // The rounded size is what the picture is stretched to, so the offsets use its own scales.
    const double left = std::round(lines.centreX - eyeMiddle.x() * width / picture.width());
    const double top = std::round(lines.eyeY - eyeMiddle.y() * height / picture.height());
    if (!fits(left) || !fits(top))
        return std::nullopt;
    return LayerRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
}

namespace {

// A face's usual proportions, as the shipped hairstyles' openings are drawn for them: the
// temples 0.81 eye distances out from the eyes' middle, level with the point 0.7 eye-to-mouth
// spans above them; the hairline 1.05 spans above the eyes.
constexpr double TempleOut = 0.81;
constexpr double TempleUp = 0.7;
constexpr double HairlineUp = 1.05;

} // namespace

double FaceOutline::templeWidth() const
{
    return std::hypot(rightTemple.x() - leftTemple.x(), rightTemple.y() - leftTemple.y());
}

FaceOutline faceOutline(const FoundFace &face)
{
    const QPointF middle = face.eyeMiddle();
    const QPointF across = face.rightEye - face.leftEye;
    const double distance = std::hypot(across.x(), across.y());
    const QPointF e1 = distance > 0 ? across / distance : QPointF(1, 0); // along the eyes
    const QPointF e2(-e1.y(), e1.x());                                   // down the face
    const QPointF down = face.mouth - middle;
    const double span = down.x() * e2.x() + down.y() * e2.y();
    FaceOutline outline;
    const QPointF templeLevel = middle - TempleUp * span * e2;
    outline.leftTemple = templeLevel - TempleOut * distance * e1;
    outline.rightTemple = templeLevel + TempleOut * distance * e1;
    outline.hairline = middle - HairlineUp * span * e2;
    return outline;
}

QPointF pictureToArea(QPointF point, QSize picture, const LayerRect &rect, double degrees)
{
    const double sx = picture.width() > 0 ? static_cast<double>(rect.width) / picture.width() : 0;
    const double sy = picture.height() > 0 ? static_cast<double>(rect.height) / picture.height() : 0;
    const QPointF unturned(rect.left + point.x() * sx, rect.top + point.y() * sy);
    if (degrees == 0)
        return unturned;
    const QPointF centre(rect.left + rect.width / 2.0, rect.top + rect.height / 2.0);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(unturned);
}

FaceOutline outlineInArea(const FaceOutline &outline, QSize picture, const LayerRect &rect, double degrees)
{
    auto map = [&](QPointF p) { return pictureToArea(p, picture, rect, degrees); };
    return {map(outline.leftTemple), map(outline.rightTemple), map(outline.hairline)};
}

double levellingDegrees(const FoundFace &face)
{
    if (face.rollDegrees && std::isfinite(*face.rollDegrees))
        return -*face.rollDegrees;
    const QPointF across = face.rightEye - face.leftEye;
    if (across.isNull())
        return 0;
    return -std::atan2(across.y(), across.x()) * 180.0 / std::numbers::pi;
}

FoundFace turnedFace(const FoundFace &face, QPointF centre, double degrees)
{
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    FoundFace turned = face;
    turned.box = turn.mapRect(face.box);
    turned.leftEye = turn.map(face.leftEye);
    turned.rightEye = turn.map(face.rightEye);
    turned.mouth = turn.map(face.mouth);
    return turned;
}

std::optional<LayerRect> hairstyleRectForFace(const HairstyleOpening &opening, QSize bitmap, const FaceOutline &face,
                                              QPointF eyeMiddle)
{
    if (!(opening.width() > 0) || bitmap.width() <= 0 || bitmap.height() <= 0)
        return std::nullopt;
    const double scale = face.templeWidth() / opening.width();
    auto fits = [](double v) { return std::isfinite(v) && v >= INT_MIN && v <= INT_MAX; };
    const double width = std::round(bitmap.width() * scale);
    const double height = std::round(bitmap.height() * scale);
    if (!fits(width) || !fits(height) || width < 1 || height < 1)
        return std::nullopt;
    const double sx = width / bitmap.width();
    const double sy = height / bitmap.height();
    const QPointF templesMiddle = (face.leftTemple + face.rightTemple) / 2;
    const double left = std::round(templesMiddle.x() - opening.centre() * sx);
    double top = 0;
    if (opening.fringe) {
        const double eyeRow = (GuideLines::EyeRow + 0.5) * bitmap.height() / LayerGeometry::HairstyleStart.height;
        top = std::round(eyeMiddle.y() - eyeRow * sy);
    } else {
        top = std::round(face.hairline.y() - opening.top * sy);
    }
    if (!fits(left) || !fits(top))
        return std::nullopt;
    return LayerRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
}
