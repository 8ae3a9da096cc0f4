// The hairstyle as loaded and as shown: every colour starts from the loaded bitmap.
#include "colour/HairstyleColouring.h"
#include "colour/ColouringStep.h"
#include "colour/NaturalTint.h"
#include "tests/colour/TintedReference.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

namespace {

QImage hairstyle(int width, int height, QImage::Format format = QImage::Format_RGB888)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 29 + y) & 0xff, (x + y * 83) & 0xff, (x * y) & 0xff));
    return image.convertToFormat(format);
}

struct Rgb
{
    int red, green, blue;
};

class HairstyleColouringTest : public testing::TestWithParam<QImage::Format>
{};

TEST_P(HairstyleColouringTest, PicksNeverPileUp)
{
    HairstyleColouring colouring;
    const QImage loaded = hairstyle(61, 43, GetParam());
    colouring.load(loaded);
    EXPECT_TRUE(compareImages(colouring.shown(), loaded).isEmpty());

    for (const Rgb colour : {Rgb{40, 20, 0}, Rgb{90, 0, 10}, Rgb{255, 255, 255}, Rgb{0, 0, 0}, Rgb{3, 4, 5}}) {
        const QImage &shown = colouring.recolour(colour.red, colour.green, colour.blue);
        const QString difference = compareImages(shown, tintedReference(loaded, colour.red, colour.green, colour.blue));
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        EXPECT_EQ(&shown, &colouring.shown());
    }
    // The loaded bitmap stays as it came, for whatever command starts from it next.
    EXPECT_TRUE(compareImages(colouring.loaded(), loaded).isEmpty());
    EXPECT_EQ(colouring.loaded().format(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Formats, HairstyleColouringTest,
                         testing::Values(QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_Indexed8));

TEST(HairstyleColouring, ANewHairstyleShowsAsLoadedAndTakesTheNextColourAlone)
{
    HairstyleColouring colouring;
    colouring.load(hairstyle(20, 30));
    colouring.recolour(50, 60, 70);
    const QImage next = hairstyle(7, 9);
    colouring.load(next);
    EXPECT_TRUE(compareImages(colouring.shown(), next).isEmpty());
    EXPECT_TRUE(compareImages(colouring.recolour(1, 2, 3), tintedReference(next, 1, 2, 3)).isEmpty());
}

TEST(HairstyleColouring, NothingLoadedRecoloursToNothing)
{
    HairstyleColouring colouring;
    EXPECT_TRUE(colouring.recolour(10, 20, 30).isNull());
    colouring.load(QImage());
    EXPECT_TRUE(colouring.recolour(10, 20, 30).isNull());
}

TEST(HairstyleColouring, TheShownBitmapIsItsOwn)
{
    HairstyleColouring colouring;
    const QImage loaded = hairstyle(10, 10);
    colouring.load(loaded);
    QImage held = colouring.recolour(5, 5, 5); // what the window shows holds these pixels
    colouring.recolour(100, 0, 0);             // and the next colour must not write into them
    EXPECT_TRUE(compareImages(held, tintedReference(loaded, 5, 5, 5)).isEmpty());
}

// Mirroring: the colour is added to the loaded bitmap, then the result is mirrored, in both
// modes; the reset keeps the mirror and a new hairstyle comes unmirrored.
TEST(HairstyleColouring, AMirroredHairstyleTakesEveryColourMirrored)
{
    for (const bool natural : {false, true}) {
        SCOPED_TRACE(natural ? "natural" : "additive");
        HairstyleColouring colouring;
        colouring.setNaturalMode(natural);
        const QImage loaded = hairstyle(37, 21);
        colouring.load(loaded);
        const QImage tinted = colouring.recolour(40, 10, 90);

        EXPECT_TRUE(compareImages(colouring.mirror(), tinted.mirrored(true, false)).isEmpty());
        EXPECT_TRUE(colouring.mirrored());
        const QImage expected = natural ? naturalTinted(loaded, qRgb(90, 30, 0)).mirrored(true, false)
                                        : tintedReference(loaded, 90, 30, 0).mirrored(true, false);
        EXPECT_TRUE(compareImages(colouring.recolour(90, 30, 0), expected).isEmpty());
        EXPECT_TRUE(compareImages(colouring.showLoaded(), loaded.mirrored(true, false)).isEmpty());

        // Twice is the original, pixel for pixel.
        EXPECT_TRUE(compareImages(colouring.mirror(), loaded).isEmpty());
        colouring.mirror();
        colouring.load(loaded);
        EXPECT_FALSE(colouring.mirrored());
        EXPECT_TRUE(compareImages(colouring.shown(), loaded).isEmpty());
    }
}

// A long history of tints of a 2000 x 2700 hairstyle keeps to the memory budget, dropping the
// oldest steps, and what it keeps still undoes exactly.
TEST(HairstyleColouring, AHistoryOfLargeTintsKeepsToItsBudget)
{
    HairstyleColouring colouring;
    colouring.load(hairstyle(2000, 2700));
    StepHistory history;
    QList<QImage> shownAfter;
    const auto restore = [&](const ColouringLook &look) { colouring.restore(look.hairstyle); };
    for (int i = 1; i <= 40; ++i) {
        const ColouringLook before{colouring.state(), {}};
        colouring.recolour(i, 2 * i, 3 * i);
        history.push(stepBetween<ColouringStep>(QStringLiteral("barva účesu"), before,
                                                ColouringLook{colouring.state(), {}}, restore));
        shownAfter.append(colouring.shown());
        EXPECT_LE(history.bytes(), StepHistory::DefaultBudget);
    }
    const qint64 picture = colouring.shown().sizeInBytes();
    // The loaded bitmap, the shown one before the oldest step kept, one per step kept.
    EXPECT_EQ(history.bytes(), picture * (history.count() + 2));
    EXPECT_GE(history.count(), int(StepHistory::DefaultBudget / picture) - 3);
    shownAfter = shownAfter.mid(shownAfter.size() - history.count() - 1);
    for (qsizetype k = shownAfter.size() - 2; k >= 0; --k) {
        history.undo();
        EXPECT_EQ(colouring.shown().cacheKey(), shownAfter.at(k).cacheKey());
    }
    EXPECT_FALSE(history.canUndo());
}

} // namespace

// A master drawn from the bitmap itself (its key pixels bare) must come out coloured exactly as
// the bitmap is shown, in either mode, mirrored or not, and after the loaded colours return.
TEST(HairstyleColouringMaster, IsColouredAsTheShownBitmap)
{
    const QImage loaded = hairstyle(61, 43);
    const QRgb key = loaded.pixel(0, loaded.height() - 1) & 0xffffffu;
    QImage master = loaded.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < master.height(); ++y)
        for (int x = 0; x < master.width(); ++x)
            if ((master.pixel(x, y) & 0xffffffu) == key)
                master.setPixel(x, y, qRgba(0, 0, 0, 0));
            else
                master.setPixel(x, y, (master.pixel(x, y) & 0xffffffu) | 0xc0000000u);

    for (const bool natural : {false, true})
        for (const bool mirrored : {false, true})
            for (const bool ownColours : {false, true}) {
                HairstyleColouring colouring;
                colouring.load(loaded);
                colouring.setNaturalMode(natural);
                if (mirrored)
                    colouring.mirror();
                colouring.recolour(150, 40, 90);
                if (ownColours)
                    colouring.showLoaded();
                EXPECT_EQ(colouring.tint().has_value(), !ownColours);
                const QImage coloured = colouring.colouredLikeShown(master);
                const QImage shown = colouring.shown().convertToFormat(QImage::Format_RGB32);
                ASSERT_EQ(coloured.size(), shown.size());
                const QImage plainMaster = mirrored ? master.mirrored(true, false) : master;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        const QRgb m = coloured.pixel(x, y);
                        ASSERT_EQ(qAlpha(m), qAlpha(plainMaster.pixel(x, y)));
                        if (qAlpha(m) == 0)
                            continue;
                        const QRgb s = shown.pixel(x, y);
                        ASSERT_LE(std::abs(qRed(m) - qRed(s)) + std::abs(qGreen(m) - qGreen(s)) +
                                      std::abs(qBlue(m) - qBlue(s)),
                                  1)
                            << "natural " << natural << " mirrored " << mirrored << " own " << ownColours << " at ("
                            << x << ", " << y << ")";
                    }
            }
}
