/*
 * Captures the two layer rectangles and the photo's turn as one value and writes them back in the
 * same order. A drag step is named after the photo whenever its rectangle or turn changed,
 * otherwise after the hairstyle.
 */
#include "fitting/FittingSteps.h"

LayerPlacement LayerPlacement::of(const FittingLayers &layers)
{
    return {layers.layerRect(FittingLayer::Photo), layers.layerRect(FittingLayer::Hairstyle), layers.photoDegrees()};
}

void LayerPlacement::applyTo(FittingLayers &layers) const
{
    layers.setLayerRect(FittingLayer::Photo, photo);
    layers.setLayerRect(FittingLayer::Hairstyle, hairstyle);
    layers.setPhotoDegrees(photoDegrees);
}

QString PlacementStep::dragText(const LayerPlacement &before, const LayerPlacement &after)
{
    return before.photo != after.photo || before.photoDegrees != after.photoDegrees ? QStringLiteral("posun fotky")
                                                                                    : QStringLiteral("posun účesu");
}

QList<QImage> lookPictures(const PhotoLook &look)
{
    // The look's own picture comes first, followed by its hair pictures.
    return QList<QImage>{look.picture} + look.ownHair.pictures();
}
