#include "fitting/FittingSteps.h"

LayerPlacement LayerPlacement::of(const FittingLayers &layers)
{
    return {layers.layerRect(FittingLayer::Photo), layers.layerRect(FittingLayer::Hairstyle)};
}

void LayerPlacement::applyTo(FittingLayers &layers) const
{
    layers.setLayerRect(FittingLayer::Photo, photo);
    layers.setLayerRect(FittingLayer::Hairstyle, hairstyle);
}

QString PlacementStep::dragText(const LayerPlacement &before, const LayerPlacement &after)
{
    return before.photo != after.photo ? QStringLiteral("posun fotky") : QStringLiteral("posun účesu");
}

QList<QImage> lookPictures(const PhotoLook &look)
{
    return QList<QImage>{look.picture} + look.ownHair.pictures();
}
