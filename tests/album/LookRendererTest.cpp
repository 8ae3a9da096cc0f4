#include "album/LookRenderer.h"
#include "album/LookCaption.h"
#include "album/SnapshotComposer.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <climits>
#include <cmath>

namespace {

constexpr QRgb Key = 0xff00ffu;

// A photo whose pixels tell where they come from, smooth enough that filtering it means
// something: red and green follow x and y, blue a slow wave.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1),
                                int(128 + 100 * std::sin((x + 2 * y) / 9.0))));
    return image;
}

// A hairstyle: a disc of brown, textured hair on the key colour, as the catalogue draws them
// (a hard edge, nothing blended into the key).
QImage hairDisc(int width = 229, int height = 312, QPoint centre = {114, 120}, int radius = 80)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - centre.x(), dy = y - centre.y();
            if (dx * dx + dy * dy > radius * radius)
                image.setPixel(x, y, Key);
            else
                image.setPixel(x, y, qRgb(90 + (x * 7 + y * 3) % 40, 60 + (x * 5) % 30, 30 + (y * 3) % 20));
        }
    return image;
}

LookLayers look(const QImage &photoPicture, QRect photoRect, const QImage &hair, QRect hairRect)
{
    LookLayers layers;
    layers.photo = {photoPicture, photoRect.x(), photoRect.y(), photoRect.width(), photoRect.height(), std::nullopt};
    layers.hairstyle = {hair, hairRect.x(), hairRect.y(), hairRect.width(), hairRect.height(), Key};
    return layers;
}

bool nearKeyEdge(const QImage &hair, int x, int y)
{
    bool key = false, notKey = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= hair.width() || ny >= hair.height())
                continue;
            ((hair.pixel(nx, ny) & 0xffffffu) == Key ? key : notKey) = true;
        }
    return key && notKey;
}

struct Placement
{
    const char *name;
    QSize photoSize;
    QRect photoRect;
    QRect hairRect;
    double degrees = 0;
    bool backdrop = false;
};

class AtSnapshotSize : public testing::TestWithParam<Placement>
{};

// At the snapshot's own size, with both pictures drawn pixel for pixel, the large look is
// the snapshot except where the hairstyle's edge is now soft.
TEST_P(AtSnapshotSize, DiffersFromTheSnapshotOnlyAtTheHairstylesEdge)
{
    const Placement &p = GetParam();
    const QImage hair = hairDisc();
    LookLayers layers = look(photo(p.photoSize.width(), p.photoSize.height()), p.photoRect, hair, p.hairRect);
    layers.photo.degrees = p.degrees;
    layers.photo.continueBackdrop = p.backdrop;
    const QImage snapshot = SnapshotComposer::compose(layers.photo, layers.hairstyle);
    LookRenderer renderer;
    const QImage large = renderer.render(layers, QSize(229, 312));
    ASSERT_EQ(large.size(), snapshot.size());
    const int hairLeft = int(SnapshotComposer::hairstyleLeft(p.hairRect.x()));
    const int hairTop = int(SnapshotComposer::hairstyleTop(p.hairRect.y()));
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x) {
            if ((large.pixel(x, y) & 0xffffffu) == (snapshot.pixel(x, y) & 0xffffffu))
                continue;
            ASSERT_TRUE(nearKeyEdge(hair, x - hairLeft, y - hairTop)) << "differs at (" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, AtSnapshotSize,
    testing::Values(Placement{"start", {228, 312}, {17, 9, 228, 312}, {17, 9, 229, 312}},
                    Placement{"moved", {228, 312}, {30, -20, 228, 312}, {5, 40, 229, 312}},
                    Placement{"largePhotoOffArea", {600, 700}, {-150, -200, 600, 700}, {60, -90, 229, 312}},
                    Placement{"hairstyleHalfOut", {228, 312}, {17, 9, 228, 312}, {-110, 200, 229, 312}},
                    Placement{"turned", {600, 700}, {-20, -40, 300, 350}, {17, 9, 229, 312}, 12.5},
                    Placement{"backdrop", {228, 312}, {60, 50, 228, 312}, {17, 9, 229, 312}, 0, true},
                    Placement{"turnedWithBackdrop", {600, 700}, {40, 30, 180, 240}, {5, 20, 229, 312}, -20, true}),
    [](const auto &info) { return std::string(info.param.name); });

// An independent, slow rendering: every output pixel computed on its own in doubles. The
// photo: where it grows, bilinear between pixel centres (clamped at the picture's edge);
// where it shrinks by a whole factor, the plain mean of the pixels it covers. The hairstyle:
// its coverage (1 on hair, 0 on key) filtered [1 4 1] / 6 both ways, interpolated
// bilinearly and steepened around half by LookRenderer::KeyEdgeRamp; its colour the
// bilinear mean of the hair pixels alone.
struct Reference
{
    static QRgb at(const QImage &image, int x, int y)
    {
        return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
    }
    static bool isHair(const QImage &image, int x, int y) { return (at(image, x, y) & 0xffffffu) != Key; }

    static std::array<double, 3> photo(const QImage &image, const QRectF &dest, double px, double py)
    {
        const double fx = dest.width() / image.width();
        const double fy = dest.height() / image.height();
        std::array<double, 3> result{};
        if (fx < 1.0) {
            const int nx = int(std::lround(1 / fx)), ny = int(std::lround(1 / fy));
            const int sx = int(std::floor((px - dest.left()) / fx)), sy = int(std::floor((py - dest.top()) / fy));
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const QRgb c = at(image, sx + i, sy + j);
                    result[0] += qRed(c) / double(nx * ny);
                    result[1] += qGreen(c) / double(nx * ny);
                    result[2] += qBlue(c) / double(nx * ny);
                }
            return result;
        }
        const double u = std::clamp((px + 0.5 - dest.left()) / fx - 0.5, 0.0, image.width() - 1.0);
        const double v = std::clamp((py + 0.5 - dest.top()) / fy - 0.5, 0.0, image.height() - 1.0);
        const int i = int(u), j = int(v);
        for (int dj = 0; dj <= 1; ++dj)
            for (int di = 0; di <= 1; ++di) {
                const double w = (di ? u - i : 1 - (u - i)) * (dj ? v - j : 1 - (v - j));
                const QRgb c = at(image, i + di, j + dj);
                result[0] += w * qRed(c), result[1] += w * qGreen(c), result[2] += w * qBlue(c);
            }
        return result;
    }

    // Premultiplied colour and alpha of the hairstyle at an output pixel.
    static std::array<double, 4> hair(const QImage &image, const QRectF &dest, double px, double py)
    {
        const double u =
            std::clamp((px + 0.5 - dest.left()) * image.width() / dest.width() - 0.5, 0.0, image.width() - 1.0);
        const double v =
            std::clamp((py + 0.5 - dest.top()) * image.height() / dest.height() - 0.5, 0.0, image.height() - 1.0);
        const int i = int(u), j = int(v);
        const double k[3] = {1 / 6.0, 4 / 6.0, 1 / 6.0};
        double coverage = 0, weightOfHair = 0;
        std::array<double, 3> colour{};
        for (int dj = 0; dj <= 1; ++dj)
            for (int di = 0; di <= 1; ++di) {
                const double w = (di ? u - i : 1 - (u - i)) * (dj ? v - j : 1 - (v - j));
                double filtered = 0;
                for (int b = -1; b <= 1; ++b)
                    for (int a = -1; a <= 1; ++a)
                        filtered += k[a + 1] * k[b + 1] * isHair(image, i + di + a, j + dj + b);
                coverage += w * filtered;
                if (isHair(image, i + di, j + dj)) {
                    const QRgb c = at(image, i + di, j + dj);
                    colour[0] += w * qRed(c), colour[1] += w * qGreen(c), colour[2] += w * qBlue(c);
                    weightOfHair += w;
                }
            }
        const double alpha = std::clamp((coverage - 0.5) * LookRenderer::KeyEdgeRamp + 0.5, 0.0, 1.0);
        if (weightOfHair == 0)
            return {0, 0, 0, alpha};
        return {colour[0] / weightOfHair * alpha, colour[1] / weightOfHair * alpha, colour[2] / weightOfHair * alpha,
                alpha};
    }

    // The picture, and for every pixel whether it lies on the hairstyle's edge (partly covered).
    static std::pair<QImage, std::vector<bool>> render(const LookLayers &layers, QSize size)
    {
        const double sx = size.width() / 229.0, sy = size.height() / 312.0;
        const QRectF photoDest((layers.photo.left - 17) * sx, (layers.photo.top - 9) * sy, layers.photo.width * sx,
                               layers.photo.height * sy);
        const QRectF hairDest(double(SnapshotComposer::hairstyleLeft(layers.hairstyle.left)) * sx,
                              double(SnapshotComposer::hairstyleTop(layers.hairstyle.top)) * sy,
                              layers.hairstyle.width * sx, layers.hairstyle.height * sy);
        QImage result(size, QImage::Format_RGB32);
        std::vector<bool> edge(size_t(size.width()) * size.height());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                std::array<double, 3> colour{255, 255, 255};
                const QPointF centre(x + 0.5, y + 0.5);
                if (photoDest.contains(centre))
                    colour = photo(layers.photo.picture, photoDest, x, y);
                if (hairDest.contains(centre)) {
                    const auto h = hair(layers.hairstyle.picture, hairDest, x, y);
                    for (int k = 0; k < 3; ++k)
                        colour[k] = h[k] + colour[k] * (1 - h[3]);
                    edge[size_t(y) * size.width() + x] = h[3] > 0 && h[3] < 1;
                }
                result.setPixel(
                    x, y, qRgb(int(std::lround(colour[0])), int(std::lround(colour[1])), int(std::lround(colour[2]))));
            }
        return {result, edge};
    }
};

struct Scaled
{
    const char *name;
    QSize photoSize;
    QRect photoRect;
    QRect hairRect;
    QSize output;
};

class AgainstSlowReference : public testing::TestWithParam<Scaled>
{};

TEST_P(AgainstSlowReference, MatchesWithinRounding)
{
    const Scaled &p = GetParam();
    const LookLayers layers =
        look(photo(p.photoSize.width(), p.photoSize.height()), p.photoRect, hairDisc(), p.hairRect);
    LookRenderer renderer;
    const QImage large = renderer.render(layers, p.output);
    const auto [reference, edge] = Reference::render(layers, p.output);
    ASSERT_EQ(large.size(), reference.size());
    // Worst difference inside the layers and on the hairstyle's edge, where the colour the
    // key pixels take is a mean of a slightly different neighbourhood (the test hair changes
    // by up to 40 from one pixel to the next; a trace of the key would differ by over 100).
    int worst[2] = {0, 0};
    QPoint where[2];
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            const QRgb a = large.pixel(x, y), b = reference.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            const int onEdge = edge[size_t(y) * large.width() + x];
            if (d > worst[onEdge])
                worst[onEdge] = d, where[onEdge] = {x, y};
        }
    EXPECT_LE(worst[0], 3) << "inside, worst at (" << where[0].x() << ", " << where[0].y() << ")";
    EXPECT_LE(worst[1], 24) << "on the edge, worst at (" << where[1].x() << ", " << where[1].y() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AgainstSlowReference,
    testing::Values(Scaled{"fourTimes", {228, 312}, {17, 9, 228, 312}, {17, 9, 229, 312}, {916, 1248}},
                    Scaled{
                        "fourTimesMovedAndStretched", {228, 312}, {-3, 20, 260, 300}, {40, 0, 200, 330}, {916, 1248}},
                    Scaled{"bigPhotoShrunkTwice", {912, 1248}, {17, 9, 228, 312}, {17, 9, 229, 312}, {458, 624}}),
    [](const auto &info) { return std::string(info.param.name); });

struct Edge
{
    const char *name;
    double scale;
    bool withMaster;
};

class HairstyleEdge : public testing::TestWithParam<Edge>
{};

// Brown hair over a grey photo: every blend of the two has blue at or below green, so blue
// above green can only come from the magenta key.
TEST_P(HairstyleEdge, LeavesNoTraceOfTheKey)
{
    const Edge &p = GetParam();
    QImage grey(228, 312, QImage::Format_RGB888);
    grey.fill(qRgb(128, 128, 128));
    LookLayers layers = look(grey, {17, 9, 228, 312}, hairDisc(), {17, 9, 229, 312});
    if (p.withMaster) {
        // A soft master reaching two pixels into the key around the disc.
        QImage master(229, 312, QImage::Format_ARGB32);
        for (int y = 0; y < 312; ++y)
            for (int x = 0; x < 229; ++x) {
                const double r = std::hypot(x - 114, y - 120);
                master.setPixel(x, y, qRgba(0, 0, 0, int(255 * std::clamp((82 - r) / 3, 0.0, 1.0))));
            }
        layers.hairstyleAlpha = master;
    }
    LookRenderer renderer;
    const QSize size(int(229 * p.scale), int(312 * p.scale));
    const QImage large = renderer.render(layers, size);
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            const QRgb c = large.pixel(x, y);
            ASSERT_NE(c & 0xffffffu, Key) << "key at (" << x << ", " << y << ")";
            ASSERT_LE(qBlue(c), qGreen(c) + 1) << "key fringe at (" << x << ", " << y << ")";
        }
}

// Black hair on the left of a straight edge, key on the right, over white: across the edge
// the output only lightens, and the step takes about one hairstyle pixel.
TEST_P(HairstyleEdge, AlphaRisesSteadilyAcrossAStraightEdge)
{
    const Edge &p = GetParam();
    QImage hair(229, 312, QImage::Format_RGB888);
    hair.fill(Key);
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 100; ++x)
            hair.setPixel(x, y, qRgb(0, 0, 0));
    LookLayers layers = look(QImage(), {}, hair, {18, 8, 229, 312});
    if (p.withMaster) {
        QImage master(229, 312, QImage::Format_ARGB32);
        master.fill(Qt::transparent);
        for (int y = 0; y < 312; ++y)
            for (int x = 0; x < 100; ++x)
                master.setPixel(x, y, qRgba(0, 0, 0, 255));
        layers.hairstyleAlpha = master;
    }
    for (const bool horizontal : {false, true}) {
        LookLayers turned = layers;
        QSize size(int(229 * p.scale), int(312 * p.scale));
        if (horizontal) {
            // The same edge lying across: the hairstyle turned a quarter, drawn 312 x 229.
            QTransform quarter;
            quarter.rotate(90);
            turned.hairstyle.picture = hair.transformed(quarter);
            if (p.withMaster)
                turned.hairstyleAlpha = layers.hairstyleAlpha.transformed(quarter);
            turned.hairstyle.width = 312, turned.hairstyle.height = 229;
        }
        LookRenderer renderer;
        const QImage large = renderer.render(turned, size);
        const auto value = [&](int i, int line) {
            return qGray(horizontal ? large.pixel(line, i) : large.pixel(i, line));
        };
        const int across = horizontal ? std::min(large.height(), int(229 * p.scale)) : int(229 * p.scale);
        for (const int line : {5, int(150 * p.scale)}) {
            int ramp = 0;
            for (int i = 1; i < across; ++i) {
                ASSERT_GE(value(i, line), value(i - 1, line)) << (horizontal ? "row " : "column ") << i;
                ramp += value(i, line) > 0 && value(i, line) < 255;
            }
            EXPECT_GE(ramp, int(p.scale) - 1);
            EXPECT_LE(ramp, int(p.scale) + 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, HairstyleEdge,
                         testing::Values(Edge{"once", 1.0, false}, Edge{"twoAndAHalf", 2.5, false},
                                         Edge{"four", 4.0, false}, Edge{"sevenAndAThird", 7.34, false},
                                         Edge{"fourWithMaster", 4.0, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// What is kept between renders never shows a look that is no longer asked for.
TEST(LookRendererCache, ARenderEqualsAFreshRendererEachTime)
{
    const QImage big = photo(900, 1200);
    QImage tinted = hairDisc();
    tinted.setPixel(114, 120, qRgb(255, 255, 0));
    const std::vector<LookLayers> sequence = {
        look(big, {17, 9, 228, 312}, hairDisc(), {17, 9, 229, 312}),
        look(big, {17, 9, 228, 312}, tinted, {17, 9, 229, 312}),
        look(big, {20, 9, 228, 312}, tinted, {17, 9, 229, 312}),
        look(photo(228, 312), {17, 9, 228, 312}, tinted, {17, 12, 229, 312}),
        look(big, {17, 9, 228, 312}, hairDisc(), {17, 9, 229, 312}),
    };
    LookRenderer kept;
    for (const QSize size : {QSize(458, 624), QSize(229, 312)})
        for (size_t i = 0; i < sequence.size(); ++i) {
            LookRenderer fresh;
            EXPECT_EQ(compareImages(kept.render(sequence[i], size), fresh.render(sequence[i], size)), QString())
                << "look " << i << " at " << size.width();
        }
}

struct Absurd
{
    const char *name;
    QRect photoRect;
    QRect hairRect;
    QSize output;
};

class AbsurdGeometry : public testing::TestWithParam<Absurd>
{};

// Rectangles nothing bounds, and output sizes at the limits, draw what fits and nothing else.
// (A QRect keeps its last column, so a corner may lie at most one side's length below INT_MAX.)
TEST_P(AbsurdGeometry, RendersWithoutFault)
{
    const Absurd &p = GetParam();
    LookRenderer renderer;
    const QImage result = renderer.render(look(photo(64, 48), p.photoRect, hairDisc(), p.hairRect), p.output);
    if (p.output.isEmpty() || p.output.width() > LookRenderer::MaxSide || p.output.height() > LookRenderer::MaxSide)
        EXPECT_TRUE(result.isNull());
    else
        EXPECT_EQ(result.size(), p.output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AbsurdGeometry,
    testing::Values(
        Absurd{"hugeLayers", {INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX}, {-5, -5, INT_MAX, INT_MAX}, {800, 1000}},
        Absurd{"hugeOneWay", {0, 0, INT_MAX, 3}, {0, -100, 2, INT_MAX}, {800, 1000}},
        Absurd{"extremeCorners", {INT_MAX - 5, INT_MIN, 5, 5}, {INT_MIN, INT_MAX - 7, 7, 7}, {300, 400}},
        Absurd{"emptyAndNegative", {10, 10, 0, 100}, {10, 10, -20, -30}, {229, 312}},
        Absurd{"emptyOutput", {17, 9, 228, 312}, {17, 9, 229, 312}, {0, 312}},
        Absurd{"tooLargeOutput", {17, 9, 228, 312}, {17, 9, 229, 312}, {100, 20000}},
        Absurd{"onePixel", {17, 9, 228, 312}, {17, 9, 229, 312}, {1, 1}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LookRendererSize, FitsTheSnapshotsProportionsIntoBounds)
{
    EXPECT_EQ(LookRenderer::fittedSize({1920, 1080}), QSize(792, 1080));
    EXPECT_EQ(LookRenderer::fittedSize({229, 312}), QSize(229, 312));
    EXPECT_EQ(LookRenderer::fittedSize({458, 2000}), QSize(458, 624));
    EXPECT_EQ(LookRenderer::fittedSize({0, -4}), QSize(1, 1));
}

struct HandOver
{
    const char *name;
    QSize photo;
    int rectHeight;
    QSize expected;
};

class HandOverSize : public testing::TestWithParam<HandOver>
{};

TEST_P(HandOverSize, IsThePhotosOwnHeightWithinLimits)
{
    const HandOver &p = GetParam();
    LookLayers layers = look(p.photo.isEmpty() ? QImage() : photo(p.photo.width(), p.photo.height()),
                             {17, 9, 228, p.rectHeight}, hairDisc(), {17, 9, 229, 312});
    EXPECT_EQ(LookRenderer::handOverSize(layers), p.expected);
}

INSTANTIATE_TEST_SUITE_P(Photos, HandOverSize,
                         testing::Values(HandOver{"bigPhotoCappedAt1600", {4000, 6000}, 312, {1174, 1600}},
                                         HandOver{"ownHeightBelowTheCap", {600, 900}, 312, {661, 900}},
                                         HandOver{"photoDrawnLarger", {600, 900}, 624, {330, 450}},
                                         HandOver{"smallPhotoKeepsTheSnapshotSize", {228, 312}, 312, {229, 312}},
                                         HandOver{"enlargedPhotoNeverBelowTheSnapshot", {100, 100}, 600, {229, 312}},
                                         HandOver{"noPhoto", {}, 312, {229, 312}},
                                         HandOver{"emptyRect", {600, 900}, 0, {229, 312}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct Captioned
{
    const char *name;
    QString hairstyle;
    QColor picked;
    bool natural;
    QString expected;
};

class Caption : public testing::TestWithParam<Captioned>
{};

TEST_P(Caption, NamesTheHairstyleAndTheNearestColour)
{
    const Captioned &p = GetParam();
    EXPECT_EQ(LookCaption::caption(p.hairstyle, p.picked, p.natural), p.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, Caption,
    testing::Values(Captioned{"chestnut", "Mikádo", QColor(110, 40, 30), false, "Mikádo, kaštanová"},
                    Captioned{"nearHoney", "Vlny", QColor(215, 175, 115), true, "Vlny, medová blond"},
                    Captioned{"blackAddsNothing", "Kudrny", QColor(0, 0, 0), false, "Kudrny, vlastní barva účesu"},
                    Captioned{"blackTintsNaturally", "Kudrny", QColor(0, 0, 0), true, "Kudrny, černá"},
                    Captioned{"teal", "Sestřih", QColor(10, 120, 130), false, "Sestřih, petrolejová"},
                    Captioned{"noName", "", QColor(110, 40, 30), false, "kaštanová"}),
    [](const auto &info) { return std::string(info.param.name); });

// A master at four times the bitmap's size drawn as the hairstyle itself, as the program draws
// a catalogue hairstyle that has one: light brown hair whose alpha falls off over eight master
// pixels, its bare pixels black (as a premultiplied PNG reads back). Over a white photo every
// output pixel is a blend of the hair and white (no black drawn in from the bare pixels), and
// the edge is as soft as the master's.
TEST(HairstyleMasterLook, UsesTheMastersSoftEdgeWithoutAFringe)
{
    constexpr QRgb Hair = 0xffa07850u;
    QImage master(229 * 4, 312 * 4, QImage::Format_ARGB32);
    for (int y = 0; y < master.height(); ++y)
        for (int x = 0; x < master.width(); ++x) {
            const int alpha = std::clamp((400 - x) * 32, 0, 255);
            master.setPixel(x, y, alpha == 0 ? 0u : (Hair & 0xffffffu) | (QRgb(alpha) << 24));
        }
    const QImage premultipliedMaster = master.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage white(228, 312, QImage::Format_RGB888);
    white.fill(Qt::white);
    LookLayers layers = look(white, {17, 9, 228, 312}, premultipliedMaster, {18, 8, 229, 312});
    layers.hairstyle.key = std::nullopt;
    layers.hairstyleAlpha = premultipliedMaster;

    for (const double scale : {3.5, 4.0, 6.0}) {
        LookRenderer renderer;
        const QImage large = renderer.render(layers, QSize(int(229 * scale), int(312 * scale)));
        const int line = large.height() / 2;
        int soft = 0;
        for (int x = 0; x < large.width(); ++x) {
            const QRgb c = large.pixel(x, line);
            ASSERT_GE(qRed(c), qRed(Hair) - 1) << "scale " << scale << " x " << x;
            ASSERT_GE(qGreen(c), qGreen(Hair) - 1) << "scale " << scale << " x " << x;
            ASSERT_GE(qBlue(c), qBlue(Hair) - 1) << "scale " << scale << " x " << x;
            // On the line from white to the hair: how far red has come says where blue lies.
            const double t = (255.0 - qRed(c)) / (255.0 - qRed(Hair));
            ASSERT_NEAR(qBlue(c), 255.0 - t * (255.0 - qBlue(Hair)), 3.0) << "scale " << scale << " x " << x;
            if (x > 0) {
                ASSERT_GE(qGray(c), qGray(large.pixel(x - 1, line))) << "scale " << scale << " x " << x;
            }
            soft += qGray(c) > qGray(Hair) + 2 && qGray(c) < 253;
        }
        // Eight master pixels are two bitmap pixels: about 2 * scale output pixels.
        EXPECT_GE(soft, int(1.5 * scale)) << "scale " << scale;
        EXPECT_LE(soft, int(3 * scale)) << "scale " << scale;
    }
}

} // namespace
