// Draws the sheet of every shipped hairstyle seated by "Přizpůsobit účes" over portraits fitted
// by "Přizpůsobit fotku automaticky" (levelled, the backdrop continued), as stored snapshots:
//   hairstyle_fit_sheet DATA_FOLDER OUTPUT PORTRAIT...
// (from the repository root: build/bench/hairstyle_fit_sheet data docs/hairstyle-fit.jpg
//  resources/photos/startup.jpg resources/photos/default.jpg tests/fixtures/portraits/*).
#include "album/SnapshotComposer.h"
#include "fitting/PhotoAutoFit.h"
#include "platform/PictureBox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

// Each cell is half the 229 x 312 snapshot in each direction, with integer halving giving 114 x
// 156; the snapshot is drawn scaled into it.
constexpr int CellWidth = 229 / 2;
constexpr int CellHeight = 312 / 2;
constexpr int Gap = 4;
constexpr int Caption = 16;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The data folder, the output and at least one portrait are needed; a shorter command line
    // ends with exit code 2.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT PORTRAIT...\n", argv[0]);
        return 2;
    }
    QStringList hairstyles;
    // Every .bmp below the data folder is collected, however deep; sorting fixes an order that the
    // iterator does not give.
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.bmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        hairstyles << it.next();
    hairstyles.sort();

    // Each portrait is fitted once here and reused for every hairstyle below.
    struct Fitted
    {
        QImage photo;
        PhotoAutoFit::Fit fit;
    };
    PhotoAutoFit fit;
    std::vector<Fitted> portraits;
    // Portraits that cannot be read or show no face are reported and skipped, so portraits may
    // hold fewer entries than argc - 3.
    for (int i = 3; i < argc; ++i) {
        const QImage photo(QString::fromLocal8Bit(argv[i]));
        const auto found = photo.isNull() ? std::nullopt : fit.fitFor(photo);
        if (!found) {
            std::fprintf(stderr, "%s: no face\n", argv[i]);
            continue;
        }
        std::printf("%s: turned %+.2f degrees\n", argv[i], found->degrees);
        portraits.push_back({photo, *found});
    }

    // Hairstyles go two to a row: even indexes fill the left half and odd indexes the right, each
    // half with one column per portrait. With 2 portraits and 5 hairstyles this gives 4 columns
    // and 3 rows, and hairstyle 3 with portrait 1 lands in column 3, row 1.
    const int columns = static_cast<int>(portraits.size()) * 2;
    const int rows = (static_cast<int>(hairstyles.size()) + 1) / 2;
    QImage sheet(columns * (CellWidth + Gap) + Gap, rows * (CellHeight + Caption + Gap) + Gap, QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 232));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    for (int h = 0; h < hairstyles.size(); ++h) {
        const QImage bitmap(hairstyles[h]);
        // The key colour is taken once per hairstyle and passed both to the seating and to the
        // composition, so the key pixels are left out.
        const QRgb key = PictureBox::keyColour(bitmap);
        for (size_t p = 0; p < portraits.size(); ++p) {
            const Fitted &f = portraits[p];
            const auto hair = fit.hairstyleRectFor(f.photo, f.fit.rect, bitmap, key, false, f.fit.degrees);
            // When the hairstyle cannot be seated, its cell stays the paper colour.
            if (!hair)
                continue;
            ComposeLayer photo{f.photo,          f.fit.rect.left,   f.fit.rect.top,
                               f.fit.rect.width, f.fit.rect.height, std::nullopt};
            photo.degrees = f.fit.degrees;
            photo.continueBackdrop = true;
            const QImage snapshot = SnapshotComposer::compose(
                photo, ComposeLayer{bitmap, hair->left, hair->top, hair->width, hair->height, key});
            const int column = (h % 2) * static_cast<int>(portraits.size()) + static_cast<int>(p);
            const int row = h / 2;
            const QRect cell(Gap + column * (CellWidth + Gap), Gap + row * (CellHeight + Caption + Gap), CellWidth,
                             CellHeight);
            painter.drawImage(cell, snapshot);
            // The name is written once per hairstyle, under its first portrait's cell, spanning
            // two cells.
            if (p == 0)
                painter.drawText(QRect(cell.left(), cell.bottom() + 1, CellWidth * 2, Caption),
                                 Qt::AlignLeft | Qt::AlignVCenter, QFileInfo(hairstyles[h]).completeBaseName());
        }
    }
    painter.end();
    // The format comes from the output's suffix, at quality 88; a failed save exits with 1.
    return sheet.save(QString::fromLocal8Bit(argv[2]), nullptr, 88) ? 0 : 1;
}
