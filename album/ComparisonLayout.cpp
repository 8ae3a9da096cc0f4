/*
 * Computes the comparison grid for a number of snapshots in a given area. The constructor chooses
 * the column count and picture size once; every other method derives cells, the overall size and
 * each snapshot's and caption's rectangle from those. Whole scaling searches integer multiples of
 * the snapshot size, while Free scaling searches any width that keeps the snapshot's proportions.
 * When nothing fits at full size, both fall back to full size in up to three columns, and size()
 * grows past the area so the view can scroll.
 */
#include "album/ComparisonLayout.h"

#include "album/AlbumStore.h"

#include <algorithm>

// A count below one becomes one, so both search loops run at least once and m_columns is never
// zero in rows().
ComparisonLayout::ComparisonLayout(int count, QSize area, Scaling scaling) : m_count(std::max(count, 1)), m_area(area)
{
    if (scaling == Scaling::Free) {
        int bestWidth = 0;
        for (int columns = 1; columns <= m_count; ++columns) {
            const int rows = (m_count + columns - 1) / columns;
            // Example with area 800 x 600, count 2 and two columns: across = (800 - 30) / 2 = 385,
            // down = 600 - 20 - 22 = 558, and 558 * 229 / 312 = 409, so the width is 385. One
            // column only reaches 193.
            const qint64 across = (area.width() - Margin * (columns + 1)) / columns;
            const qint64 down = (area.height() - Margin * (rows + 1) - LabelHeight * rows) / rows;
            const int width = int(std::min(across, down * AlbumStore::Width / AlbumStore::Height));
            if (width > bestWidth) {
                bestWidth = width;
                m_columns = columns;
            }
        }
        if (bestWidth < AlbumStore::Width) {
            m_columns = std::min(m_count, 3);
            bestWidth = AlbumStore::Width;
        }
        m_picture = QSize(bestWidth, int(qint64(bestWidth) * AlbumStore::Height / AlbumStore::Width));
        // Only the whole part of the free scale, e.g. 385 / 229 gives 1.
        m_scale = bestWidth / AlbumStore::Width;
        return;
    }
    // The fewest columns among those of the largest scale: wider cells first, then fewer rows.
    int bestScale = 0;
    for (int columns = 1; columns <= m_count; ++columns) {
        const int rows = (m_count + columns - 1) / columns;
        // Example with area 1000 x 800 and count 3: two columns give across 970 / 458 = 2 and down
        // 726 / 624 = 1, so scale 1. Three columns tie at 1 and are not taken, so two columns
        // stay.
        const int across = (area.width() - Margin * (columns + 1)) / (columns * AlbumStore::Width);
        const int down = (area.height() - Margin * (rows + 1) - LabelHeight * rows) / (rows * AlbumStore::Height);
        const int scale = std::min(across, down);
        if (scale > bestScale) {
            bestScale = scale;
            m_columns = columns;
        }
    }
    if (bestScale < 1) {
        // Too small for every snapshot at full size: keep full size and let the view scroll.
        m_columns = std::min(m_count, 3);
        bestScale = 1;
    }
    m_scale = bestScale;
    m_picture = QSize(AlbumStore::Width * m_scale, AlbumStore::Height * m_scale);
}

QSize ComparisonLayout::cell() const
{
    return {m_picture.width(), m_picture.height() + LabelHeight};
}

QSize ComparisonLayout::size() const
{
    // expandedTo keeps the larger value in each dimension: the area when the grid fits, the grid
    // where it overflows.
    const QSize needed(Margin + m_columns * (cell().width() + Margin), Margin + rows() * (cell().height() + Margin));
    return needed.expandedTo(m_area);
}

QRect ComparisonLayout::snapshotRect(int index) const
{
    // The grid is centred in the area.
    const QSize grid(Margin + m_columns * (cell().width() + Margin), Margin + rows() * (cell().height() + Margin));
    const QSize whole = size();
    // The origin is 0 in any dimension where the grid overflows, since size() equals the grid
    // there.
    const QPoint origin((whole.width() - grid.width()) / 2, (whole.height() - grid.height()) / 2);
    const QPoint corner = origin + QPoint(Margin + (index % m_columns) * (cell().width() + Margin),
                                          Margin + (index / m_columns) * (cell().height() + Margin));
    return {corner, m_picture};
}

QRect ComparisonLayout::labelRect(int index) const
{
    const QRect picture = snapshotRect(index);
    // bottom() is the picture's last pixel row, so + 1 starts the strip directly below it.
    return {picture.left(), picture.bottom() + 1, picture.width(), LabelHeight};
}

int ComparisonLayout::indexAt(QPoint point) const
{
    // A point in a margin or a caption strip matches no snapshot and gives -1.
    for (int index = 0; index < m_count; ++index)
        if (snapshotRect(index).contains(point))
            return index;
    return -1;
}
