#pragma once

#include <QImage>
#include <QRectF>

// The photo's own backdrop continued past its edges, for where a moved, sized or turned photo
// leaves part of a picture uncovered: each pixel outside takes the colour of the photo's
// nearest edge, blended with growing distance into a soft blur of that continuation, so no
// flat band of a background colour shows. Computed from the photo each time it is needed,
// never kept as a photo of its own.
class PhotoBackdrop
{
public:
    // A `size` picture (RGB32) of the continuation of `photo` drawn stretched to `rect` (in the
    // picture's pixels), turned by `degrees` clockwise about the rectangle's centre. Inside
    // the rectangle it holds the photo roughly; the caller draws the photo over it. Null when
    // the photo draws nothing (no pixels, an empty rectangle).
    static QImage render(QSize size, const QImage &photo, const QRectF &rect, double degrees = 0);

    // The photo reduced to at most `size` for the continuation, averaged. A large photo is
    // first thinned by a whole factor, which keeps a 24-megapixel photo's cost low.
    static QImage reduced(const QImage &photo, QSize size);

    // The same with the photo already reduced by reduced(): a caller that draws often keeps it.
    static QImage renderReduced(QSize size, const QImage &small, const QRectF &rect, double degrees = 0);

    // The reduced photo's size for a rectangle in a picture of `size`: the rectangle's own
    // size, bounded by twice the picture's.
    static QSize reducedSize(QSize size, const QRectF &rect);
};
