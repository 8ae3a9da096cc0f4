#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// PNG through libpng, every colour type and bit depth (grey, grey with alpha, palette, RGB,
// RGBA; 1 to 16 bits) to 24-bit pictures (Format_RGB888), row by row into the picture, so a
// picture costs its own pixels and no more. Alpha is dropped, the colours kept as stored.
// Failures raise PlatformError: the size error before any pixels are allocated, libpng's own
// message for a damaged or cut file.
namespace PngDecoder {

// `cover` valid: every n-th pixel of every n-th row, the largest n that still covers it (a
// preview); an interlaced file is decoded whole.
QImage decode(const QByteArray &data, const QSize &cover = QSize());

} // namespace PngDecoder
