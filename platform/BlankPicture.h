#pragma once

#include <QImage>

// The small white picture that stands for "no picture" wherever a picture control must show
// something: an empty album viewer, an empty print slot, a thumbnail not yet decoded.
inline QImage blankPicture()
{
    QImage image(18, 19, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}
