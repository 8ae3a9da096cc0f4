// Draws the sheet of large looks over real portraits: for each portrait, the 229 x 312
// snapshot enlarged as it is (what enlarging a snapshot gives), the look drawn large from the
// photo's own pixels (with the hairstyle's master), and a close-up of the hairstyle's edge from both; then one frame of
// the presentation.
//   look_sheet DATA_FOLDER OUTPUT_SHEET OUTPUT_PRESENTATION PORTRAIT...
// (from the repository root: build/bench/look_sheet data docs/large-looks.jpg
//  docs/presentation.jpg /work/shared/fixtures/portraits/*.{png,jpg}).
#include "album/LookRenderer.h"
#include "album/Presentation.h"
#include "album/SnapshotComposer.h"
#include "catalogue/HairstyleMaster.h"
#include "colour/HairstyleColouring.h"
#include "fitting/FaceFit.h"
#include "fitting/OpenCvFaceFinder.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

// The large look is 229 x 312 enlarged three times, that is 687 x 936.
constexpr int Scale = 3;
constexpr int Gap = 10;
constexpr int Caption = 24;

// A hairstyle path relative to DATA_FOLDER, the tint it is recoloured to, and its caption.
struct Hairstyle
{
    const char *file;
    QRgb tint;
    const char *caption;
};

// Portraits take these entries in turn: the portrait at argv[4 + k] uses entry k mod 3.
constexpr Hairstyle Hairstyles[] = {
    {"Dámské/Mikádo.bmp", qRgb(110, 40, 30), "Mikádo, tmavě kaštanová"},
    {"Dámské/Vlny.bmp", qRgb(220, 180, 110), "Vlny, medová blond"},
    {"Dámské/Kudrny.bmp", qRgb(190, 100, 50), "Kudrny, měděná"},
};

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform is set only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER SHEET PRESENTATION PORTRAIT...\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    OpenCvFaceFinder finder;
    using LayerGeometry::GuideLines;
    // The first three guide lines give the targets that photoRectForFace uses to place the eyes
    // and mouth.
    const GuideTargets lines = guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]);
    QList<ShownLook> looks;
    QList<ComposeLayer> snapshotHairstyles;
    for (int i = 4; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage photo(path);
        const std::optional<FoundFace> face = photo.isNull() ? std::nullopt : finder.find(photo);
        const std::optional<LayerRect> rect =
            face ? photoRectForFace(face->eyeMiddle(), face->mouthY(), photo.size(), lines) : std::nullopt;
        // A single portrait without a face ends the whole run with exit code 1.
        if (!rect) {
            std::fprintf(stderr, "no face found in %s\n", argv[i]);
            return 1;
        }
        const Hairstyle &style = Hairstyles[(i - 4) % std::size(Hairstyles)];
        const QImage loaded(data + QLatin1Char('/') + QString::fromUtf8(style.file));
        if (loaded.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", style.file);
            return 1;
        }
        // In natural mode the bitmap is recoloured to the style's tint; the same colouring later
        // colours the master.
        HairstyleColouring colouring;
        colouring.load(loaded);
        colouring.setNaturalMode(true);
        const QImage tinted = colouring.recolour(qRed(style.tint), qGreen(style.tint), qBlue(style.tint));
        LookLayers layers;
        layers.photo = {photo, rect->left, rect->top, rect->width, rect->height, std::nullopt};
        // The last portrait turned a little, its backdrop continued, as after a turn.
        if (i == argc - 1 && argc > 5) {
            layers.photo.degrees = 7;
            layers.photo.continueBackdrop = true;
        }
        // The bitmap sits at 17, 9 at 229 x 312. Its key is the bottom-left pixel with the alpha
        // byte masked off.
        layers.hairstyle = {tinted, 17, 9, 229, 312, loaded.pixel(0, loaded.height() - 1) & 0xffffffu};
        // The snapshot keeps the key-colour bitmap; the large look draws the master.
        snapshotHairstyles.append(layers.hairstyle);
        // When no master loads, the large look keeps the key-colour bitmap and its key.
        const QImage master = HairstyleMaster::loadMaster(data + QLatin1Char('/') + QString::fromUtf8(style.file));
        if (!master.isNull()) {
            const QImage coloured = colouring.colouredLikeShown(master);
            // The coloured master replaces the bitmap, drops the key and also serves as the
            // hairstyle's alpha.
            layers.hairstyle.picture = coloured;
            layers.hairstyle.key = std::nullopt;
            layers.hairstyleAlpha = coloured;
        }
        looks.append({layers, photo, QString::fromUtf8(style.caption)});
    }

    // The close-up is 312 * 3 / 2 = 468 pixels wide.
    const QSize large(229 * Scale, 312 * Scale);
    const int closeUp = 312 * Scale / 2;
    const int rowHeight = large.height() + Caption + Gap;
    // The width is 10 + 2 * (687 + 10) + 2 * (468 + 10) = 2360. Each row is 936 + 24 + 10 = 970
    // high.
    QImage sheet(Gap + 2 * (large.width() + Gap) + 2 * (closeUp + Gap), Gap + int(looks.size()) * rowHeight,
                 QImage::Format_RGB32);
    sheet.fill(QColor(236, 236, 232));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    LookRenderer renderer;
    for (int r = 0; r < int(looks.size()); ++r) {
        const LookLayers &layers = looks[r].after;
        // The snapshot uses the key-colour bitmap kept in snapshotHairstyles, not the master now
        // held in layers.hairstyle.
        const QImage snapshot = SnapshotComposer::compose(layers.photo, snapshotHairstyles[r]);
        // Fast scaling keeps the snapshot's pixels blocky, as plain enlarging shows them.
        const QImage enlarged = snapshot.scaled(large, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage drawn = renderer.render(layers, large);
        const int top = Gap + r * rowHeight;
        int left = Gap;
        // Each call draws at the running left edge, captions below, then moves right by the width
        // plus the gap. The four calls below therefore fill the row in order.
        const auto cell = [&](const QImage &picture, const QString &text) {
            painter.drawImage(left, top, picture);
            painter.drawText(QRect(left, top + picture.height(), picture.width(), Caption), Qt::AlignCenter, text);
            left += picture.width() + Gap;
        };
        // The close-up: the hairstyle's edge beside the cheek, twice enlarged again.
        const QRect edge(large.width() * 5 / 8, large.height() * 3 / 8, closeUp / 2, large.height() / 4);
        // Both pictures are cut at the same edge rectangle. At 687 x 936 this is 234 x 234 at 429,
        // 351, and it is scaled into 468 x 468.
        const auto zoom = [&](const QImage &picture) {
            return picture.copy(edge).scaled(closeUp, closeUp * 2 * edge.height() / edge.width() / 2,
                                             Qt::KeepAspectRatio, Qt::FastTransformation);
        };
        cell(enlarged, QStringLiteral("snímek 229 x 312 zvětšený"));
        cell(drawn, QStringLiteral("velký vzhled: ") + looks[r].caption);
        cell(zoom(enlarged), QStringLiteral("okraj, snímek"));
        cell(zoom(drawn), QStringLiteral("okraj, velký vzhled"));
    }
    painter.end();
    // The format comes from the suffix, at quality 90; failure exits with 1.
    if (!sheet.save(QString::fromLocal8Bit(argv[2]), nullptr, 90)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }

    // The presentation starts at look 0 and takes two Left presses before one 1280 x 800 frame is
    // painted and saved.
    Presentation presentation(looks, 0);
    presentation.key(Qt::Key_Left);
    presentation.key(Qt::Key_Left);
    QImage frame(1280, 800, QImage::Format_RGB32);
    QPainter framePainter(&frame);
    presentation.paint(framePainter, frame.size());
    framePainter.end();
    if (!frame.save(QString::fromLocal8Bit(argv[3]), nullptr, 90)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
