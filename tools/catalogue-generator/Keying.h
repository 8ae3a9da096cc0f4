#pragma once

#include <QImage>
#include <QPoint>

// The keyed bitmaps themselves come from HairstyleMaster::keyedBitmap, the rule the program
// uses; this only previews them.

// The hairstyle laid over a background the way the program draws it: key pixels left out.
void drawKeyed(QImage &target, const QImage &keyedHair, QPoint at);
