#pragma once

#include <QByteArray>
#include <QImage>

// PNG through libpng, every colour type and bit depth (grey, grey with alpha, palette, RGB,
// RGBA; 1 to 16 bits) to 24-bit pictures (Format_RGB888), row by row into the picture, so a
// picture costs its own pixels and no more. Alpha is dropped, the colours kept as stored.
// Failures raise PlatformError: the size error before any pixels are allocated, libpng's own
// message for a damaged or cut file.
namespace PngDecoder {

QImage decode(const QByteArray &data);

} // namespace PngDecoder
