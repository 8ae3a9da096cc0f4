// Album commands: storing, browsing and deleting snapshots. The album browser keeps the
// state; the window shows it.
#include "app/TFrmMain.h"

#include "platform/PictureBox.h"

#include <QLabel>

void TFrmMain::ToolButton20Click()
{
    runAsAlbumStep(QStringLiteral("vložení fotografie"), [this] {
        const QImage stored = m_album.storeSnapshot(
            dialogs(), [this] { return m_commands.snapshot(); }, look());
        if (!stored.isNull())
            ImageSave->setPicture(stored);
    });
}

void TFrmMain::ToolButton23Click()
{
    runAsAlbumStep(QStringLiteral("smazání fotografie"), [this] { m_album.deleteShown(dialogs()); });
}

void TFrmMain::Button1Click()
{
    m_album.showPrevious();
}

void TFrmMain::Button2Click()
{
    m_album.showNext();
}

void TFrmMain::showAlbum()
{
    LbPocet->setText(m_album.counterText());
    fmax->setText(m_album.totalText());
    SaveImage->setPicture(m_album.shownPicture());
}
