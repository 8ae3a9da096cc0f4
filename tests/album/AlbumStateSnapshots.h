#pragma once

#include <QImage>

// Snapshot number n of the kill test: a picture no other number gives, with detail in every
// row so that a page cut short or mixed with another one shows.
inline QImage stateSnapshot(int n)
{
    QImage image(229, 312, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            line[3 * x] = uchar(n * 37 + x);
            line[3 * x + 1] = uchar(n * 11 + y);
            line[3 * x + 2] = uchar((x * y + n) >> 3);
        }
    }
    return image;
}
