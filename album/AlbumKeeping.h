#pragma once

#include "album/AlbumFile.h"
#include "platform/Look.h"

#include <QImage>
#include <QList>
#include <optional>

class UserDialogs;

// Keeping a client's album between visits: "Uložit album..." and "Otevřít album...".
namespace AlbumKeeping {

// Asks for a ".tif" file and writes the album there (see AlbumFile), replacing an existing
// file only after the dialog's question and only once the new one is complete. An empty
// album is refused with the warning the other album commands use. Returns true when written.
// The looks the snapshots were composed from go into the file too (see AlbumLooks).
bool save(UserDialogs &dialogs, const QList<QImage> &snapshots, int cursor, const QList<Look> &looks = {});

// An album as opened: its pages, the shown one, and the look of each page (none when the
// file keeps no looks).
struct Opened : AlbumFile::Contents
{
    QList<Look> looks;
};

// Asks for an album file and reads it; when the current album holds snapshots, asks
// "Nahradit současné album?" first. Returns what is to replace the album, or nothing when
// the user cancelled. A file that cannot be read or is not a valid album raises PlatformError
// naming the file; the caller's album is then untouched.
std::optional<Opened> open(UserDialogs &dialogs, bool albumHasSnapshots);

// Most of a file read as an album: nine lossless pages take about 2 MB.
constexpr qint64 MaxFileBytes = qint64(64) << 20;

// Reads and decodes an album file, at most MaxFileBytes of it (counted as read, not as the
// file reports). Every refusal is PlatformError "Album "<file>" nelze otevřít: <why>.".
AlbumFile::Contents load(const QString &fileName);

} // namespace AlbumKeeping
