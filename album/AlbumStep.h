#pragma once

#include "album/AlbumBrowser.h"
#include "platform/LookStep.h"

inline QList<QImage> lookPictures(const AlbumBrowser::State &state)
{
    QList<QImage> pictures = state.store.pictures() + QList<QImage>{state.shownPicture};
    for (const Look &look : state.store.looks())
        pictures += lookPictures(look);
    return pictures;
}

// A snapshot stored or deleted, or an album opened from a file: undo gives back the album,
// its cursor and its labels as they were.
class AlbumStep : public LookStep<AlbumBrowser::State>
{
public:
    using LookStep::LookStep;
};
