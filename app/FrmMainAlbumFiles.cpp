// Our own album commands: comparing the stored looks, keeping a client's album in a file.
#include "app/TFrmMain.h"

#include "album/AlbumKeeping.h"
#include "album/ComparisonWindow.h"
#include "output/OverviewExport.h"
#include "platform/HandlerGuard.h"

void TFrmMain::Porovnat1Click()
{
    ComparisonWindow window(
        m_album.store().pictures(),
        [this](const QImage &sheet) { runGuarded(dialogs(), [&] { exportOverview(dialogs(), sheet); }); }, this);
    window.exec();
    if (window.chosen() >= 0)
        m_album.browseTo(window.chosen());
}

void TFrmMain::Ulozitalbum1Click()
{
    AlbumKeeping::save(dialogs(), m_album.store().pictures(), m_album.cursor(), m_album.store().looks());
}

void TFrmMain::Otevritalbum1Click()
{
    const std::optional<AlbumKeeping::Opened> opened = AlbumKeeping::open(dialogs(), m_album.count() > 0);
    if (opened)
        runAsAlbumStep(QStringLiteral("otevření alba"),
                       [&] { m_album.replace(opened->snapshots, opened->cursor, opened->looks); });
}
