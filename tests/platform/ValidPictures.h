#pragma once

#include <QRgb>
#include <QString>

// Valid pictures of every colour type and bit depth, written row by row by each format's own
// library (ImageMagick's writer stops at sides of 16384 under the system's policy), so a
// picture at the size limit costs its file and no more to make.
namespace ValidPictures {

enum class Colours { Grey, GreyAlpha, Palette, PaletteAlpha, Rgb, Rgba };

// Two opaque flat halves; greys for the grey kinds.
QRgb leftColour(Colours colours);
QRgb rightColour(Colours colours);

// Writes a picture of width x height to path in `format` ("png", "tif", "bmp", "gif", "jpg")
// with the colour type and bits a sample (8 or 16; bmp: 8 means 8-bit palette or grey,
// 24-bit RGB, 32-bit RGBA; gif and jpg: 8). Returns false when it could not.
bool write(const QString &path, const char *format, Colours colours, int depth, int width, int height);

} // namespace ValidPictures
