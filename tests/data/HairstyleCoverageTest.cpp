// Every shipped hairstyle over every shipped portrait, composed by the program's own code and
// laid where the program lays it at start: none of the sitter's own hair or bare scalp (white
// in the portrait's hair mask) may show, neither in the fitting area nor in the snapshot.

#include <gtest/gtest.h>

#include "album/SnapshotComposer.h"
#include "fitting/LayerRect.h"
#include "platform/PictureBox.h"
#include "resources/photos/PortraitMarks.h"
#include "tests/support/TestName.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <ostream>

namespace {

QDir sourceDir()
{
    return QDir(qEnvironmentVariable("KADELO_SOURCE_DIR"));
}

struct Pairing
{
    QString bitmap; // path of the hairstyle
    PortraitMarks::Marks portrait;
};

void PrintTo(const Pairing &p, std::ostream *os)
{
    *os << p.bitmap.toStdString() << " over " << p.portrait.file;
}

std::vector<Pairing> allPairings()
{
    std::vector<Pairing> pairings;
    const QDir data(sourceDir().filePath(QStringLiteral("data")));
    for (const QString &category : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(data.filePath(category));
        for (const QString &name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
            for (const PortraitMarks::Marks &portrait : PortraitMarks::All)
                pairings.push_back({folder.filePath(name), portrait});
    }
    return pairings;
}

QImage photo(const char *file)
{
    return QImage(sourceDir().filePath(QStringLiteral("resources/photos/%1").arg(QLatin1String(file))));
}

// Where hair or scalp of the sitter shows: the mask stretched as the photo is, wherever the
// hairstyle laid over it leaves its key.
struct Visible
{
    int pixels = 0;
    QPoint first{-1, -1};
};

Visible visibleHair(const QImage &mask, const QImage &hairstyle, qint64 hairLeft, qint64 hairTop)
{
    const LayerRect photoRect = LayerGeometry::PhotoStart;
    const LayerRect hairRect = LayerGeometry::HairstyleStart;
    // Magenta under the hairstyle marks what it leaves free: no hair pixel is magenta.
    QImage maskLayer(SnapshotComposer::Width, SnapshotComposer::Height, QImage::Format_RGB888);
    maskLayer.fill(Qt::black);
    SnapshotComposer::stretchDraw(maskLayer, mask.convertToFormat(QImage::Format_RGB32), 0, 0, photoRect.width,
                                  photoRect.height);
    QImage free(SnapshotComposer::Width, SnapshotComposer::Height, QImage::Format_RGB888);
    free.fill(QColor(255, 0, 255));
    SnapshotComposer::stretchDraw(free, hairstyle, hairLeft, hairTop, hairRect.width, hairRect.height,
                                  PictureBox::keyColour(hairstyle));
    Visible v;
    for (int y = 0; y < free.height(); ++y)
        for (int x = 0; x < free.width(); ++x)
            if (maskLayer.pixel(x, y) == qRgb(255, 255, 255) && free.pixel(x, y) == qRgb(255, 0, 255)) {
                if (v.pixels++ == 0)
                    v.first = QPoint(x, y);
            }
    return v;
}

class HairstyleOverPortrait : public testing::TestWithParam<Pairing>
{};

TEST_P(HairstyleOverPortrait, LeavesNoneOfTheSittersHairVisible)
{
    const Pairing &p = GetParam();
    const QImage hairstyle(p.bitmap, "BMP");
    const QImage mask(
        sourceDir().filePath(QStringLiteral("resources/photos/hair-masks/%1").arg(QLatin1String(p.portrait.hairMask))));
    ASSERT_FALSE(hairstyle.isNull());
    ASSERT_EQ(mask.size(), QSize(p.portrait.width, p.portrait.height));

    // The fitting area lays photo and hairstyle at the same corner; a snapshot shifts the
    // hairstyle by its own rounding.
    const LayerRect photoRect = LayerGeometry::PhotoStart, hairRect = LayerGeometry::HairstyleStart;
    const struct
    {
        const char *where;
        qint64 left;
        qint64 top;
    } placements[] = {
        {"fitting area", hairRect.left - photoRect.left, hairRect.top - photoRect.top},
        {"snapshot", SnapshotComposer::hairstyleLeft(hairRect.left), SnapshotComposer::hairstyleTop(hairRect.top)},
    };
    for (const auto &placement : placements) {
        const Visible v = visibleHair(mask, hairstyle, placement.left, placement.top);
        EXPECT_EQ(v.pixels, 0) << placement.where << ": first at " << v.first.x() << "," << v.first.y();
    }
}

std::string pairingName(const testing::TestParamInfo<Pairing> &info)
{
    return asciiTestName(QFileInfo(info.param.bitmap).completeBaseName() + QLatin1Char('_') +
                             QFileInfo(QLatin1String(info.param.portrait.file)).completeBaseName(),
                         info.index);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HairstyleOverPortrait, testing::ValuesIn(allPairings()), pairingName);

// The masks mark what the portraits were made to hide, so they must mark something: the
// crown and both temples, and never the face between the guide lines.
TEST(PortraitHairMask, MarksCrownAndTemplesAndLeavesTheFaceFree)
{
    for (const PortraitMarks::Marks &portrait : PortraitMarks::All) {
        SCOPED_TRACE(portrait.file);
        const QImage mask =
            QImage(sourceDir().filePath(
                       QStringLiteral("resources/photos/hair-masks/%1").arg(QLatin1String(portrait.hairMask))))
                .convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(mask.size(), photo(portrait.file).size());
        const QRgb hair = qRgb(255, 255, 255);
        const double d = portrait.mouthY - portrait.eyesY;
        auto at = [&](double x, double y) { return mask.pixel(static_cast<int>(x), static_cast<int>(y)) == hair; };
        EXPECT_TRUE(at(portrait.noseX, portrait.eyesY - 1.6 * d)) << "crown";
        EXPECT_TRUE(at(portrait.noseX - 1.15 * d, portrait.eyesY - 0.4 * d)) << "left temple";
        EXPECT_TRUE(at(portrait.noseX + 1.15 * d, portrait.eyesY - 0.4 * d)) << "right temple";
        for (double x : {portrait.leftEyeX, portrait.noseX, portrait.rightEyeX})
            for (double y = portrait.eyesY - 0.6 * d; y < portrait.mouthY + 0.5 * d; ++y)
                EXPECT_FALSE(at(x, y)) << x << "," << y;
    }
}

} // namespace
