#pragma once

#include "fitting/LayerDrag.h"
#include "fitting/LayerRect.h"

#include <QImage>
#include <QSize>

class UserDialogs;

// The rectangles of the fitting area's two layers, which the commands move and size. The
// fitting area keeps them (and shows them); tests keep them in a plain value.
class FittingLayers
{
public:
    virtual ~FittingLayers() = default;
    virtual LayerRect layerRect(FittingLayer which) const = 0;
    virtual void setLayerRect(FittingLayer which, const LayerRect &rect) = 0;
    // The photo layer's turn, clockwise about its rectangle's centre, in degrees.
    virtual double photoDegrees() const = 0;
    virtual void setPhotoDegrees(double degrees) = 0;
    // The size of the photo opened last (the photo fit keeps its proportions).
    virtual QSize photoSize() const { return m_photoSize; }
    virtual void setPhotoSize(QSize size) { m_photoSize = size; }

    // Whether the photo's own backdrop is continued where it leaves the area uncovered: once
    // the photo has been fitted automatically or turned; plain placement keeps the bare area.
    virtual bool backdropContinued() const { return false; }
    virtual void setBackdropContinued(bool) {}

private:
    // Before any photo is opened, the size the photo's hidden size holder starts with.
    QSize m_photoSize{57, 73};
};

// The fitting area's commands and their state: moving, sizing and resetting the layers,
// fitting the photo to the hairstyle, the guide lines, the drag-photo mode and the mouse
// drag. The size of the photo last opened is kept as a value.
class FittingCommands
{
public:
    explicit FittingCommands(FittingLayers &layers) : m_layers(layers) {}

    // The size of the photo opened last (the photo fit keeps its proportions).
    QSize photoSize() const { return m_layers.photoSize(); }
    bool guideLinesShown() const { return m_guideLinesShown; }
    bool dragPhoto() const { return m_dragPhoto; }
    // The pressed flag and the grab point of the drag under way.
    const LayerDrag &drag() const { return m_drag; }

    // The state a new window starts with: no guide lines, the hairstyle dragged.
    void reset();

    void movePhoto(int dx, int dy);
    void photoToDefaultPosition();
    void enlargePhoto();
    void shrinkPhoto();
    void photoToDefaultSize(); // and fitted to the hairstyle
    void enlargeHairstyle();
    void shrinkHairstyle();
    void hairstyleToDefault();
    void toggleGuideLines();
    void toggleDragPhoto();
    // Turns the photo by `degrees` more (clockwise positive), kept within (-180, 180].
    void turnPhoto(double degrees);
    // A new photo starts upright.
    void photoUpright();

    // Asks for a photo file and decodes it; a refused file changes nothing. Returns the photo
    // opened, null when the dialog was cancelled. The command then fits the photo, either way.
    QImage openPhoto(UserDialogs &dialogs);

    // A photo that came from elsewhere (a camera): its size is the one the fit keeps.
    void photoTaken(const QImage &photo);

    // The photo takes the hairstyle's height or width, keeping its own proportions.
    void fitPhotoToHairstyle();

    // A mouse drag in the fitting area, as reported by `sender` at (x, y) in its own
    // coordinates. press() returns the layer that takes the mouse; release() whether a
    // capture ends.
    FittingLayer press(FittingLayer sender, int x, int y);
    void move(FittingLayer sender, int x, int y);
    bool release(FittingLayer sender);

private:
    LayerRect photo() const { return m_layers.layerRect(FittingLayer::Photo); }
    LayerRect hairstyle() const { return m_layers.layerRect(FittingLayer::Hairstyle); }
    void setPhoto(const LayerRect &rect) { m_layers.setLayerRect(FittingLayer::Photo, rect); }
    void setHairstyle(const LayerRect &rect) { m_layers.setLayerRect(FittingLayer::Hairstyle, rect); }

    FittingLayers &m_layers;
    bool m_guideLinesShown = false;
    bool m_dragPhoto = false;
    LayerDrag m_drag;
};
