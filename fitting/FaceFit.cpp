#include "fitting/FaceFit.h"

#include <climits>
#include <cmath>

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
