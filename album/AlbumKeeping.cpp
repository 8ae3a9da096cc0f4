#include "album/AlbumKeeping.h"

#include "output/SafeFile.h"
#include "platform/PictureFile.h"
#include "platform/PlatformError.h"
#include "platform/UserDialogs.h"

#include <QFileInfo>

namespace {

const QString AlbumFilter = QStringLiteral("Album (*.tif *.tiff)");
// Nine lossless pages take about 2 MB; anything far larger is not an album of ours.
constexpr qint64 MaxAlbumFileBytes = qint64(64) << 20;

} // namespace

bool AlbumKeeping::save(UserDialogs &dialogs, const QList<QImage> &snapshots, int cursor)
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
    writeFileSafely(fileName, AlbumFile::encode(snapshots, cursor));
    return true;
}

std::optional<AlbumFile::Contents> AlbumKeeping::open(UserDialogs &dialogs, bool albumHasSnapshots)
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
    AlbumFile::Contents contents = AlbumFile::decode(PictureFile::read(fileName), fileName);
    if (albumHasSnapshots &&
        !dialogs.askYesNo(QStringLiteral("Nahradit současné album?"), QStringLiteral("Otevřít album")))
        return std::nullopt;
    return contents;
}
