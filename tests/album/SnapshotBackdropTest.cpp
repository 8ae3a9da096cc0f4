// A snapshot whose photo leaves part of it uncovered, after the face fit of real portraits
// whose head touches the top edge, moved, shrunk and turned: the photo's backdrop is
// continued instead of the white showing.
#include "album/SnapshotComposer.h"
#include "fitting/FaceFit.h"
#include "fitting/LayerRect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString sourcePath(const QString &relative)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/") + relative;
}

struct BackdropCase
{
    const char *name;
    const char *file;
    int cropTop;  // rows cut off the portrait's top, so that the head touches the edge
    QPointF eyes; // in the uncut portrait, measured by hand
    double mouthY;
    double shrink; // the fitted rectangle scaled about its centre
    double degrees;
};

class UncoveredSnapshot : public testing::TestWithParam<BackdropCase>
{};

bool isWhite(const uchar *p)
{
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

TEST_P(UncoveredSnapshot, ShowsNoBandOfTheBackgroundColour)
{
    const BackdropCase &c = GetParam();
    const QImage portrait(sourcePath(QStringLiteral("tests/fixtures/portraits/") + QLatin1String(c.file)));
    ASSERT_FALSE(portrait.isNull());
    const QImage photo = portrait.copy(0, c.cropTop, portrait.width(), portrait.height() - c.cropTop);
    using LayerGeometry::GuideLines;
    const auto fitted = photoRectForFace(c.eyes - QPointF(0, c.cropTop), c.mouthY - c.cropTop, photo.size(),
                                         guideTargets(GuideLines[0], GuideLines[1], GuideLines[2]));
    ASSERT_TRUE(fitted);
    LayerRect rect = *fitted;
    const int w = static_cast<int>(std::lround(rect.width * c.shrink));
    const int h = static_cast<int>(std::lround(rect.height * c.shrink));
    rect = {rect.left + (rect.width - w) / 2, rect.top + (rect.height - h) / 2, w, h};
    ASSERT_GT(rect.top - 9, 0) << "the fit leaves the snapshot's top uncovered";

    ComposeLayer layer{photo, rect.left, rect.top, rect.width, rect.height, std::nullopt};
    layer.continueBackdrop = true;
    layer.degrees = c.degrees;
    const QImage snapshot = SnapshotComposer::compose(layer, ComposeLayer{});

    for (int y = 0; y < snapshot.height(); ++y) {
        bool allWhite = true;
        for (int x = 0; x < snapshot.width() && allWhite; ++x)
            allWhite = isWhite(snapshot.constScanLine(y) + 3 * x);
        EXPECT_FALSE(allWhite) << "row " << y;
    }
    for (int x = 0; x < snapshot.width(); ++x) {
        bool allWhite = true;
        for (int y = 0; y < snapshot.height() && allWhite; ++y)
            allWhite = isWhite(snapshot.constScanLine(y) + 3 * x);
        EXPECT_FALSE(allWhite) << "column " << x;
    }

    // Where an unturned photo ends, the continuation starts with the photo's own edge: no seam.
    if (c.degrees == 0) {
        const int edgeRow = rect.top - 9;
        double difference = 0;
        int n = 0;
        for (int x = std::max(0, rect.left - 17 + 2); x < std::min(snapshot.width(), rect.left - 17 + rect.width - 2);
             ++x) {
            const uchar *above = snapshot.constScanLine(edgeRow - 1) + 3 * x;
            const uchar *edge = snapshot.constScanLine(edgeRow) + 3 * x;
            for (int k = 0; k < 3; ++k)
                difference += std::abs(above[k] - edge[k]);
            n += 3;
        }
        ASSERT_GT(n, 0);
        EXPECT_LT(difference / n, 12.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Portraits, UncoveredSnapshot,
    testing::Values(BackdropCase{"HopperHeadAtTop", "grace_hopper.jpg", 40, {264, 188}, 276, 1.0, 0},
                    BackdropCase{"HopperShrunk", "grace_hopper.jpg", 40, {264, 188}, 276, 0.6, 0},
                    BackdropCase{"HopperTurned", "grace_hopper.jpg", 40, {264, 188}, 276, 0.9, 7},
                    BackdropCase{"AstronautHeadAtTop", "astronaut.png", 20, {225.5, 102.5}, 144, 1.0, 0},
                    BackdropCase{"AstronautTurned", "astronaut.png", 20, {225.5, 102.5}, 144, 0.8, -12}),
    [](const testing::TestParamInfo<BackdropCase> &info) { return std::string(info.param.name); });

// Nothing to continue: a photo without pixels or with an empty rectangle leaves the white.
TEST(UncoveredSnapshot, NothingDrawnLeavesWhite)
{
    for (const ComposeLayer &layer :
         {ComposeLayer{QImage(), 17, 9, 228, 312, std::nullopt, 0, true},
          ComposeLayer{QImage(20, 20, QImage::Format_RGB32), 17, 9, 0, 312, std::nullopt, 5, true}}) {
        const QImage snapshot = SnapshotComposer::compose(layer, ComposeLayer{});
        EXPECT_EQ(snapshot.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(snapshot.pixel(228, 311), qRgb(255, 255, 255));
    }
}

} // namespace
