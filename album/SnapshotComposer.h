#pragma once

#include "album/SnapshotSize.h"

#include <QImage>
#include <QRgb>
#include <optional>

// One layer of the fitting area as the composition reads it: its picture and its rectangle
// in fitting-area pixels (signed, unbounded; a width or height of zero or less draws
// nothing), and for the hairstyle the key colour that lets what lies below show through.
struct ComposeLayer
{
    QImage picture;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::optional<QRgb> key;
    // The photo only: turned clockwise about its rectangle's centre, drawn smoothly then.
    double degrees = 0;
    // The photo only: where it leaves the snapshot uncovered, its backdrop is continued
    // instead of the white showing.
    bool continueBackdrop = false;
};

// Composes a snapshot: a white 229 x 312 picture (RGB888), the photo stretched into its
// rectangle moved by (-17, -9), then the hairstyle stretched into its rectangle moved by
// (-18, -7.5 truncated toward zero), its key-coloured pixels left out. Stretching is plain
// nearest-neighbour sampling with exclusive right and bottom edges, the same on every
// machine; whatever falls outside the snapshot is cut off. A turned photo is drawn with
// smooth sampling instead, and a photo may continue its backdrop under the white.
class SnapshotComposer
{
public:
    static constexpr int Width = SnapshotSize::Width;
    static constexpr int Height = SnapshotSize::Height;

    static QImage compose(const ComposeLayer &photo, const ComposeLayer &hairstyle);

    // The snapshot row where the hairstyle's top row lands: T - 7.5 truncated toward zero.
    static qint64 hairstyleTop(qint64 layerTop);
    static qint64 hairstyleLeft(qint64 layerLeft) { return layerLeft - 18; }
    static qint64 photoLeft(qint64 layerLeft) { return layerLeft - 17; }
    static qint64 photoTop(qint64 layerTop) { return layerTop - 9; }

    // Draws source stretched to the rectangle (left, top, width, height) of target (RGB888),
    // skipping source pixels of the key colour.
    static void stretchDraw(QImage &target, const QImage &source, qint64 left, qint64 top, qint64 width, qint64 height,
                            std::optional<QRgb> key = std::nullopt);
};
