#pragma once

#include "album/AlbumBrowser.h"
#include "platform/LookStep.h"

inline QList<QImage> lookPictures(const AlbumBrowser::Look &look)
{
    return look.store.pictures() + QList<QImage>{look.shownPicture};
}

// A snapshot stored or deleted, or an album opened from a file: undo gives back the album,
// its cursor and its labels as they were.
class AlbumStep : public LookStep<AlbumBrowser::Look>
{
public:
    using LookStep::LookStep;
};
