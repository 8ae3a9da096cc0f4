#pragma once

#include "fitting/FaceFit.h"
#include "fitting/LayerRect.h"

#include <QPointF>
#include <QSize>
#include <QString>

// Where the faces of the test portraits lie, in the picture's continuous pixel coordinates,
// and where the guide lines lie.
namespace PortraitMarks {

struct Marks
{
    QPointF eyes;  // the middle between the pupils
    QPointF mouth; // the middle of the lip line
};

inline GuideTargets lines()
{
    using LayerGeometry::GuideLines;
    return guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]);
}

inline QString sourcePath(const QString &relative)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/") + relative;
}

// The fixtures of tests/fixtures/portraits, measured by hand (pupil centres, lip line).
inline Marks fixture(const QString &name)
{
    if (name.startsWith(QLatin1String("astronaut")))
        return {QPointF(225.5, 102.5), QPointF(225.5, 144.0)};
    return {QPointF(264.0, 188.0), QPointF(264.0, 276.0)};
}

// The shipped portraits are made so that, drawn at the photo layer's start rectangle, their
// marks lie on the guide lines.
inline Marks shipped(QSize picture)
{
    const LayerRect start = LayerGeometry::PhotoStart;
    const double sx = static_cast<double>(picture.width()) / start.width;
    const double sy = static_cast<double>(picture.height()) / start.height;
    const double x = (lines().centreX - start.left) * sx;
    return {QPointF(x, (lines().eyeY - start.top) * sy), QPointF(x, (lines().mouthY - start.top) * sy)};
}

// How far the marks of a picture of `picture` pixels drawn at `rect` lie from their lines,
// in area pixels: eyes, mouth, centre.
struct Offsets
{
    double eyes;
    double mouth;
    double centre;
};

inline Offsets offsets(const Marks &marks, QSize picture, const LayerRect &rect)
{
    auto areaX = [&](double x) { return rect.left + x * rect.width / picture.width(); };
    auto areaY = [&](double y) { return rect.top + y * rect.height / picture.height(); };
    return {areaY(marks.eyes.y()) - lines().eyeY, areaY(marks.mouth.y()) - lines().mouthY,
            areaX(marks.eyes.x()) - lines().centreX};
}

// Within this many area pixels the marks count as on their lines.
constexpr double Tolerance = 4.0;

} // namespace PortraitMarks
