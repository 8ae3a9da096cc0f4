#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// A client's album kept in one file that any image viewer opens: a multi-page TIFF with one
// lossless 24-bit page of 229 x 312 per snapshot, in album order, and the shown snapshot
// recorded in the file's own metadata (the first page's image description).
namespace AlbumFile {

// What an album file holds: the snapshots (RGB888, 229 x 312) and the index of the shown one.
struct Contents
{
    QList<QImage> snapshots;
    int cursor = 0;
};

// Encodes one to nine snapshots of 229 x 312; cursor is clamped into the album. Deflate keeps
// the pages lossless and small.
QByteArray encode(const QList<QImage> &snapshots, int cursor);

// Decodes an album file. A file that is not a TIFF, is damaged, holds no page or more than
// nine, or a page that is not a 24-bit 229 x 312 picture, is refused with PlatformError
// naming fileName and what is wrong. A TIFF of valid pages without our metadata opens with
// its last page shown, as after storing them one by one.
Contents decode(const QByteArray &data, const QString &fileName);

} // namespace AlbumFile
