/*
 * Lays out and paints the exported comparison sheet. The layout functions share rows and
 * cellCorner, which are built on full-size snapshot cells, and compose paints onto exactly that
 * layout. composeLooks uses the same column rule but sizes its cells, margins, captions and font
 * from the pictures it is given. Both return an RGB888 image filled white, with black text.
 */
#include "album/ComparisonSheet.h"

#include "album/AlbumStore.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int CellWidth = AlbumStore::Width;
constexpr int CellHeight = AlbumStore::Height + ComparisonSheet::LabelHeight;

// Ceiling division; for example, 7 snapshots at 3 per row give 3 rows.
int rows(int count)
{
    const int perRow = ComparisonSheet::columns(count);
    return (count + perRow - 1) / perRow;
}

// Cells fill each row before the next; with 4 snapshots in 2 columns, index 3 sits in column 1,
// row 1.
QPoint cellCorner(int index, int count)
{
    const int perRow = ComparisonSheet::columns(count);
    return {ComparisonSheet::Margin + (index % perRow) * (CellWidth + ComparisonSheet::Margin),
            ComparisonSheet::Margin + (index / perRow) * (CellHeight + ComparisonSheet::Margin)};
}

} // namespace

int ComparisonSheet::columns(int count)
{
    if (count == 4)
        return 2;
    // clamp maps 0 and negative counts to 1 and anything above 3 to 3; for example, count 5 gives
    // 3 columns and 2 rows.
    return std::clamp(count, 1, 3);
}

QSize ComparisonSheet::sheetSize(int count)
{
    const int perRow = columns(count);
    return {Margin + perRow * (CellWidth + Margin), Margin + rows(count) * (CellHeight + Margin)};
}

QRect ComparisonSheet::snapshotRect(int index, int count)
{
    return {cellCorner(index, count), QSize(AlbumStore::Width, AlbumStore::Height)};
}

QRect ComparisonSheet::labelRect(int index, int count)
{
    return {cellCorner(index, count) + QPoint(0, AlbumStore::Height), QSize(CellWidth, LabelHeight)};
}

QImage ComparisonSheet::compose(const QList<QImage> &snapshots, const QList<int> &numbers)
{
    const int count = int(snapshots.size());
    // With no snapshots, columns gives 1 and rows gives 0, so the sheet is 245 x 8 with nothing
    // drawn.
    QImage sheet(sheetSize(count), QImage::Format_RGB888);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < count; ++i) {
        // Drawn at its own size, so the cell is filled exactly only by a snapshot of AlbumStore's
        // dimensions.
        painter.drawImage(snapshotRect(i, count).topLeft(), snapshots.at(i));
        // QList::value gives 0 for a missing entry, so a shorter numbers list prints "č. 0"
        // instead of failing.
        painter.drawText(labelRect(i, count), Qt::AlignCenter, QStringLiteral("č. %1").arg(numbers.value(i)));
    }
    // Painting is finished before the sheet is handed back.
    painter.end();
    return sheet;
}

QImage ComparisonSheet::composeLooks(const QList<QImage> &pictures, const QStringList &captions)
{
    if (pictures.isEmpty())
        return {};
    const int count = int(pictures.size());
    // Every cell takes the first picture's size; the QRect overload of drawImage scales any other
    // picture into it.
    const QSize picture = pictures.first().size();
    // Margins and captions grow with the height; for example, 1200 gives margin max(8, 30) = 30,
    // label max(20, 50) = 50, and a font of 50 * 11 / 20 = 27 pixels.
    const int margin = std::max(Margin, picture.height() / 40);
    const int label = std::max(LabelHeight, picture.height() / 24);
    const int perRow = columns(count);
    const int rowCount = rows(count);
    QImage sheet(margin + perRow * (picture.width() + margin), margin + rowCount * (picture.height() + label + margin),
                 QImage::Format_RGB888);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(13, label * 11 / 20));
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < count; ++i) {
        const QPoint corner(margin + (i % perRow) * (picture.width() + margin),
                            margin + (i / perRow) * (picture.height() + label + margin));
        painter.drawImage(QRect(corner, picture), pictures.at(i));
        // A missing caption comes back from value() as an empty string.
        painter.drawText(QRect(corner + QPoint(0, picture.height()), QSize(picture.width(), label)), Qt::AlignCenter,
                         captions.value(i));
    }
    painter.end();
    return sheet;
}
