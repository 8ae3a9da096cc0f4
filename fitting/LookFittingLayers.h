#pragma once

#include "fitting/FittingCommands.h"
#include "platform/LookOwner.h"

// The fitting commands' layers are the look's: every change goes to its owner, which tells
// the fitting area.
class LookFittingLayers : public FittingLayers
{
public:
    explicit LookFittingLayers(LookOwner &owner) : m_owner(owner) {}

    LayerRect layerRect(FittingLayer which) const override
    {
        const Look::Placement &placement = m_owner.look().placement;
        return which == FittingLayer::Photo ? placement.photo : placement.hairstyle;
    }
    void setLayerRect(FittingLayer which, const LayerRect &rect) override
    {
        m_owner.edit([&](Look &look) {
            (which == FittingLayer::Photo ? look.placement.photo : look.placement.hairstyle) = rect;
        });
    }
    double photoDegrees() const override { return m_owner.look().placement.photoDegrees; }
    void setPhotoDegrees(double degrees) override
    {
        m_owner.edit([&](Look &look) { look.placement.photoDegrees = degrees; });
    }
    bool backdropContinued() const override { return m_owner.look().placement.backdropContinued; }
    void setBackdropContinued(bool continued) override
    {
        m_owner.edit([&](Look &look) { look.placement.backdropContinued = continued; });
    }
    QSize photoSize() const override { return m_owner.look().photo.naturalSize; }
    void setPhotoSize(QSize size) override
    {
        m_owner.edit([&](Look &look) { look.photo.naturalSize = size; });
    }

private:
    LookOwner &m_owner;
};
