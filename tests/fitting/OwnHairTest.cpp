// Finding and hiding the client's own hair on real portraits, against hair outlines drawn by
// hand (also recoloured white and grown into dark curls); the fill that hides it; the switch
// that shows the hidden photo.
#include "fitting/OwnHair.h"
#include "album/SnapshotComposer.h"
#include "fitting/OwnHairSwitch.h"
#include "tests/fitting/HandDrawnHair.h"

#include <QRandomGenerator>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString portrait(const char *name)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/") + QLatin1String(name);
}

// The curls of the generated curly portrait: an oval around her head.
constexpr QRectF CurlyHead(-5, 10, 238, 215);

QImage curlyOutline(QSize size)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(CurlyHead);
    painter.setBrush(Qt::black);
    // Her face and neck, as the generator keeps them.
    painter.drawRect(QRect(51, 121, 134, 200));
    painter.end();
    QImage out = mask;
    const QImage hair = outline(size, AstronautHair);
    for (int y = 121; y < size.height(); ++y)
        for (int x = 51; x < 185; ++x)
            if (qGray(hair.pixel(x, y)) > 127 && qGray(mask.pixel(x, y)) == 0 && y <= 230)
                out.setPixel(x, y, qRgb(255, 255, 255));
    return out;
}

bool on(const QImage &mask, int x, int y)
{
    return qGray(mask.pixel(x, y)) > 127;
}

double intersectionOverUnion(const QImage &a, const QImage &b)
{
    long both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            both += on(a, x, y) && on(b, x, y);
            either += on(a, x, y) || on(b, x, y);
        }
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

OwnHairFinder &finder()
{
    static OwnHairFinder models;
    return models;
}

// The astronaut with her hair turned white, its light and shade kept.
QImage whiteHaired()
{
    QImage photo = QImage(portrait("astronaut-aligned.png")).convertToFormat(QImage::Format_RGB888);
    const QImage hair = outline(photo.size(), AstronautHair);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (on(hair, x, y)) {
                const int level = std::clamp(120 + qGray(photo.pixel(x, y)), 0, 250);
                photo.setPixel(x, y, qRgb(level, level, level - 6));
            }
    return photo;
}

// The astronaut with a head of dark curls twice as wide as her hair, on a white backdrop.
QImage curly()
{
    QImage photo = QImage(portrait("astronaut-aligned.png")).convertToFormat(QImage::Format_RGB888);
    const QImage drawn = curlyOutline(photo.size());
    QImage out(photo.size(), QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(27);
    painter.setBrush(QColor(28, 20, 16));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(CurlyHead);
    for (int k = 0; k < 2600; ++k) {
        const QPointF c(CurlyHead.left() + rng.bounded(CurlyHead.width()),
                        CurlyHead.top() + rng.bounded(CurlyHead.height()));
        if (!on(drawn, static_cast<int>(c.x()), static_cast<int>(c.y())))
            continue;
        const int shade = 30 + static_cast<int>(rng.bounded(50));
        painter.setPen(QPen(QColor(shade, shade * 3 / 4, shade / 2), 1.2));
        painter.setBrush(Qt::NoBrush);
        const double r = 2 + rng.bounded(2.5);
        painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(rng.bounded(5760)), 4000);
    }
    painter.end();
    // Her face and neck over the curls, as they were.
    const QImage hair = outline(photo.size(), AstronautHair);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const bool face = y > 120 && x > 50 && x < 185 && !on(hair, x, y);
            if (face || y > 230)
                out.setPixel(x, y, photo.pixel(x, y));
        }
    return out;
}

struct SegmentationCase
{
    const char *description;
    QImage (*photo)();
    QImage (*drawn)(QSize);
    double floor;
};

void PrintTo(const SegmentationCase &c, std::ostream *os)
{
    *os << c.description;
}

class OwnHairSegmentation : public testing::TestWithParam<SegmentationCase>
{};

TEST_P(OwnHairSegmentation, FindsTheHairDrawnByHand)
{
    const QImage photo = GetParam().photo();
    ASSERT_FALSE(photo.isNull());
    const std::optional<OwnHairMasks> masks = finder().find(photo);
    ASSERT_TRUE(masks.has_value()) << "refused";
    ASSERT_EQ(masks->hair.size(), photo.size());
    ASSERT_EQ(masks->person.size(), photo.size());
    const double iou = intersectionOverUnion(masks->hair, GetParam().drawn(photo.size()));
    RecordProperty("iou", QString::number(iou, 'f', 3).toStdString());
    std::printf("%-40s IoU %.3f\n", GetParam().description, iou);
    EXPECT_GE(iou, GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(
    Portraits, OwnHairSegmentation,
    testing::Values(SegmentationCase{"short fair hair on a mottled backdrop",
                                     [] { return QImage(portrait("astronaut-aligned.png")); },
                                     [](QSize size) { return outline(size, AstronautHair); }, 0.85},
                    // The cap counts as hair.
                    SegmentationCase{"a dark cap over white hair before a flag",
                                     [] { return QImage(portrait("grace-hopper-aligned.png")); },
                                     [](QSize size) { return outline(size, GraceHopperHair); }, 0.65},
                    // White hair before a light backdrop: the matte loses some of it; the fill
                    // test below still finds 85 % of it replaced.
                    SegmentationCase{"white hair", whiteHaired, [](QSize size) { return outline(size, AstronautHair); },
                                     0.4},
                    SegmentationCase{"dark curls on white", curly, curlyOutline, 0.8}));

TEST(OwnHairRefusal, RefusesOnlyAPictureWithoutAFace)
{
    QImage grey(640, 480, QImage::Format_RGB888);
    grey.fill(QColor(128, 128, 128));
    EXPECT_FALSE(finder().find(grey).has_value());
    EXPECT_FALSE(finder().find(QImage()).has_value());

    // A bald head is no refusal: there is little hair to hide, on the temples.
    const QImage bald(portrait("bald.jpg"));
    const auto masks = finder().find(bald);
    ASSERT_TRUE(masks.has_value());
    long hair = 0;
    for (int y = 0; y < bald.height(); ++y)
        for (int x = 0; x < bald.width(); ++x)
            hair += on(masks->hair, x, y);
    EXPECT_LT(hair, bald.width() * bald.height() / 12);
}

// Luminance of a pixel.
double luma(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

class OwnHairFill : public testing::TestWithParam<SegmentationCase>
{};

TEST_P(OwnHairFill, ChangesOnlyTheHairAndLeavesNoSeam)
{
    const QImage photo = GetParam().photo().convertToFormat(QImage::Format_RGB888);
    const auto masks = finder().find(photo);
    ASSERT_TRUE(masks.has_value());
    const QImage hidden = OwnHair::hideHair(photo, *masks);
    ASSERT_EQ(hidden.size(), photo.size());
    ASSERT_EQ(hidden.format(), QImage::Format_RGB888);

    // The face below the brows: every pixel as it was.
    const QImage kept = OwnHair::protectedFace(masks->face, photo.size());
    long keptPixels = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (on(kept, x, y)) {
                ++keptPixels;
                ASSERT_EQ(hidden.pixel(x, y), photo.pixel(x, y)) << "face at " << x << ", " << y;
            }
    EXPECT_GT(keptPixels, photo.width() * photo.height() / 10);

    // The backdrop far from the hair: unchanged.
    const QImage drawn = GetParam().drawn(photo.size());
    QImage nearHair = drawn.copy();
    {
        QPainter painter(&nearHair);
        painter.drawImage(0, 0, masks->hair);
    }
    const int far = 12;
    long backdrop = 0, changed = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            bool near = false;
            for (int dy = -far; dy <= far && !near; dy += 3)
                for (int dx = -far; dx <= far && !near; dx += 3) {
                    const int xx = x + dx, yy = y + dy;
                    near = xx >= 0 && yy >= 0 && xx < photo.width() && yy < photo.height() &&
                           (on(drawn, xx, yy) || qGray(masks->hair.pixel(xx, yy)) > 5);
                }
            if (near)
                continue;
            ++backdrop;
            changed += hidden.pixel(x, y) != photo.pixel(x, y);
        }
    EXPECT_LE(changed, backdrop / 50) << "of " << backdrop;

    // At least 85 % of the hair drawn by hand is replaced: no longer near its old colour.
    long hairPixels = 0, replaced = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (on(drawn, x, y) && !on(kept, x, y)) {
                ++hairPixels;
                const QRgb a = photo.pixel(x, y), b = hidden.pixel(x, y);
                replaced += std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)) > 20;
            }
    std::printf("%-40s hair replaced %.1f %%, backdrop changed %.2f %%\n", GetParam().description,
                100.0 * replaced / std::max(1L, hairPixels), 100.0 * changed / std::max(1L, backdrop));
    EXPECT_GE(replaced, hairPixels * 85 / 100);

    // No seam at the old hairline: up the middle of the forehead into the filled head, no step
    // between neighbouring rows is larger than the skin's own grain allows.
    const FaceLandmarkSet &face = masks->face;
    const QPointF top = face.outline[0];
    const int x = static_cast<int>(top.x());
    double worst = 0;
    for (int y = static_cast<int>(top.y() + 12); y > static_cast<int>(top.y() - 20) && y > 3; --y) {
        const auto smooth = [&](int row) {
            double sum = 0;
            for (int dx = -3; dx <= 3; ++dx)
                sum += luma(hidden.pixel(x + dx, row));
            return sum / 7;
        };
        worst = std::max(worst, std::abs(smooth(y) - smooth(y - 1)));
    }
    EXPECT_LT(worst, 14) << "a step across the old hairline";
}

INSTANTIATE_TEST_SUITE_P(Portraits, OwnHairFill,
                         testing::Values(SegmentationCase{"short fair hair",
                                                          [] { return QImage(portrait("astronaut-aligned.png")); },
                                                          [](QSize size) { return outline(size, AstronautHair); }, 0},
                                         SegmentationCase{"white hair", whiteHaired,
                                                          [](QSize size) { return outline(size, AstronautHair); }, 0},
                                         SegmentationCase{"dark curls on white", curly, curlyOutline, 0}));

TEST(OwnHairHiding, HidesOnA24MegapixelPhotoAsOnItsReducedCopy)
{
    const QImage small = QImage(portrait("astronaut-aligned.png")).convertToFormat(QImage::Format_RGB888);
    const QImage large =
        small.scaled(small.width() * 8, small.height() * 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto masks = finder().find(large);
    ASSERT_TRUE(masks.has_value());
    ASSERT_EQ(masks->hair.size(), large.size());
    const QImage hidden = OwnHair::hideHair(large, *masks);
    ASSERT_EQ(hidden.size(), large.size());
    const double iou =
        intersectionOverUnion(masks->hair.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                              outline(small.size(), AstronautHair));
    EXPECT_GE(iou, 0.75);
}

TEST(OwnHairHiding, MasksOfAnotherSizeLeaveThePhotoAsItIs)
{
    const QImage photo = QImage(portrait("astronaut-aligned.png")).convertToFormat(QImage::Format_RGB888);
    OwnHairMasks wrong;
    wrong.hair = QImage(10, 10, QImage::Format_Grayscale8);
    wrong.person = wrong.hair;
    EXPECT_EQ(OwnHair::hideHair(photo, wrong), photo);
}

TEST(OwnHairSwitchTest, SwitchesBetweenThePhotoAndTheHiddenOneComputingOnce)
{
    const QImage photo(portrait("astronaut-aligned.png"));
    const OwnHairMasks found = *finder().find(photo);
    OwnHairSwitch hider;
    int asked = 0;
    auto find = [&]() -> std::optional<OwnHairMasks> {
        ++asked;
        return found;
    };
    EXPECT_FALSE(hider.isOn());
    EXPECT_EQ(hider.toggle(photo, find), OwnHairSwitch::Outcome::On);
    EXPECT_TRUE(hider.isOn());
    const QImage hidden = hider.shown();
    EXPECT_EQ(hidden.size(), photo.size());
    EXPECT_NE(hidden.convertToFormat(QImage::Format_RGB888), photo.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(hider.masks().hair, found.hair);

    EXPECT_EQ(hider.toggle(photo, find), OwnHairSwitch::Outcome::Off);
    EXPECT_EQ(hider.shown(), photo);
    EXPECT_EQ(hider.toggle(photo, find), OwnHairSwitch::Outcome::On);
    EXPECT_EQ(hider.shown(), hidden);
    EXPECT_EQ(asked, 1);

    // A new photo: off, and the next switch looks again.
    hider.photoReplaced();
    EXPECT_FALSE(hider.isOn());
    EXPECT_TRUE(hider.masks().hair.isNull());
    EXPECT_EQ(hider.toggle(photo, find), OwnHairSwitch::Outcome::On);
    EXPECT_EQ(asked, 2);
}

TEST(OwnHairSwitchTest, ARefusalLeavesItOff)
{
    OwnHairSwitch hider;
    const QImage photo(portrait("astronaut-aligned.png"));
    EXPECT_EQ(hider.toggle(photo, [] { return std::optional<OwnHairMasks>(); }), OwnHairSwitch::Outcome::Refused);
    EXPECT_FALSE(hider.isOn());
    EXPECT_EQ(hider.shown(), QImage());
    // Refusals are not remembered: a face found later is tried.
    EXPECT_EQ(hider.toggle(photo, [&] { return finder().find(photo); }), OwnHairSwitch::Outcome::On);
}

} // namespace
