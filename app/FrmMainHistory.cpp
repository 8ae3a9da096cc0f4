// Undo and redo: every change to the look is a step of its owner's history, and so is every
// change to the album. The controls show the look the owner tells them.
#include "app/TFrmMain.h"

#include "catalogue/StripLayout.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "colour/HSVBox.h"
#include "colour/HairstyleLook.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QGuiApplication>

void TFrmMain::Zpet1Click()
{
    // A drag under way becomes its step at the release; until then there is nothing to walk.
    if (!stepUnderWay())
        m_look.history().undo();
}

void TFrmMain::Znovu1Click()
{
    if (!stepUnderWay())
        m_look.history().redo();
}

bool TFrmMain::stepUnderWay()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton && m_look.gestureUnderWay())
        return true;
    // A press whose release went elsewhere (a message box took the mouse) ends here.
    m_look.finishGesture();
    return false;
}

void TFrmMain::showHistory()
{
    const StepHistory &history = m_look.history();
    Zpet1->setEnabled(history.canUndo());
    Zpet1->setText(history.canUndo() ? QStringLiteral("&Zpět: ") + history.undoText() : QStringLiteral("&Zpět"));
    Znovu1->setEnabled(history.canRedo());
    Znovu1->setText(history.canRedo() ? QStringLiteral("Z&novu: ") + history.redoText() : QStringLiteral("Z&novu"));
}

void TFrmMain::runAsAlbumStep(const QString &text, const std::function<void()> &command)
{
    AlbumBrowser::State before = m_album.state();
    // What a command changed before it failed is a step too, so it can be undone; and the album
    // is kept however the command ends, and again whenever a step brings another album back.
    const auto record = [&] {
        m_look.history().push(
            stepBetween<AlbumStep>(text, std::move(before), m_album.state(), [this](const AlbumBrowser::State &state) {
                m_album.restore(state);
                keepAlbum();
            }));
        keepAlbum();
    };
    try {
        command();
    } catch (...) {
        record();
        throw;
    }
    record();
}

void TFrmMain::showLook(const Look &before)
{
    const Look &now = m_look.look();
    if (now.placement != before.placement) {
        Panel3->setPhotoRect(now.placement.photo);
        Panel3->setHairstyleRect(now.placement.hairstyle);
        Panel3->setPhotoDegrees(now.placement.photoDegrees);
        Panel3->setBackdropContinued(now.placement.backdropContinued);
    }
    if (now.photo.shown.cacheKey() != before.photo.shown.cacheKey() ||
        now.photo.hairMask.cacheKey() != before.photo.hairMask.cacheKey())
        showMaskEditing(); // a photo without a mask ends the mask's editing
    if (now.photo.naturalSize != before.photo.naturalSize)
        ImageSize->resize(now.photo.naturalSize);
    if (now.photo.ownHairHidden != before.photo.ownHairHidden ||
        now.photo.ownHairColoured != before.photo.ownHairColoured)
        showOwnHairState();
    if (now.showsHairstyle() != before.showsHairstyle())
        ImgUces->setVisible(now.showsHairstyle());

    const Look::Hairstyle &hairstyle = now.hairstyle;
    if (hairstyle.shown.cacheKey() != before.hairstyle.shown.cacheKey() ||
        hairstyle.mirrored != before.hairstyle.mirrored) {
        ImgUces->setKeyMirrored(hairstyle.mirrored);
        ImgUces->setPicture(hairstyle.shown);
    }
    if (hairstyle.boxColour != before.hairstyle.boxColour || hairstyle.boxMarkers != before.hairstyle.boxMarkers)
        HSVBoxControl->setColour(HairstyleLook::box(hairstyle));
    if (hairstyle.natural != before.hairstyle.natural)
        Pirozenbarven1->setChecked(hairstyle.natural);

    if (now.choice != before.choice)
        showChoice(now.choice);
}

void TFrmMain::showChoice(const Look::Choice &choice)
{
    ThumbnailStrip *strip = thumbnailStrip();
    strip->setAllPlain();
    // Another category shows other tiles: none of them is the chosen one.
    if (choice.category != m_stripCategory || choice.hairstyle.isEmpty())
        return;
    for (int i = 0; ThumbnailTile *tile = strip->tileAt(i); ++i)
        if (tile->fileName() == choice.hairstyle) {
            tile->setBackground(StripLayout::selectedTileColour());
            return;
        }
}
