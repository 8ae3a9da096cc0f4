#pragma once

#include <QByteArray>
#include <QtGlobal>

// The layout of a Windows bitmap file, read and checked before any decoder sees it: Qt's
// reader fills a bitmap whose pixel data, palette or run-length stream ends early with
// black and reports success, so every part the header promises must be in the file.
struct WindowsBitmapLayout
{
    qint64 width = 0;
    qint64 height = 0; // negative for a top-down bitmap
    int bitCount = 0;
    quint32 compression = 0;

    // Raises PlatformError "Bitmap image is not valid" unless the header is sane and the
    // palette, the pixel rows or the whole run-length stream (ending in its end-of-bitmap
    // code, every run inside the picture) lie within the file; raises the size error for a
    // picture above the size limit.
    static WindowsBitmapLayout check(const QByteArray &data);
};
