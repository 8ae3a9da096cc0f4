/*
 * Keeps the session's album on disk between runs. startSession turns the previous session's file
 * into the last-album file, keep writes the current snapshots and cursor through the writer
 * whenever they differ from what was last written, and restore reads the last-album file back.
 * m_written and m_writtenCursor track what the session file holds after a successful write, so
 * repeated calls with an unchanged album skip the disk. m_failureShown keeps a run of failed
 * writes down to a single warning. restore refuses oversized or undecodable files and renames them
 * aside rather than deleting them.
 */
#include "album/AlbumStateKeeper.h"

#include "platform/PictureFile.h"
#include "platform/PlatformError.h"
#include "platform/SafeFile.h"
#include "platform/UserDialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Both files sit in m_folder; startSession renames the first onto the second.
const QString SessionName = QStringLiteral("album.tif");
const QString LastName = QStringLiteral("last-album.tif");
// Nine lossless pages take about 2 MB; anything far larger is not an album of ours.
constexpr qint64 MaxStateFileBytes = qint64(64) << 20;

// A free name beside `path` for a damaged file: never one that already holds something.
QString asideName(const QString &path)
{
    const QFileInfo info(path);
    // The stem keeps the damaged file's base name and adds ".damaged-" plus the current local time
    // as yyyyMMdd-HHmmss.
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString candidate = stem + QStringLiteral(".tif");
    // Two damaged files in the same second would share a stem, so the loop appends -2, -3 and so
    // on until QFileInfo finds no file under the name.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QStringLiteral("-%1.tif").arg(n);
    return candidate;
}

} // namespace

QString AlbumStateKeeper::defaultFolder()
{
    // An unset variable comes back as an empty string, which the test below treats like a relative
    // path.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG's base directory rules ignore a relative path.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(base).filePath(QStringLiteral("kadelo"));
}

// A null Writer falls back to writeFileSafely; any other callable replaces it and receives every
// write keep makes.
AlbumStateKeeper::AlbumStateKeeper(QString folder, Writer writer)
    : m_folder(std::move(folder)), m_writer(writer ? std::move(writer) : Writer(writeFileSafely))
{}

QString AlbumStateKeeper::sessionFile() const
{
    return QDir(m_folder).filePath(SessionName);
}

QString AlbumStateKeeper::lastFile() const
{
    return QDir(m_folder).filePath(LastName);
}

void AlbumStateKeeper::startSession()
{
    // Forgetting what was written makes the first keep of a session write even an album identical
    // to the old one, because the session file is about to be renamed away.
    m_written.clear();
    m_writtenCursor = -1;
    // With no session file the existing last-album file is left as it is.
    if (!QFileInfo::exists(sessionFile()))
        return;
    // rename() replaces the older album in one step: there is always one of them in place.
    if (std::rename(QFile::encodeName(sessionFile()).constData(), QFile::encodeName(lastFile()).constData()) != 0)
        qWarning("Cannot move the kept album aside: %s", std::strerror(errno));
}

bool AlbumStateKeeper::hasLast() const
{
    // isFile rather than exists, so a directory under that name is not offered for restoring.
    return QFileInfo(lastFile()).isFile();
}

bool AlbumStateKeeper::keep(UserDialogs &dialogs, const QList<QImage> &snapshots, int cursor)
{
    if (snapshots.isEmpty())
        return false;
    // QImage equality compares size, format and pixels, so an unchanged album costs a comparison
    // instead of a write; the cursor is compared too because it is encoded into the file.
    if (snapshots == m_written && cursor == m_writtenCursor)
        return true;
    try {
        // mkpath also succeeds when the folder already exists; a failure goes down the same path
        // as a write error.
        if (!QDir().mkpath(m_folder))
            throw PlatformError(QStringLiteral("Nelze vytvořit složku \"%1\".").arg(m_folder));
        m_writer(sessionFile(), AlbumFile::encode(snapshots, cursor));
    } catch (const PlatformError &error) {
        // The flag stays set across consecutive failures, so a disk that stays full does not raise
        // a dialog on every change.
        if (!m_failureShown) {
            m_failureShown = true;
            dialogs.showWarning(QStringLiteral("Album se nepodařilo uschovat pro příští spuštění: %1\n"
                                               "Práce může pokračovat; album lze uložit příkazem "
                                               "„Uložit album...“ jinam.")
                                    .arg(error.message()));
        }
        return false;
    }
    // Recorded only after a successful write, so after a failure the next call still differs from
    // m_written and tries again.
    m_written = snapshots;
    m_writtenCursor = cursor;
    m_failureShown = false;
    return true;
}

AlbumFile::Contents AlbumStateKeeper::restore()
{
    const QString path = lastFile();
    try {
        // QFileInfo reports size 0 for a missing file, so a missing file passes this check and is
        // left to PictureFile::read.
        if (QFileInfo(path).size() > MaxStateFileBytes)
            throw PlatformError(QStringLiteral("soubor je příliš velký."));
        return AlbumFile::decode(PictureFile::read(path), path);
    } catch (const PlatformError &error) {
        // Any PlatformError from the size check, the read or the decode lands here; once the file
        // is moved aside, hasLast turns false and the same file is not offered again.
        const QString aside = asideName(path);
        // If the rename fails too, the reason is still reported, but the file stays under its own
        // name.
        if (!QFile::rename(path, aside))
            throw PlatformError(QStringLiteral("Album z minula nelze obnovit: %1").arg(error.message()));
        throw PlatformError(QStringLiteral("Album z minula nelze obnovit: %1\nSoubor zůstal uschován jako \"%2\".")
                                .arg(error.message(), aside));
    }
}
