#pragma once

#include <QColor>
#include <QImage>

#include <vector>

// The colour around every hairstyle: it touches the bottom-left corner, so the program takes
// it as the transparent colour. No hair pixel may equal it, also after a tint that adds to
// every channel: hair keeps green above 0, which the key's green never exceeds unless the
// tint's green is 255.
inline constexpr QRgb KeyColour = 0xffff00ff;

// Turns hair drawn on a transparent canvas into a 24-bit keyed bitmap. A pixel is hair when
// its coverage reaches the threshold and then takes the hair colour unblended, so the outline
// never picks up a fringe of the key colour.
// Specks of hair apart from the rest are dropped and small key holes in the hair filled.
QImage keyOut(const QImage &hairCanvas, int alphaThreshold = 110);

// Gives every pixel marked in fill the colour of the hair around it, growing inwards; marks
// are cleared as they are filled (a mark with no hair anywhere near stays).
void fillFromNeighbours(QImage &keyed, std::vector<unsigned char> &fill);

// The hairstyle laid over a background the way the program draws it: key pixels left out.
void drawKeyed(QImage &target, const QImage &keyedHair, QPoint at);
