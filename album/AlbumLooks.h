#pragma once

#include "platform/Look.h"

#include <QByteArray>
#include <QList>

// The looks an album's snapshots were composed from, kept in the album file behind the
// TIFF's own data. TIFF readers follow the offsets of the file's directories and never reach
// bytes no directory points to, so every image viewer shows the pages as before; we find the
// looks by a trailer at the very end: the looks' bytes, their length (8 bytes, little
// endian) and the tag "KDLOOKS1". A picture several looks share is written once, as PNG.
namespace AlbumLooks {

// The album file: `tiff` with `looks` behind it (nothing behind it when there are none).
QByteArray attach(const QByteArray &tiff, const QList<Look> &looks);

struct Split
{
    QByteArray tiff;   // the file up to the looks
    QList<Look> looks; // empty when the file holds none or they cannot be read
};

// Takes the looks off the end of an album file. Looks that are damaged, too many, or hold a
// picture that does not decode are left out altogether; the pages stay readable.
Split split(const QByteArray &file);

} // namespace AlbumLooks
