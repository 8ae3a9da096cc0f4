// Finding and hiding the client's own hair on real portraits, against hair outlines drawn by
// hand; the switch that shows the hidden photo.
#include "fitting/OwnHair.h"
#include "album/SnapshotComposer.h"
#include "fitting/OwnHairSwitch.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

QString portrait(const char *name)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/") + QLatin1String(name);
}

// Where the guide lines cross a 228 x 312 photo at the photo layer's start rectangle.
constexpr FaceLines AlignedFace{160.5, 218.5, 115.5};

// Hand-drawn hair outlines of the aligned portraits (traced on a 3x enlargement).
const std::vector<QPointF> AstronautHair = {
    {120, 40},  {130, 41},  {140, 44},  {150, 47},    {160, 51},  {170, 55},  {180, 60},  {190, 67},  {200, 77},
    {205, 87},  {210, 100}, {215, 115}, {218, 130},   {218, 150}, {216, 160}, {212, 172}, {206, 185}, {198, 195},
    {188, 199}, {182, 195}, {180, 180}, {177.5, 160}, {176, 147}, {172, 140}, {165, 137}, {160, 135}, {150, 131},
    {140, 129}, {130, 129}, {120, 130}, {110, 129},   {100, 127}, {90, 126},  {80, 125},  {70, 125},  {60, 125},
    {55, 126},  {53, 140},  {52, 160},  {52, 175},    {53, 198},  {47, 192},  {40, 182},  {33, 177},  {25, 170},
    {18, 160},  {16, 150},  {15, 130},  {16, 110},    {20, 97},   {30, 89},   {40, 82},   {50, 77},   {60, 70},
    {70, 57},   {80, 51},   {90, 49},   {100, 46},    {110, 44}};
// Her cap with the white hair below it.
const std::vector<QPointF> GraceHopperHair = {
    {110, 52},  {127, 53},  {147, 63},  {167, 77},  {173, 90},  {183, 95},  {185, 110}, {185, 133}, {185, 150},
    {186, 165}, {185, 187}, {182, 205}, {178, 220}, {173, 233}, {170, 230}, {172, 215}, {174, 200}, {174, 185},
    {172, 165}, {170, 155}, {165, 145}, {150, 142}, {133, 140}, {110, 139}, {90, 140},  {70, 142},  {57, 145},
    {52, 150},  {50, 165},  {50, 185},  {52, 200},  {55, 215},  {53, 220},  {48, 212},  {45, 200},  {43, 180},
    {41, 160},  {40, 140},  {38, 117},  {42, 103},  {50, 93},   {55, 88},   {62, 77},   {77, 63},   {93, 55}};

QImage outline(QSize size, const std::vector<QPointF> &points)
{
    QImage mask(size, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    return mask;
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

struct SegmentationCase
{
    const char *description;
    const char *file;
    const std::vector<QPointF> *hair;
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
    const QImage photo(portrait(GetParam().file));
    ASSERT_FALSE(photo.isNull());
    const std::optional<OwnHairMask> hair = OwnHair::findHair(photo, AlignedFace);
    ASSERT_TRUE(hair.has_value());
    const QImage found = hair->atPhotoSize();
    ASSERT_EQ(found.size(), photo.size());
    const double iou = intersectionOverUnion(found, outline(photo.size(), *GetParam().hair));
    RecordProperty("iou", QString::number(iou, 'f', 3).toStdString());
    EXPECT_GE(iou, GetParam().floor);
}

INSTANTIATE_TEST_SUITE_P(Portraits, OwnHairSegmentation,
                         testing::Values(SegmentationCase{"short fair hair on a mottled backdrop",
                                                          "astronaut-aligned.png", &AstronautHair, 0.85},
                                         // The cap counts as hair; the flag beside it is partly taken for hair too.
                                         SegmentationCase{"a dark cap over white hair before a flag",
                                                          "grace-hopper-aligned.png", &GraceHopperHair, 0.45}));

TEST(OwnHairRefusal, RefusesWhereNoHairCanBeToldFromTheSkin)
{
    // Her cap taken off: a bald crown of the forehead's colour, white hair at the temples.
    const QImage bald(portrait("bald.jpg"));
    ASSERT_FALSE(bald.isNull());
    const double sy = bald.height() / 312.0, sx = bald.width() / 228.0;
    EXPECT_FALSE(OwnHair::findHair(bald, {160.5 * sy, 218.5 * sy, 115.5 * sx}).has_value());

    // The astronaut's hair painted over in her cheeks' colour.
    QImage painted(portrait("astronaut-aligned.png"));
    const QColor cheek = painted.pixelColor(85, 195);
    const QImage hair = outline(painted.size(), AstronautHair);
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            if (on(hair, x, y))
                painted.setPixelColor(x, y, cheek);
    EXPECT_FALSE(OwnHair::findHair(painted, AlignedFace).has_value());
}

TEST(OwnHairRefusal, RefusesAFaceOutsideThePhotoOrTooSmall)
{
    const QImage photo(portrait("astronaut-aligned.png"));
    struct Case
    {
        const char *what;
        FaceLines face;
    } cases[] = {
        {"mouth above the eyes", {218.5, 160.5, 115.5}}, {"face left of the photo", {160.5, 218.5, -300}},
        {"face below the photo", {400, 458, 115.5}},     {"face of a few pixels", {160.5, 164.5, 115.5}},
        {"no numbers", {std::nan(""), 218.5, 115.5}},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(OwnHair::findHair(photo, c.face).has_value()) << c.what;
    EXPECT_FALSE(OwnHair::findHair(QImage(), AlignedFace).has_value());
}

// The colour classes of the test: hair as the hand-drawn outline holds it, skin on the cheeks,
// backdrop at the top corners.
struct ColourMeans
{
    double hair[3], skin[3], backdrop[3];
};

void meanInto(const QImage &photo, const std::function<bool(int, int)> &where, double out[3])
{
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (where(x, y)) {
                const QRgb c = photo.pixel(x, y);
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
                ++n;
            }
    for (int k = 0; k < 3; ++k)
        out[k] = sum[k] / std::max(1L, n);
}

double distance(QRgb c, const double m[3])
{
    return std::hypot(qRed(c) - m[0], qGreen(c) - m[1], qBlue(c) - m[2]);
}

TEST(OwnHairHiding, NoOwnHairShowsBesideAnyShippedHairstyleAndTheFaceStaysAsItWas)
{
    const QImage photo = QImage(portrait("astronaut-aligned.png")).convertToFormat(QImage::Format_RGB888);
    const std::optional<OwnHairMask> hair = OwnHair::findHair(photo, AlignedFace);
    ASSERT_TRUE(hair.has_value());
    const QImage hidden = OwnHair::hideHair(photo, *hair, AlignedFace);
    ASSERT_EQ(hidden.size(), photo.size());

    // Eyes, brows, nose and mouth: unchanged pixel for pixel.
    for (const QRect &feature : {QRect(78, 144, 75, 30), QRect(100, 170, 32, 38), QRect(85, 205, 62, 28)})
        for (int y = feature.top(); y <= feature.bottom(); ++y)
            for (int x = feature.left(); x <= feature.right(); ++x)
                ASSERT_EQ(hidden.pixel(x, y), photo.pixel(x, y)) << "at " << x << ", " << y;

    const QImage drawn = outline(photo.size(), AstronautHair);
    ColourMeans means;
    meanInto(
        photo, [&](int x, int y) { return on(drawn, x, y); }, means.hair);
    meanInto(
        photo,
        [](int x, int y) { return QRect(75, 185, 20, 20).contains(x, y) || QRect(140, 185, 20, 20).contains(x, y); },
        means.skin);
    meanInto(
        photo, [](int x, int y) { return y >= 20 && y < 40 && (x < 20 || x >= 208); }, means.backdrop);
    auto hairColoured = [&](QRgb c) {
        return distance(c, means.hair) < std::min(distance(c, means.skin), distance(c, means.backdrop));
    };
    // A pixel of her own hair still shows where it kept its hair colour, near what it was.
    auto stillHair = [&](QRgb was, QRgb now) {
        const double kept = std::hypot(qRed(now) - qRed(was), qGreen(now) - qGreen(was), qBlue(now) - qBlue(was));
        return hairColoured(was) && hairColoured(now) && kept < 24;
    };
    // What the outline holds is hair-coloured before hiding.
    long before = 0, area = 0;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if (on(drawn, x, y)) {
                ++area;
                before += hairColoured(photo.pixel(x, y));
            }
    ASSERT_GT(before, area * 8 / 10);

    const QDir data(QStringLiteral(KADELO_SOURCE_DIR "/data"));
    int hairstyles = 0;
    for (const QString &category : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(data.filePath(category));
        for (const QString &file : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files)) {
            ++hairstyles;
            const QImage bitmap(folder.filePath(file));
            ASSERT_FALSE(bitmap.isNull()) << file.toStdString();
            const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
            auto compose = [&](const QImage &picture) {
                return SnapshotComposer::compose({picture, 17, 9, 228, 312, std::nullopt},
                                                 {bitmap, 17, 9, 229, 312, key});
            };
            QImage black(photo.size(), QImage::Format_RGB888), white(photo.size(), QImage::Format_RGB888);
            black.fill(Qt::black);
            white.fill(Qt::white);
            const QImage underBlack = compose(black), underWhite = compose(white), shown = compose(hidden);
            long showing = 0;
            for (int y = 0; y < photo.height(); ++y)
                for (int x = 0; x < 228; ++x) {
                    const bool covered = underBlack.pixel(x, y) == underWhite.pixel(x, y);
                    if (!covered && on(drawn, x, y) && stillHair(photo.pixel(x, y), shown.pixel(x, y)))
                        ++showing;
                }
            EXPECT_EQ(showing, 0) << file.toStdString();
        }
    }
    EXPECT_GT(hairstyles, 0);
}

TEST(OwnHairSwitchTest, SwitchesBetweenThePhotoAndTheHiddenOneComputingOnce)
{
    const QImage photo(portrait("astronaut-aligned.png"));
    OwnHairSwitch hider;
    int faceAsked = 0;
    auto face = [&]() -> std::optional<FaceLines> {
        ++faceAsked;
        return AlignedFace;
    };
    EXPECT_FALSE(hider.isOn());
    EXPECT_EQ(hider.toggle(photo, face), OwnHairSwitch::Outcome::On);
    EXPECT_TRUE(hider.isOn());
    const QImage hidden = hider.shown();
    EXPECT_EQ(hidden.size(), photo.size());
    EXPECT_NE(hidden.convertToFormat(QImage::Format_RGB888), photo.convertToFormat(QImage::Format_RGB888));

    EXPECT_EQ(hider.toggle(photo, face), OwnHairSwitch::Outcome::Off);
    EXPECT_EQ(hider.shown(), photo);
    EXPECT_EQ(hider.toggle(photo, face), OwnHairSwitch::Outcome::On);
    EXPECT_EQ(hider.shown(), hidden);
    EXPECT_EQ(faceAsked, 1);

    // A new photo: off, and the next switch looks again.
    hider.photoReplaced();
    EXPECT_FALSE(hider.isOn());
    EXPECT_EQ(hider.toggle(photo, face), OwnHairSwitch::Outcome::On);
    EXPECT_EQ(faceAsked, 2);
}

TEST(OwnHairSwitchTest, ARefusalLeavesItOff)
{
    OwnHairSwitch hider;
    const QImage photo(portrait("astronaut-aligned.png"));
    EXPECT_EQ(hider.toggle(photo, [] { return std::optional<FaceLines>(); }), OwnHairSwitch::Outcome::Refused);
    EXPECT_FALSE(hider.isOn());
    const QImage bald(portrait("bald.jpg"));
    EXPECT_EQ(hider.toggle(bald,
                           [] {
                               return std::optional<FaceLines>(FaceLines{164.6, 224.1, 116.5});
                           }),
              OwnHairSwitch::Outcome::Refused);
    EXPECT_FALSE(hider.isOn());
    // Refusals are not remembered: a face found later is tried.
    EXPECT_EQ(hider.toggle(photo, [] { return std::optional<FaceLines>(AlignedFace); }), OwnHairSwitch::Outcome::On);
}

} // namespace
