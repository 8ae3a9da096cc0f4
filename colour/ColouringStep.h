#pragma once

#include "colour/HairstyleColouring.h"
#include "colour/HsvBoxModel.h"
#include "platform/LookStep.h"

// The hairstyle's colours and the colour box that picked them.
struct ColouringLook
{
    HairstyleColouring::State hairstyle;
    HsvBoxModel::Colour box;

    friend bool operator==(const ColouringLook &, const ColouringLook &) = default;
};

inline QList<QImage> lookPictures(const ColouringLook &look)
{
    return {look.hairstyle.loaded, look.hairstyle.shown};
}

// A colour picked (a press in the colour box to its release), the colours reset, the natural
// colouring switched, or the hairstyle mirrored.
class ColouringStep : public LookStep<ColouringLook>
{
public:
    using LookStep::LookStep;
};
