#pragma once

#include <QByteArray>
#include <QImage>

#include <chrono>

// Pictures read through ImageMagick with the coder forced by the caller, within resource
// limits that keep any file's cost a small multiple of its pixels. The first picture of a
// multi-picture file only. Failures raise PlatformError: the size error for a picture above
// the limits, "Picture file is empty", the coder's message cut to its first sentence for a
// damaged file (a file the coder calls corrupt is refused, not shown half-read).
namespace MagickDecoder {

// 24-bit (Format_RGB888), or Format_ARGB32 when `keepTransparency` and the picture has
// an alpha channel.
QImage decode(const QByteArray &data, const char *coder, bool keepTransparency);

// How long a metafile may take to draw before it is refused (1.5 s). Tests that need the
// picture, whatever the machine's speed, give it more.
std::chrono::milliseconds metafileDrawingTime();
void setMetafileDrawingTime(std::chrono::milliseconds limit);

// ImageMagick's message as the user reads it: without the program name in front, the
// source location and function names after it, cut to its first sentence.
QString userMessage(const QString &magickText);

} // namespace MagickDecoder
