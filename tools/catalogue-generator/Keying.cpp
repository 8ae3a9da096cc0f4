#include "Keying.h"

void drawKeyed(QImage &target, const QImage &keyedHair, QPoint at)
{
    const QRgb key = keyedHair.pixel(0, keyedHair.height() - 1);
    for (int y = 0; y < keyedHair.height(); ++y) {
        for (int x = 0; x < keyedHair.width(); ++x) {
            const QRgb p = keyedHair.pixel(x, y);
            const QPoint t(at.x() + x, at.y() + y);
            if (p != key && target.rect().contains(t))
                target.setPixel(t, p);
        }
    }
}
