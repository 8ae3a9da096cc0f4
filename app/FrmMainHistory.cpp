// Undo and redo: every change to the look is a step of the history, kept by the part of the
// look it changed (the layers, the photo, the colours, the tile chosen, the album).
#include "app/TFrmMain.h"

#include "catalogue/StripLayout.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "colour/HSVBox.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>

void TFrmMain::Zpet1Click()
{
    // A drag under way becomes its step at the release; until then there is nothing to walk.
    if (!stepUnderWay())
        m_history.undo();
}

void TFrmMain::Znovu1Click()
{
    if (!stepUnderWay())
        m_history.redo();
}

bool TFrmMain::stepUnderWay()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton && (m_dragStart || m_pickStart))
        return true;
    // A press whose release went elsewhere (a message box took the mouse) ends here.
    finishDrag();
    finishPick();
    return false;
}

void TFrmMain::finishDrag()
{
    if (!m_dragStart)
        return;
    const LayerPlacement before = *std::exchange(m_dragStart, std::nullopt);
    const LayerPlacement after = placement();
    m_history.push(stepBetween<PlacementStep>(PlacementStep::dragText(before, after), before, after,
                                              [this](const LayerPlacement &p) { showPlacement(p); }));
}

void TFrmMain::finishPick()
{
    if (!m_pickStart)
        return;
    m_history.push(stepBetween<ColouringStep>(QStringLiteral("barva účesu"), *std::exchange(m_pickStart, std::nullopt),
                                              colouringLook(),
                                              [this](const ColouringLook &look) { showColouringLook(look); }));
}

void TFrmMain::showHistory()
{
    Zpet1->setEnabled(m_history.canUndo());
    Zpet1->setText(m_history.canUndo() ? QStringLiteral("&Zpět: ") + m_history.undoText() : QStringLiteral("&Zpět"));
    Znovu1->setEnabled(m_history.canRedo());
    Znovu1->setText(m_history.canRedo() ? QStringLiteral("Z&novu: ") + m_history.redoText() : QStringLiteral("Z&novu"));
}

void TFrmMain::runAsPlacementStep(const QString &text, const std::function<void()> &command)
{
    runAsStep<PlacementStep>(text, &TFrmMain::placement, &TFrmMain::showPlacement, command);
}

void TFrmMain::runAsPhotoStep(const QString &text, const std::function<void()> &command)
{
    runAsStep<PhotoStep>(text, &TFrmMain::photoLook, &TFrmMain::showPhotoLook, command);
}

void TFrmMain::runAsColouringStep(const QString &text, const std::function<void()> &command)
{
    runAsStep<ColouringStep>(text, &TFrmMain::colouringLook, &TFrmMain::showColouringLook, command);
}

void TFrmMain::runAsAlbumStep(const QString &text, const std::function<void()> &command)
{
    // Kept however the command ends: what it changed before failing is the album now.
    try {
        runAsStep<AlbumStep>(text, &TFrmMain::albumLook, &TFrmMain::showAlbumLook, command);
    } catch (...) {
        keepAlbum();
        throw;
    }
    keepAlbum();
}

void TFrmMain::runAsHairstyleChoiceStep(const QString &text, const std::function<void()> &command)
{
    const TileSelection tilesBefore = tileSelection();
    const ColouringLook coloursBefore = colouringLook();
    command();
    // One step: the tile chosen, with the hairstyle's colours as its part.
    auto step = std::make_unique<HairstyleChoiceStep>(text, tilesBefore, tileSelection(),
                                                      [this](const TileSelection &s) { showTileSelection(s); });
    const ColouringLook coloursAfter = colouringLook();
    if (!(coloursBefore == coloursAfter))
        new ColouringStep(
            text, coloursBefore, coloursAfter, [this](const ColouringLook &look) { showColouringLook(look); },
            step.get());
    if (step->childCount() > 0 || !(step->before() == step->after()))
        m_history.push(std::move(step));
}

LayerPlacement TFrmMain::placement()
{
    return LayerPlacement::of(*Panel3);
}

void TFrmMain::showPlacement(const LayerPlacement &placement)
{
    placement.applyTo(*Panel3);
}

PhotoLook TFrmMain::photoLook()
{
    return {placement(), ImgFoto->picture(), m_fitting->photoSize(), m_hideOwnHair.state()};
}

void TFrmMain::showPhotoLook(const PhotoLook &look)
{
    showPlacement(look.placement);
    ImgFoto->setPicture(look.picture);
    m_fitting->setPhotoSize(look.photoSize);
    m_hideOwnHair.restore(look.ownHair);
    showOwnHairState();
}

ColouringLook TFrmMain::colouringLook()
{
    return {m_colouring.state(), HSVBoxControl->colour()};
}

void TFrmMain::showColouringLook(const ColouringLook &look)
{
    m_colouring.restore(look.hairstyle);
    showColouredHairstyle();
    HSVBoxControl->setColour(look.box);
    Pirozenbarven1->setChecked(look.hairstyle.natural);
}

AlbumBrowser::Look TFrmMain::albumLook()
{
    return m_album.look();
}

void TFrmMain::showAlbumLook(const AlbumBrowser::Look &look)
{
    m_album.restore(look);
    keepAlbum();
}

TileSelection TFrmMain::tileSelection()
{
    return {ComboBox->currentText(), thumbnailStrip()->selectedIndex()};
}

void TFrmMain::showTileSelection(const TileSelection &selection)
{
    // Another category shows other tiles: its selection stays.
    if (selection.category != ComboBox->currentText())
        return;
    ThumbnailStrip *strip = thumbnailStrip();
    strip->setAllPlain();
    if (ThumbnailTile *tile = strip->tileAt(selection.tile))
        tile->setBackground(StripLayout::selectedTileColour());
}
