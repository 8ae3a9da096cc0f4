#pragma once

#include <QRgb>

// OKLab: a perceptual colour space in which equal steps of lightness look equal and a
// colour's hue stays put while its chroma is scaled. L runs 0 (black) … 1 (white); a and b
// are the green-red and blue-yellow axes, about ±0.4 for sRGB colours.
struct OkLab
{
    double L = 0;
    double a = 0;
    double b = 0;
};

// The sRGB colour (alpha ignored) in OKLab.
OkLab okLabFromRgb(QRgb colour);

// Back to opaque sRGB: each linear channel clamped to 0 … 1, then rounded to the nearest byte.
QRgb rgbFromOkLab(const OkLab &colour);

// One sRGB byte as linear light 0 … 1, and linear light (clamped) to the nearest byte.
double linearFromSrgbByte(int value);
int srgbByteFromLinear(double value);
