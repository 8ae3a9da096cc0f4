// The named colours beside the colour box, as the natural tint shows them on a shipped
// hairstyle: the list a stylist reads, and hair that looks like its name.
#include "colour/NamedHairColours.h"
#include "colour/NaturalTint.h"
#include "colour/OkLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cmath>

namespace {

// The mean OKLab colour of the hair (every pixel but the key colour).
OkLab meanHair(const QImage &tinted, QRgb key)
{
    OkLab sum;
    int count = 0;
    for (int y = 0; y < tinted.height(); ++y) {
        for (int x = 0; x < tinted.width(); ++x) {
            const QRgb pixel = tinted.pixel(x, y) | 0xff000000u;
            if (pixel == (key | 0xff000000u))
                continue;
            const OkLab lab = okLabFromRgb(pixel);
            sum.L += lab.L;
            sum.a += lab.a;
            sum.b += lab.b;
            ++count;
        }
    }
    return {sum.L / count, sum.a / count, sum.b / count};
}

TEST(NamedHairColours, NamesInTheRowsOrderAndTheOwnColourLast)
{
    QStringList names;
    for (const NamedHairColour &named : namedHairColours())
        names << named.name;
    EXPECT_EQ(names, (QStringList{"černá", "tmavě hnědá", "kaštanová", "měděná", "zlatavá blond", "platinová blond",
                                  "šedá", "vlastní barva účesu"}));
    EXPECT_FALSE(namedHairColours().last().colour.has_value());
}

TEST(NamedHairColours, TintedHairLooksLikeItsName)
{
    const QImage loaded(
        QDir(qEnvironmentVariable("KADELO_SOURCE_DIR")).filePath(QStringLiteral("data/Dámské/Mikádo.bmp")));
    ASSERT_FALSE(loaded.isNull());
    const HairAnalysis analysis(loaded);
    const QList<NamedHairColour> &colours = namedHairColours();

    double previousLightness = -1;
    double previousChroma = 0;
    for (int k = 0; k < colours.size() - 1; ++k) {
        SCOPED_TRACE(colours.at(k).name.toStdString());
        QImage tinted;
        analysis.tint(*colours.at(k).colour, tinted);
        const OkLab mean = meanHair(tinted, analysis.keyColour());
        const double chroma = std::hypot(mean.a, mean.b);
        const double hue = std::atan2(mean.b, mean.a) * 180 / M_PI;
        const QString &name = colours.at(k).name;
        if (name == QStringLiteral("šedá")) {
            EXPECT_LT(chroma, 0.01);
            EXPECT_GT(mean.L, 0.45);
            EXPECT_LT(mean.L, 0.8);
        } else if (name == QStringLiteral("platinová blond")) {
            // As light as the hair's shine allows, like golden blond, but pale.
            EXPECT_GT(mean.L, previousLightness - 0.05);
            EXPECT_LT(chroma, previousChroma / 2);
        } else {
            // Black to golden blond: each lighter than the one before.
            EXPECT_GT(mean.L, previousLightness + 0.03);
            if (k >= 1) { // the browns and blonds are warm: between red and yellow
                EXPECT_GT(hue, 20);
                EXPECT_LT(hue, 100);
            }
        }
        previousLightness = mean.L;
        previousChroma = chroma;
    }
    EXPECT_LT(okLabFromRgb(*colours.at(0).colour).L, 0.25); // black stays black
}

} // namespace
