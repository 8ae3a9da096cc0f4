#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

// Geometry and colours of the thumbnail strip: tiles of 90 x 100, two per row.
namespace StripLayout {

constexpr int TileWidth = 90;
constexpr int TileHeight = 100;
constexpr int Columns = 2;

// The value every control of the strip carries, by which the strip's controls are told
// from all others.
constexpr int StripMark = 5;

// Inside a tile.
constexpr QRect PictureRect{15, 3, 60, 72};
constexpr int CaptionHeight = 17;
constexpr QRect CaptionRect{3, TileHeight - 2 - CaptionHeight, 84, CaptionHeight};

// Thumbnails are decoded to the smallest size that still covers the picture's rectangle.
constexpr QSize ThumbnailCover{60, 72};

inline QColor plainTileColour()
{
    return QColor(238, 235, 219);
}

inline QColor selectedTileColour()
{
    return QColor(160, 160, 160);
}

// Tile i: left column for even i, right for odd, one row of 100 per pair.
constexpr QRect tileRect(int index)
{
    return QRect(TileWidth * (index % Columns), TileHeight * (index / Columns), TileWidth, TileHeight);
}

// Height of the strip's rows for `tileCount` tiles.
constexpr int contentHeight(int tileCount)
{
    return TileHeight * ((tileCount + Columns - 1) / Columns);
}

// The tile that an arrow button moves to from the selected tile (-1 when none is
// selected, which counts as tile 0); `step` is +1 for next, -1 for previous. The result
// may name no tile, and then the button does nothing.
constexpr int arrowTarget(int selectedIndex, int step)
{
    return (selectedIndex < 0 ? 0 : selectedIndex) + step;
}

// The tile a key moves the keyboard's choice to from tile `current` (-1 for none yet, which
// counts as before tile 0) among `count` tiles: Left and Right by one, Up and Down by a row,
// Home and End to either end. A move past either end stays on the nearest tile; -1 when the
// strip is empty.
enum class StripMove { Previous, Next, RowUp, RowDown, First, Last };
constexpr int keyTarget(int current, StripMove move, int count)
{
    if (count <= 0)
        return -1;
    const int from = current < 0 ? -1 : current;
    int to = from;
    switch (move) {
    case StripMove::Previous:
        to = from - 1;
        break;
    case StripMove::Next:
        to = from + 1;
        break;
    case StripMove::RowUp:
        to = from - Columns;
        break;
    case StripMove::RowDown:
        to = from < 0 ? 0 : from + Columns;
        break;
    case StripMove::First:
        to = 0;
        break;
    case StripMove::Last:
        to = count - 1;
        break;
    }
    return to < 0 ? 0 : (to >= count ? count - 1 : to);
}

} // namespace StripLayout
