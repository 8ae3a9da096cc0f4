// kadelo_own_hair_colour_sheet OUT.jpg PORTRAIT...
//
// One row per portrait: the photo, then its own hair in the natural tint of a few colour
// box colours, blended through the soft hair mask.
#include "colour/OwnHairTint.h"
#include "fitting/OwnHair.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {

// Builds one contact sheet from the portraits named on the command line. Each portrait is
// converted to RGB888, its masks are found, and an OwnHairTint built from the photo and its hair
// mask renders one tinted copy per Picks entry. All rows are built first, then the sheet is sized
// from them. Every picture is drawn RowHeight pixels tall under a caption.
constexpr int RowHeight = 300;

struct Pick
{
    const char *name;
    QRgb colour;
};

// Each entry adds one column after the photo and one caption label, in this order. The names are
// UTF-8 and are decoded with fromUtf8.
const Pick Picks[] = {
    {"měděná", qRgb(184, 92, 44)}, {"vínová", qRgb(120, 30, 50)}, {"medová blond", qRgb(214, 170, 100)},
    {"černá", qRgb(20, 18, 18)},   {"modrá", qRgb(40, 70, 170)},
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    if (argc < 3) {
        err << "usage: kadelo_own_hair_colour_sheet OUT.jpg PORTRAIT...\n";
        return 2;
    }
    OwnHairFinder finder;
    std::vector<std::vector<QImage>> rows;
    QStringList names;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage photo = QImage(path).convertToFormat(QImage::Format_RGB888);
        // An unreadable file gives a null image and is reported as no face. The first such
        // portrait ends the run with code 1 before any sheet is written.
        const auto masks = photo.isNull() ? std::nullopt : finder.find(photo);
        if (!masks) {
            err << "no face found in " << path << "\n";
            return 1;
        }
        const OwnHairTint tint(photo, masks->hair);
        std::vector<QImage> row{photo};
        for (const Pick &pick : Picks)
            row.push_back(tint.tinted(pick.colour));
        rows.push_back(row);
        names << QFileInfo(path).fileName();
    }
    int width = 0;
    for (const auto &row : rows)
        width = std::max(width, int(row.size()) * (row[0].width() * RowHeight / row[0].height() + 8));
    QString caption = QStringLiteral(": fotka");
    for (const Pick &pick : Picks)
        caption += QStringLiteral(" · ") + QString::fromUtf8(pick.name);
    const int captionHeight = 18;
    // Each row takes a caption strip, the pictures and an 8 px gap. The extra 8 is the top and
    // left margin.
    QImage sheet(width + 8, int(rows.size()) * (RowHeight + captionHeight + 8) + 8, QImage::Format_RGB888);
    sheet.fill(QColor(236, 236, 236));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int y = 8;
    for (size_t r = 0; r < rows.size(); ++r) {
        painter.drawText(QRect(8, y, width, captionHeight), Qt::AlignLeft | Qt::AlignVCenter, names[int(r)] + caption);
        int x = 8;
        for (const QImage &picture : rows[r]) {
            const int w = picture.width() * RowHeight / picture.height();
            painter.drawImage(QRect(x, y + captionHeight, w, RowHeight), picture);
            x += w + 8;
        }
        y += RowHeight + captionHeight + 8;
    }
    painter.end();
    // Passing nullptr lets Qt choose the format from OUT's suffix, and 88 is the quality.
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), nullptr, 88)) {
        err << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
