// Our own album commands: comparing the stored looks, keeping a client's album in a file.
#include "app/TFrmMain.h"

#include "album/AlbumKeeping.h"
#include "album/ComparisonWindow.h"
#include "output/OverviewExport.h"
#include "platform/HandlerGuard.h"

#include <QLabel>

void TFrmMain::showAlbumAt(int index)
{
    albumCursor = index;
    LbPocet->setText(QString::number(ImageList.Count() == 0 ? 0 : index + 1));
    fmax->setText(QStringLiteral("z ") + QString::number(ImageList.Count()));
    ShowAlbumPicture(index);
}

void TFrmMain::Porovnat1Click()
{
    QList<QImage> snapshots;
    for (int index = 0; index < ImageList.Count(); ++index)
        snapshots.append(ImageList.picture(index));
    ComparisonWindow window(snapshots, [this](const QImage &sheet) {
        runGuarded(dialogs(), [&] { exportOverview(dialogs(), sheet); });
    }, this);
    window.exec();
    if (window.chosen() >= 0)
        showAlbumAt(window.chosen());
}

void TFrmMain::Ulozitalbum1Click()
{
    QList<QImage> snapshots;
    for (int index = 0; index < ImageList.Count(); ++index)
        snapshots.append(ImageList.picture(index));
    AlbumKeeping::save(dialogs(), snapshots, albumCursor);
}

void TFrmMain::Otevritalbum1Click()
{
    const std::optional<AlbumFile::Contents> opened = AlbumKeeping::open(dialogs(), ImageList.Count() > 0);
    if (!opened)
        return;
    while (ImageList.Count() > 0)
        ImageList.Delete(ImageList.Count() - 1);
    for (const QImage &snapshot : opened->snapshots)
        ImageList.Add(snapshot);
    showAlbumAt(opened->cursor);
}
