// Draws the sheet of every shipped hairstyle as loaded and in the named natural colours of the
// row beside the colour box:
//   natural_colour_sheet DATA_FOLDER OUTPUT.png
// (from the repository root: build/bench/natural_colour_sheet data docs/natural-colours.png).
#include "colour/NamedHairColours.h"
#include "colour/NaturalTint.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// One column of the sheet: a colour's name and the colour it tints to.
struct SheetColour
{
    QString name;
    QRgb colour;
};

// The named colours; the hair's own is the first column already.
QList<SheetColour> sheetColours()
{
    QList<SheetColour> colours;
    // Named colours without a colour value are skipped, so there may be fewer columns than named
    // colours.
    for (const NamedHairColour &named : namedHairColours())
        if (named.colour)
            colours.append({named.name, *named.colour});
    return colours;
}

constexpr int CellWidth = 229 / 2;
constexpr int CellHeight = 312 / 2;
constexpr int Gap = 6;
constexpr int Header = 40;
constexpr int Caption = 18;
// The same paper shade as the other sheets.
const QColor Paper(236, 236, 232);
const QColor Backdrop(200, 200, 196); // what the key colour shows

// The hairstyle over a plain backdrop, the key left out as the layer leaves it out.
QImage keyedOver(const QImage &bitmap, QRgb key)
{
    // Key pixels are replaced before scaling, so smooth scaling blends the backdrop into the
    // hair's edge rather than the key colour.
    QImage cell = bitmap.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < cell.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(cell.scanLine(y));
        for (int x = 0; x < cell.width(); ++x)
            if ((row[x] | 0xff000000u) == key)
                row[x] = Backdrop.rgb();
    }
    // The result is squeezed to 114 x 156 regardless of the bitmap's own aspect.
    return cell.scaled(CellWidth, CellHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Exactly a data folder and an output are accepted; anything else exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT.png\n", argv[0]);
        return 2;
    }
    QStringList paths;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), {QStringLiteral("*.bmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    // Sorting gives the rows a fixed order whatever order the folder walk returns.
    std::sort(paths.begin(), paths.end());
    if (paths.isEmpty()) {
        std::fprintf(stderr, "no hairstyle bitmaps below %s\n", argv[1]);
        return 1;
    }

    const QList<SheetColour> Colours = sheetColours();
    // Column 0 is the bitmap as loaded, followed by one column per named colour.
    const int columns = 1 + int(Colours.size());
    // Each row is 156 + 18 + 6 = 180 pixels high, below a 40-pixel header.
    QImage sheet(Gap + columns * (CellWidth + Gap), Header + int(paths.size()) * (CellHeight + Caption + Gap),
                 QImage::Format_RGB32);
    sheet.fill(Paper);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const auto columnLeft = [](int column) { return Gap + column * (CellWidth + Gap); };

    // Column 0 is headed by text alone; each colour column gets a 14-pixel swatch and its name
    // wrapped beside it.
    painter.drawText(QRect(columnLeft(0), 4, CellWidth, Header - 8), Qt::AlignCenter, QStringLiteral("načtený"));
    for (int c = 0; c < int(Colours.size()); ++c) {
        const QRect swatch(columnLeft(c + 1), 6, 14, 14);
        painter.fillRect(swatch, QColor(Colours[c].colour));
        painter.drawRect(swatch);
        painter.drawText(QRect(swatch.right() + 4, 2, CellWidth - 18, Header - 4), Qt::AlignLeft | Qt::TextWordWrap,
                         Colours[c].name);
    }

    for (int r = 0; r < int(paths.size()); ++r) {
        const QImage loaded(paths[r]);
        // One unreadable bitmap stops the sheet with exit code 1.
        if (loaded.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(paths[r]));
            return 1;
        }
        // The key found in the loaded bitmap is also used to key every tinted copy.
        const HairAnalysis hair(loaded);
        const int top = Header + r * (CellHeight + Caption + Gap);
        painter.drawImage(columnLeft(0), top, keyedOver(loaded, hair.keyColour()));
        for (int c = 0; c < int(Colours.size()); ++c) {
            QImage tinted;
            // The tinted picture comes back through the out-parameter.
            hair.tint(Colours[c].colour, tinted);
            painter.drawImage(columnLeft(c + 1), top, keyedOver(tinted, hair.keyColour()));
        }
        const QFileInfo file(paths[r]);
        // Each row is captioned with the hairstyle's folder and base name, across the sheet's full
        // width.
        painter.drawText(QRect(columnLeft(0), top + CellHeight, sheet.width(), Caption),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         file.dir().dirName() + QStringLiteral(" / ") + file.completeBaseName());
    }
    painter.end();
    // The format comes from the output's suffix; a failed save exits with 1.
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
