// kadelo_own_hair_sheet PORTRAIT EYE_Y MOUTH_Y CENTRE_X DATA_FOLDER OUT.png
//
// The portrait (aligned to the guide lines at the photo layer's start rectangle) under every
// hairstyle of the catalogue, as the snapshot shows it: each pair is the photo as it is and
// with its own hair hidden.
#include "album/SnapshotComposer.h"
#include "fitting/OwnHair.h"

#include <QCollator>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc != 7) {
        err << "usage: kadelo_own_hair_sheet PORTRAIT EYE_Y MOUTH_Y CENTRE_X DATA_FOLDER OUT.png\n";
        return 2;
    }
    const QImage photo = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB888);
    const FaceLines face{atof(argv[2]), atof(argv[3]), atof(argv[4])};
    const std::optional<OwnHairMask> hair = OwnHair::findHair(photo, face);
    if (photo.isNull() || !hair) {
        err << "no own hair found in " << argv[1] << "\n";
        return 1;
    }
    const QImage hidden = OwnHair::hideHair(photo, *hair, face);

    struct Entry
    {
        QString name;
        QImage bitmap;
    };
    std::vector<Entry> entries;
    const QDir data(QString::fromLocal8Bit(argv[5]));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList categories = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(categories.begin(), categories.end(), collator);
    for (const QString &category : categories) {
        QStringList files = QDir(data.filePath(category)).entryList({QStringLiteral("*.bmp")}, QDir::Files);
        std::sort(files.begin(), files.end(), collator);
        for (const QString &file : files)
            entries.push_back({category + QStringLiteral(" / ") + file.chopped(4),
                               QImage(QDir(data.filePath(category)).filePath(file))});
    }
    entries.insert(entries.begin(), Entry{QStringLiteral("bez účesu"), QImage()});

    const int w = SnapshotComposer::Width, h = SnapshotComposer::Height;
    const int caption = 18, gap = 12, pairsPerRow = 4;
    const int pairWidth = 2 * w + 2;
    const int rows = (static_cast<int>(entries.size()) + pairsPerRow - 1) / pairsPerRow;
    QImage sheet(pairsPerRow * (pairWidth + gap) + gap, rows * (h + caption + gap) + gap + caption, QImage::Format_RGB888);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.drawText(QRect(gap, 2, sheet.width(), caption), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Každá dvojice: fotka, jak je, a se skrytými vlastními vlasy"));
    for (size_t k = 0; k < entries.size(); ++k) {
        const Entry &entry = entries[k];
        const int x = gap + static_cast<int>(k % pairsPerRow) * (pairWidth + gap);
        const int y = gap + caption + static_cast<int>(k / pairsPerRow) * (h + caption + gap);
        const std::optional<QRgb> key = entry.bitmap.isNull()
                                            ? std::nullopt
                                            : std::optional<QRgb>(entry.bitmap.pixel(0, entry.bitmap.height() - 1));
        for (int side = 0; side < 2; ++side) {
            const QImage snapshot = SnapshotComposer::compose({side == 0 ? photo : hidden, 17, 9, 228, 312, std::nullopt},
                                                              {entry.bitmap, 17, 9, 229, 312, key});
            painter.drawImage(x + side * (w + 2), y + caption, snapshot);
        }
        painter.drawText(QRect(x, y, pairWidth, caption), Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[6]), nullptr, 90)) {
        err << "cannot write " << argv[6] << "\n";
        return 1;
    }
    return 0;
}
