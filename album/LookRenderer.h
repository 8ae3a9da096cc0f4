#pragma once

#include "album/SnapshotComposer.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// What a look is drawn from: the photo layer (the photo at its own resolution, as shown),
// the hairstyle layer (the bitmap as shown, tinted and mirrored, with its key colour), both
// with their rectangles in the fitting area, and optionally an alpha master for the
// hairstyle: a picture whose alpha channel says how much of each hairstyle pixel covers the
// photo, used instead of the key colour.
struct LookLayers
{
    ComposeLayer photo;
    ComposeLayer hairstyle;
    QImage hairstyleAlpha;
};

// A look as the client is shown it: the look, the photo as opened for "before" (drawn where
// the look's photo lies, without the hairstyle), and the words that name it (hairstyle and
// colour).
struct ShownLook
{
    LookLayers after;
    QImage before;
    QString caption;
};

// Draws a look at any size: the part of the fitting area a snapshot shows (229 x 312 from
// the same layer offsets) stretched to the output size, with the photo turned and its
// backdrop continued where the snapshot does so. The photo is scaled from its own
// pixels (area averaging where it shrinks, bilinear where it grows), the hairstyle is
// scaled smoothly with an alpha edge made from its key colour, so the edge is about one
// hairstyle pixel wide and shows no trace of the key. What stays the same between renders
// (the hairstyle with its alpha, each layer scaled to the output) is kept, so drawing the
// same look again at the same size costs a blend.
class LookRenderer
{
public:
    static constexpr int AreaWidth = SnapshotComposer::Width;
    static constexpr int AreaHeight = SnapshotComposer::Height;

    // The largest size of the snapshot's proportions that fits into bounds (at least 1 x 1).
    static QSize fittedSize(QSize bounds);

    // The size a look is handed over at: its height that of the photo's own pixels across
    // the area's height, at most maxHeight and at least the snapshot's; the snapshot's
    // proportions.
    static QSize handOverSize(const LookLayers &look, int maxHeight = 1600);

    // The look at outputSize (RGB32, white where no layer lies); a null picture for an empty
    // size. Sizes beyond 16384 pixels a side are refused with a null picture too.
    QImage render(const LookLayers &look, QSize outputSize);

    // The hairstyle as straight ARGB32: the key pixels near the hair take the hair's colour,
    // so no filter blends the key into the edge; the alpha is the master's (scaled to the
    // bitmap) when one is given, else the key's coverage softened so that KeyEdgeRamp
    // turns it back into an edge of one bitmap pixel that follows the hair's outline
    // smoothly instead of the bitmap's stairs.
    static QImage withAlpha(const QImage &shown, std::optional<QRgb> key, const QImage &alphaMaster);
    // How much the softened key coverage is steepened around half; chosen so that a pixel on
    // a straight edge of the hair stays fully opaque and one of the key fully transparent.
    static constexpr double KeyEdgeRamp = 1.55;

    // A layer picture scaled to the rectangle dest (output pixels, fractional), only where
    // it meets the output (0, 0, clip): the part and where its top-left pixel goes. A
    // picture with alpha is straight ARGB32 and comes back premultiplied, its alpha steepened
    // by alphaRamp.
    struct ScaledPart
    {
        QImage picture;
        QPoint at;
    };
    static ScaledPart scaledPart(const QImage &source, const QRectF &dest, QSize clip, double alphaRamp = 1.0);

    static constexpr int MaxSide = 16384;

private:
    struct PreparedEntry
    {
        qint64 picture = 0;
        qint64 alpha = 0;
        std::optional<QRgb> key;
        QImage prepared;
        double ramp = 1.0;
    };
    struct ScaledEntry
    {
        qint64 picture = 0;
        QRectF dest;
        QSize clip;
        ScaledPart part;
    };

    struct SceneEntry
    {
        qint64 picture = 0;
        QRectF dest;
        QSize clip;
        double degrees = 0;
        bool backdrop = false;
        QImage scene;
    };

    // The photo's continued backdrop and, when turned, the photo over it, as the whole output.
    const QImage &photoScene(const ComposeLayer &photo, const QRectF &dest, QSize outputSize);
    const PreparedEntry &prepared(const ComposeLayer &layer, const QImage &alphaMaster);
    const ScaledPart &scaled(const PreparedEntry &layer, const QRectF &dest, QSize clip);

    std::vector<PreparedEntry> m_prepared;
    std::vector<ScaledEntry> m_scaled;
    std::vector<SceneEntry> m_scenes;
};
