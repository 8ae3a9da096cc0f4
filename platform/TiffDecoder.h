#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// TIFF through libtiff, the first picture of the file, any colour type and bit depth that
// libtiff's RGBA reader knows (grey, palette, RGB, RGBA, CMYK, YCbCr; 1 to 16 bits), to
// 24-bit pictures (Format_RGB888) read in bands, so a picture costs its own pixels and a
// band more. Alpha is dropped, the colours kept as stored. Failures raise PlatformError: the
// size error before any pixels are allocated, libtiff's first message for a damaged file.
namespace TiffDecoder {

// Nothing when the picture is of a kind the RGBA reader does not know (floating-point or
// 32-bit samples, for one): another decoder may.
// `cover` valid: every n-th pixel of every n-th row, the largest n that still covers it (a
// preview).
std::optional<QImage> decode(const QByteArray &data, const QSize &cover = QSize());

} // namespace TiffDecoder
