#pragma once

#include "album/LookRenderer.h"
#include "platform/Look.h"

class HairstyleMasterCache;

// Looks as the large renderer draws them for the client.
namespace ShownLooks {

// The photo as shown with its turn and backdrop; the hairstyle's master, coloured and mirrored
// as the shown bitmap, where the bitmap's file has one (else the bitmap with its key colour);
// the photo as opened for "before"; a caption naming the hairstyle and its colour.
ShownLook of(const Look &look, HairstyleMasterCache &masters);

// A snapshot whose look is not known (an album read from an older file): the snapshot itself
// where the look's picture would lie, with nothing to show as "before" but the same.
ShownLook ofSnapshot(const QImage &snapshot);

// Each snapshot's look, or the snapshot itself where its look is empty.
QList<ShownLook> ofAlbum(const QList<QImage> &snapshots, const QList<Look> &looks, HairstyleMasterCache &masters);

} // namespace ShownLooks
