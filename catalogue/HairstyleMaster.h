#pragma once

#include <QImage>
#include <QString>

// A hairstyle's master: the same picture as its key-colour bitmap, drawn larger and with a real
// alpha channel, kept as a PNG of the same name beside the bitmap. Large renderings use it; the
// fitting area and the snapshot keep the key-colour bitmap, which is derived from it by one rule.
// A salon may also put a cut-out PNG into a category alone: the bitmap and the thumbnail are
// then derived from it in memory.
namespace HairstyleMaster {

// The key-colour bitmap's size, and the master's (at least Scale times as large).
inline constexpr int BitmapWidth = 229;
inline constexpr int BitmapHeight = 312;
inline constexpr int Scale = 4;
inline constexpr int ThumbnailWidth = 150;
inline constexpr int ThumbnailHeight = 180;

// The colour round the hair in a derived bitmap; it lies at the bottom-left pixel, which the
// program takes as the transparent colour.
inline constexpr QRgb KeyColour = 0xffff00ff;

// A bitmap pixel is hair where the master's coverage over it reaches this (of 255).
inline constexpr int AlphaThreshold = 110;

// Hair regions smaller than this are dropped; key holes inside the hair smaller than that are
// filled from the hair around them.
inline constexpr int SpeckPixels = 12;
inline constexpr int HolePixels = 80;

// "<folder>/<stem>.png" for "<folder>/<stem>.bmp" (any letter case of the suffix).
QString masterPath(const QString &bitmapPath);

// The master beside a hairstyle's bitmap (its name's letter case ignored), as ARGB32
// premultiplied; null when there is none, it cannot be read, or it has no alpha channel (such a
// picture says nothing the bitmap does not). Also the master of a cut-out without a bitmap.
QImage loadMaster(const QString &bitmapPath);

// A cut-out PNG read whole, as ARGB32 premultiplied, within the picture loader's limits. Raises
// PlatformError: the loader's words for a file that cannot be read, is empty or too large,
// "Improper image header" or "Corrupt image" for a damaged one, and a message of its own for a
// picture without an alpha channel.
QImage readCutOut(const QString &pngPath);

// The picture the fitting area shows for a hairstyle (category folder + stem + ".bmp"): the
// bitmap file, found ignoring letter case and read by the picture loader; when there is no such
// file but a cut-out PNG of the same stem, the key-colour bitmap derived from the cut-out.
// Raises PlatformError as the loader does for the bitmap, or as readCutOut for the cut-out.
QImage loadHairstyle(const QString &bitmapPath);

// The key-colour bitmap (229 x 312, RGB888) of a master: the master averaged down to the
// bitmap's size, a pixel is hair where the coverage reaches AlphaThreshold and then takes the
// hair's own colour unblended; specks dropped, small holes filled. No hair pixel is the key
// colour or near it (green stays above 0, so a tint cannot turn hair into the key), and the
// bottom-left pixel is always the key. Null for a null master.
QImage keyedBitmap(const QImage &master);

// A thumbnail (150 x 180, RGB32) of a master alone: the hair on white, scaled to fit.
QImage thumbnail(const QImage &master);

// The thumbnail of the cut-out PNG at pngPath; raises as readCutOut.
QImage cutOutThumbnail(const QString &pngPath);

} // namespace HairstyleMaster
