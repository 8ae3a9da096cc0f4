#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Limits and file access shared by the picture decoders.
namespace PictureFile {

// Largest picture, in pixels, that any decoder decodes at all.
constexpr qint64 MaxPixels = 120'000'000;
// Largest picture file that is read at all.
constexpr qint64 MaxFileBytes = qint64(1) << 30;

// The whole file. Raises PlatformError "Cannot open file "<path>". <reason>" when it cannot
// be read or is not a regular file (a device, a named pipe or a socket is refused without
// waiting on it), and the size error for a file above MaxFileBytes, counted in the bytes
// actually read.
QByteArray read(const QString &path);

// Raises PlatformError when a picture of width x height is above MaxPixels (or has no
// pixels at all); called before any pixels are allocated.
void checkSize(qint64 width, qint64 height);

// Raises the size error for a picture of width x height (without the size when either is
// unknown, 0): for a decoder that runs out of its own limits first.
[[noreturn]] void refuseTooLarge(qint64 width, qint64 height);

} // namespace PictureFile
