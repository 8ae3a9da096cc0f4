#include "app/ShownLooks.h"

#include "album/LookCaption.h"
#include "album/SnapshotComposer.h"
#include "catalogue/HairstyleMasterCache.h"
#include "colour/HairstyleLook.h"
#include "platform/PictureBox.h"

#include <QFileInfo>

namespace ShownLooks {

ShownLook of(const Look &look, HairstyleMasterCache &masters)
{
    const LayerRect &photo = look.placement.photo;
    const LayerRect &hairstyle = look.placement.hairstyle;
    ShownLook shown;
    shown.after.photo = {look.photo.shown, photo.left, photo.top, photo.width, photo.height, std::nullopt};
    shown.after.photo.degrees = look.placement.photoDegrees;
    shown.after.photo.continueBackdrop = look.placement.backdropContinued;
    shown.after.hairstyle = {
        look.hairstyle.shown, hairstyle.left,   hairstyle.top,
        hairstyle.width,      hairstyle.height, PictureBox::keyColour(look.hairstyle.shown, look.hairstyle.mirrored)};
    // While the client's own hair is coloured, the hairstyle stands aside.
    if (!look.showsHairstyle())
        shown.after.hairstyle.picture = QImage();
    else if (!look.hairstyle.loaded.isNull()) {
        const QImage master = masters.master(look.hairstyle.file);
        if (!master.isNull()) {
            HairstyleColouring colouring;
            colouring.restore(HairstyleLook::colouringWithTint(look.hairstyle));
            const QImage coloured = colouring.colouredLikeShown(master);
            shown.after.hairstyle.picture = coloured;
            shown.after.hairstyle.key = std::nullopt;
            shown.after.hairstyleAlpha = coloured;
        }
    }
    // Before is the photo as opened, also while the own hair is hidden.
    shown.before = look.photo.opened;

    if (look.photo.ownHairColoured) {
        shown.caption = LookCaption::caption(QStringLiteral("vlastní vlasy"), look.hairstyle.boxColour, true);
        return shown;
    }
    QString name = QFileInfo(look.hairstyle.file).completeBaseName();
    if (name.isEmpty())
        name = QFileInfo(look.choice.hairstyle).completeBaseName();
    shown.caption = HairstyleLook::showsOwnColours(look.hairstyle)
                        ? LookCaption::caption(name, Qt::black, false)
                        : LookCaption::caption(name, look.hairstyle.boxColour, look.hairstyle.natural);
    return shown;
}

ShownLook ofSnapshot(const QImage &snapshot)
{
    // The photo layer's place that puts its top-left corner at the snapshot's.
    const int left = int(-SnapshotComposer::photoLeft(0));
    const int top = int(-SnapshotComposer::photoTop(0));
    ShownLook shown;
    shown.after.photo = {snapshot, left, top, snapshot.width(), snapshot.height(), std::nullopt};
    shown.before = snapshot;
    return shown;
}

QList<ShownLook> ofAlbum(const QList<QImage> &snapshots, const QList<Look> &looks, HairstyleMasterCache &masters)
{
    QList<ShownLook> shown;
    shown.reserve(snapshots.size());
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        const bool known = i < looks.size() && !looks.at(i).photo.shown.isNull();
        shown.append(known ? of(looks.at(i), masters) : ofSnapshot(snapshots.at(i)));
    }
    return shown;
}

} // namespace ShownLooks
