#pragma once

#include "album/AlbumFile.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class UserDialogs;

// The album kept for the next start, so that no ending of the program (its own exit, a kill,
// a crash) costs more than the step under way. The session's album is written after every
// change to `album.tif` in the state folder, as an album file, through a temporary file
// renamed over it. At start that file becomes the album "from last time"; the program still
// starts with an empty album and brings the kept one back only when asked.
class AlbumStateKeeper
{
public:
    // Writes data to a file, all or nothing; throws PlatformError with the reason.
    using Writer = std::function<void(const QString &path, const QByteArray &data)>;

    // $XDG_STATE_HOME/kadelo, else ~/.local/state/kadelo.
    static QString defaultFolder();

    explicit AlbumStateKeeper(QString folder, Writer writer = {});

    const QString &folder() const { return m_folder; }
    // What this session writes, and what the last one left.
    QString sessionFile() const;
    QString lastFile() const;

    // The session begins: the album the previous session kept becomes the one from last
    // time. A session that kept nothing leaves the older one in place.
    void startSession();
    // An album from last time is there to restore.
    bool hasLast() const;

    // Writes the album unless it is empty (an empty album never replaces a kept one) or is
    // what was written last. A failure is shown once as a warning and the session goes on;
    // every later call tries again, and the next success re-arms the warning. True when the
    // file holds this album afterwards.
    bool keep(UserDialogs &dialogs, const QList<QImage> &snapshots, int cursor);

    // The album from last time. A file that is not a valid album is moved aside under a
    // name of its own (never deleted) and refused with PlatformError saying where it went.
    AlbumFile::Contents restore();

private:
    QString m_folder;
    Writer m_writer;
    QList<QImage> m_written; // what the session file holds
    int m_writtenCursor = -1;
    bool m_failureShown = false;
};
