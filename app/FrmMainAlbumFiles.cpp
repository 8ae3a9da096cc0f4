// Our own album commands: comparing the stored looks, keeping a client's album in a file and
// between sessions.
#include "app/TFrmMain.h"

#include "album/AlbumKeeping.h"
#include "album/ComparisonWindow.h"
#include "app/ShownLooks.h"
#include "output/OverviewExport.h"
#include "platform/HandlerGuard.h"
#include "platform/UserDialogs.h"

#include <QAction>

void TFrmMain::Porovnat1Click()
{
    ComparisonWindow window(
        m_album.store().pictures(),
        [this](const QImage &sheet) { runGuarded(dialogs(), [&] { exportOverview(dialogs(), sheet); }); }, this);
    window.setLooks(ShownLooks::ofAlbum(m_album.store().pictures(), m_album.store().looks(), m_masters));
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

void TFrmMain::Obnovitalbum1Click()
{
    // Read before the question: a damaged file never costs the current album.
    AlbumFile::Contents kept;
    try {
        kept = m_albumState.restore();
    } catch (...) {
        Obnovitalbum1->setEnabled(m_albumState.hasLast());
        throw;
    }
    if (m_album.count() > 0 &&
        !dialogs().askYesNo(QStringLiteral("Nahradit současné album?"), QStringLiteral("Obnovit album z minula")))
        return;
    runAsAlbumStep(QStringLiteral("obnovení alba"), [&] { m_album.replace(kept.snapshots, kept.cursor); });
}

void TFrmMain::keepAlbum()
{
    m_albumState.keep(dialogs(), m_album.store().pictures(), m_album.cursor());
}
