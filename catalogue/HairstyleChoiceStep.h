#pragma once

#include "platform/LookStep.h"

#include <QString>

// The tile that shows the selected-tile colour, in the category the strip shows.
struct TileSelection
{
    QString category;
    int tile = -1;

    friend bool operator==(const TileSelection &, const TileSelection &) = default;
};

inline QList<QImage> lookPictures(const TileSelection &)
{
    return {};
}

// A hairstyle chosen in the strip. The hairstyle's colours change with it: the colour step is
// a part of this one, so undo gives back the hairstyle and its tile together.
class HairstyleChoiceStep : public LookStep<TileSelection>
{
public:
    using LookStep::LookStep;
};
