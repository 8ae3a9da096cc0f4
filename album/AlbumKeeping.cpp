#include "album/AlbumKeeping.h"

#include "album/AlbumLooks.h"
#include "platform/PictureFile.h"
#include "platform/PlatformError.h"
#include "platform/SafeFile.h"
#include "platform/UserDialogs.h"

#include <QFileInfo>
#include <algorithm>

namespace {

const QString AlbumFilter = QStringLiteral("Album (*.tif *.tiff)");
// Nine lossless pages take about 2 MB; anything far larger is not an album of ours.
constexpr qint64 MaxAlbumFileBytes = qint64(64) << 20;

} // namespace

bool AlbumKeeping::save(UserDialogs &dialogs, const QList<QImage> &snapshots, int cursor, const QList<Look> &looks)
{
    if (snapshots.isEmpty()) {
        dialogs.showWarning(QStringLiteral("Není uložen žádný obrázek, nelze uložit."));
        return false;
    }
    FileDialogRequest request;
    request.filters = {AlbumFilter};
    request.fileName = QStringLiteral("album.tif");
    request.defaultSuffix = QStringLiteral("tif");
    request.confirmOverwrite = true;
    const FileDialogResult result = dialogs.saveFile(request);
    if (!result.accepted || result.fileName.isEmpty())
        return false;
    QString fileName = result.fileName;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("tif") && suffix != QLatin1String("tiff"))
        fileName += QStringLiteral(".tif");
    // Snapshots of unknown origin (a plain TIFF opened) keep no look worth writing.
    const bool looksKnown = looks.size() == snapshots.size() &&
                            std::any_of(looks.begin(), looks.end(), [](const Look &look) { return !(look == Look()); });
    const QByteArray pages = AlbumFile::encode(snapshots, cursor);
    writeFileSafely(fileName, looksKnown ? AlbumLooks::attach(pages, looks) : pages);
    return true;
}

std::optional<AlbumKeeping::Opened> AlbumKeeping::open(UserDialogs &dialogs, bool albumHasSnapshots)
{
    FileDialogRequest request;
    request.filters = {AlbumFilter, QStringLiteral("*.* (*)")};
    const FileDialogResult result = dialogs.openFile(request);
    if (!result.accepted || result.fileName.isEmpty())
        return std::nullopt;

    const QString &fileName = result.fileName;
    if (QFileInfo(fileName).size() > MaxAlbumFileBytes)
        throw PlatformError(QStringLiteral("Album \"%1\" nelze otevřít: soubor je příliš velký.").arg(fileName));
    // Read and checked before the question: a bad file never costs the current album.
    const QByteArray file = PictureFile::read(fileName);
    const AlbumLooks::Split split = AlbumLooks::split(file);
    Opened opened;
    try {
        static_cast<AlbumFile::Contents &>(opened) = AlbumFile::decode(split.tiff, fileName);
        opened.looks = split.looks;
    } catch (const PlatformError &) {
        // A trailer that only looked like ours: the whole file is the TIFF.
        if (split.tiff.size() == file.size())
            throw;
        static_cast<AlbumFile::Contents &>(opened) = AlbumFile::decode(file, fileName);
    }
    // Looks that do not match the pages one by one belong to no page.
    if (opened.looks.size() != opened.snapshots.size())
        opened.looks.clear();
    if (albumHasSnapshots &&
        !dialogs.askYesNo(QStringLiteral("Nahradit současné album?"), QStringLiteral("Otevřít album")))
        return std::nullopt;
    return opened;
}
