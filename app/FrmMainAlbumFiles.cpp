// Our own album commands: comparing the stored looks, keeping a client's album in a file.
#include "app/TFrmMain.h"

#include "album/AlbumKeeping.h"
#include "album/ComparisonWindow.h"
#include "output/OverviewExport.h"
#include "platform/HandlerGuard.h"

namespace {

QList<QImage> snapshotsOf(const AlbumBrowser &album)
{
    QList<QImage> snapshots;
    for (int index = 0; index < album.count(); ++index)
        snapshots.append(album.store().picture(index));
    return snapshots;
}

} // namespace

void TFrmMain::Porovnat1Click()
{
    ComparisonWindow window(
        snapshotsOf(m_album),
        [this](const QImage &sheet) { runGuarded(dialogs(), [&] { exportOverview(dialogs(), sheet); }); }, this);
    window.exec();
    if (window.chosen() >= 0)
        m_album.browseTo(window.chosen());
}

void TFrmMain::Ulozitalbum1Click()
{
    AlbumKeeping::save(dialogs(), snapshotsOf(m_album), m_album.cursor());
}

void TFrmMain::Otevritalbum1Click()
{
    const std::optional<AlbumFile::Contents> opened = AlbumKeeping::open(dialogs(), m_album.count() > 0);
    if (opened)
        runAsAlbumStep(QStringLiteral("otevření alba"), [&] { m_album.replace(opened->snapshots, opened->cursor); });
}
