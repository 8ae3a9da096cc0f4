#pragma once

#include "colour/HairstyleColouring.h"
#include "colour/HsvBoxModel.h"
#include "platform/Look.h"

// The hairstyle's part of the look in the colouring's and the colour box's own terms.
namespace HairstyleLook {

// Whether the hairstyle shows its own colours: nothing added since it was loaded.
inline bool showsOwnColours(const Look::Hairstyle &hairstyle)
{
    return hairstyle.shown == (hairstyle.mirrored ? hairstyle.loaded.mirrored(true, false) : hairstyle.loaded);
}

inline HairstyleColouring::State colouring(const Look::Hairstyle &hairstyle)
{
    return {hairstyle.loaded, hairstyle.shown, hairstyle.mirrored, hairstyle.natural, std::nullopt};
}

// The same with the tint the shown pixels took (the box's colour, unless they are the loaded
// ones), for colouring another picture of the hairstyle alike. It compares pictures: not for a
// colour pick's path.
inline HairstyleColouring::State colouringWithTint(const Look::Hairstyle &hairstyle)
{
    HairstyleColouring::State state = colouring(hairstyle);
    if (!showsOwnColours(hairstyle))
        state.tint = hairstyle.boxColour.rgb();
    return state;
}

inline void setColouring(Look::Hairstyle &hairstyle, const HairstyleColouring::State &state)
{
    hairstyle.loaded = state.loaded;
    hairstyle.shown = state.shown;
    hairstyle.mirrored = state.mirrored;
    hairstyle.natural = state.natural;
}

inline HsvBoxModel::Colour box(const Look::Hairstyle &hairstyle)
{
    const QColor &markers = hairstyle.boxMarkers;
    const QColor &rgb = hairstyle.boxColour;
    return {markers.hsvHue(), markers.hsvSaturation(), markers.value(), {rgb.red(), rgb.green(), rgb.blue()}};
}

inline void setBox(Look::Hairstyle &hairstyle, const HsvBoxModel::Colour &colour)
{
    hairstyle.boxColour = QColor(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
    hairstyle.boxMarkers = QColor::fromHsv(colour.hue, colour.sat, colour.val);
}

} // namespace HairstyleLook
