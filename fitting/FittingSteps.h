#pragma once

#include "fitting/FittingCommands.h"
#include "fitting/OwnHairSwitch.h"
#include "platform/LookStep.h"

#include <QSize>

// Where the two layers lie.
struct LayerPlacement
{
    LayerRect photo;
    LayerRect hairstyle;
    double photoDegrees = 0; // the photo's turn about its rectangle's centre

    static LayerPlacement of(const FittingLayers &layers);
    void applyTo(FittingLayers &layers) const;

    friend bool operator==(const LayerPlacement &, const LayerPlacement &) = default;
};

inline QList<QImage> lookPictures(const LayerPlacement &)
{
    return {};
}

// A move, size or reset of a layer, by a command or by a mouse drag from press to release.
class PlacementStep : public LookStep<LayerPlacement>
{
public:
    using LookStep::LookStep;

    // A drag is named by the layer it moved: "posun fotky" or "posun účesu".
    static QString dragText(const LayerPlacement &before, const LayerPlacement &after);
};

// The photo layer as a whole: the picture it shows, the size of the photo the fit keeps, the
// own-hair switch, and where the layers lie (a new photo is fitted at once).
struct PhotoLook
{
    LayerPlacement placement;
    QImage picture;
    QSize photoSize;
    OwnHairSwitch ownHair;

    friend bool operator==(const PhotoLook &, const PhotoLook &) = default;
};

QList<QImage> lookPictures(const PhotoLook &look);

// A new photo in the photo layer (opened, taken with the camera, the default one), or the
// client's own hair hidden or shown again.
class PhotoStep : public LookStep<PhotoLook>
{
public:
    using LookStep::LookStep;
};
