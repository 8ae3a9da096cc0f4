// Album commands: storing, browsing and deleting snapshots. The album browser keeps the
// state; the window shows it.
#include "app/TFrmMain.h"

#include "album/SnapshotComposer.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"

#include <QLabel>

namespace {

// A layer as the composition reads it: its rectangle in the fitting area, its picture, and
// for the hairstyle its key colour.
ComposeLayer composeLayer(const LayerRect &rect, const PictureBox *layer, bool keyed)
{
    ComposeLayer result{layer->picture(), rect.left, rect.top, rect.width, rect.height, std::nullopt};
    if (keyed)
        result.key = layer->keyColour();
    return result;
}

} // namespace

void TFrmMain::ToolButton20Click()
{
    runAsAlbumStep(QStringLiteral("vložení fotografie"), [this] {
        const QImage stored = m_album.storeSnapshot(dialogs(), [this] {
            ComposeLayer photo = composeLayer(Panel3->photoRect(), ImgFoto, false);
            photo.continueBackdrop = Panel3->backdropContinued();
            photo.degrees = Panel3->photoDegrees();
            return SnapshotComposer::compose(photo, composeLayer(Panel3->hairstyleRect(), ImgUces, true));
        });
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
