// kadelo_own_hair_sheet OUT.jpg PORTRAIT...
//
// One row per portrait: the photo, the hair mask found (red) and the person matte (blue edge),
// and the photo with its own hair hidden.
#include "fitting/OwnHair.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {

// Builds a check sheet from portraits. For each one, OwnHairFinder produces hair and person masks,
// and the row shows the photo, tinted() overlaying both masks, and the result of
// OwnHair::hideHair. All rows are built before the sheet is sized. Each picture is scaled to
// RowHeight pixels tall and placed left to right with 8 px gaps under one fixed caption.
constexpr int RowHeight = 360;

// Marks the hair mask in red and the area outside the person matte with extra blue, on an RGB888
// copy of the photo.
QImage tinted(const QImage &photo, const OwnHairMasks &masks)
{
    QImage out = photo.convertToFormat(QImage::Format_RGB888);
    // The person matte is stretched to the photo size so it can be read per pixel. The hair mask
    // is read at the photo's coordinates as it is.
    const QImage matte = masks.person.scaled(photo.size());
    for (int y = 0; y < out.height(); ++y) {
        uchar *line = out.scanLine(y);
        const uchar *hair = masks.hair.constScanLine(y);
        const uchar *person = matte.constScanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // Mask strength reaches at most 0.7, so full hair keeps 30% of the photo. Grey
            // (100,100,100) under hair 255 becomes R 100*0.3+178.5 = 208, with G and B at 30.
            const double a = hair[x] / 255.0 * 0.7;
            line[3 * x] = static_cast<uchar>(line[3 * x] * (1 - a) + 255 * a);
            line[3 * x + 1] = static_cast<uchar>(line[3 * x + 1] * (1 - a));
            line[3 * x + 2] = static_cast<uchar>(line[3 * x + 2] * (1 - a));
            // Pixels below 128 in the matte count as background and get +60 blue, clamped to 255,
            // after the red blend.
            if (person[x] < 128)
                line[3 * x + 2] = static_cast<uchar>(std::min(255, line[3 * x + 2] + 60));
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc < 3) {
        err << "usage: kadelo_own_hair_sheet OUT.jpg PORTRAIT...\n";
        return 2;
    }
    OwnHairFinder finder;
    std::vector<std::vector<QImage>> rows;
    QStringList names;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage photo = QImage(path).convertToFormat(QImage::Format_RGB888);
        // A null image from an unreadable file is reported as no face. The first failure ends the
        // run with code 1 before any sheet is written.
        const auto masks = photo.isNull() ? std::nullopt : finder.find(photo);
        if (!masks) {
            err << "no face found in " << path << "\n";
            return 1;
        }
        rows.push_back({photo, tinted(photo, *masks), OwnHair::hideHair(photo, *masks)});
        names << QFileInfo(path).fileName();
    }
    int width = 0;
    for (const auto &row : rows)
        width = std::max(width, 3 * (row[0].width() * RowHeight / row[0].height() + 8));
    const int caption = 18;
    // Each row is a caption strip, the pictures and an 8 px gap. The extra 8 is the top and left
    // margin.
    QImage sheet(width + 8, static_cast<int>(rows.size()) * (RowHeight + caption + 8) + 8, QImage::Format_RGB888);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = 8;
    for (size_t r = 0; r < rows.size(); ++r) {
        painter.drawText(QRect(8, y, width, caption), Qt::AlignLeft | Qt::AlignVCenter,
                         names[static_cast<int>(r)] +
                             QStringLiteral(": fotka · nalezené vlasy (červeně) a pozadí (modře) · skryté vlasy"));
        int x = 8;
        for (const QImage &picture : rows[r]) {
            const int w = picture.width() * RowHeight / picture.height();
            painter.drawImage(QRect(x, y + caption, w, RowHeight), picture);
            x += w + 8;
        }
        y += RowHeight + caption + 8;
    }
    painter.end();
    // Qt chooses the format from OUT's suffix, and 88 is the quality. Exit code 1 here, like 2 for
    // bad usage, tells scripts the run failed.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), nullptr, 88)) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
