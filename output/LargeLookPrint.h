#pragma once

#include <QDate>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class PrinterCanvas;

// "Tisknout velký obrázek...": one look on a page of its own, across the printable width but at
// most MaxLookHeightCm high, at the printer's own resolution, with a line under it naming the
// hairstyle and its colour and giving the date.
namespace LargeLookPrint {

inline constexpr double MaxLookHeightCm = 18.0;
inline constexpr double CaptionHeightCm = 0.8;
inline constexpr double CaptionGapCm = 0.3;

// Where the look and its caption go, in printer pixels from the printable area's corner: the
// look keeps the proportions of `lookShape` and is centred across the width.
struct Layout
{
    QRect look;
    QRect caption;
};
// `printable` is the printable area in printer pixels; empty when nothing fits on it.
Layout layout(QSize printable, int resolutionX, int resolutionY, QSize lookShape);

// The caption line at `size`: the caption at the left, the date (d. M. yyyy) at the right,
// black on white.
QImage captionPicture(QSize size, const QString &caption, const QDate &date);

// One job of one page: the look and the caption line where the layout puts them. A printer
// error ends the job with a PlatformError.
void print(PrinterCanvas &canvas, const Layout &layout, const QImage &look, const QImage &caption);

} // namespace LargeLookPrint
