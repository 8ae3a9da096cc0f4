// The natural tint on the hairstyles the program ships, whatever data/ holds.
#include "colour/NaturalTint.h"
#include "colour/OkLab.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ShippedBitmap
{
    QString path;
};

void PrintTo(const ShippedBitmap &bitmap, std::ostream *out)
{
    *out << bitmap.path.toStdString();
}

std::vector<ShippedBitmap> shippedHairstyles()
{
    std::vector<ShippedBitmap> paths;
    QDirIterator it(QDir(qEnvironmentVariable("KADELO_SOURCE_DIR")).filePath(QStringLiteral("data")),
                    {QStringLiteral("*.bmp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.push_back({it.next()});
    std::sort(paths.begin(), paths.end(), [](const auto &a, const auto &b) { return a.path < b.path; });
    return paths;
}

struct Hair
{
    QImage loaded;
    QRgb key;
    std::vector<QPoint> hairPixels;

    explicit Hair(const QString &path) : loaded(QImage(path).convertToFormat(QImage::Format_RGB888))
    {
        key = loaded.pixel(0, loaded.height() - 1);
        for (int y = 0; y < loaded.height(); ++y)
            for (int x = 0; x < loaded.width(); ++x)
                if (loaded.pixel(x, y) != key)
                    hairPixels.emplace_back(x, y);
    }

    std::vector<double> lightness(const QImage &image) const
    {
        std::vector<double> values;
        values.reserve(hairPixels.size());
        for (const QPoint &p : hairPixels)
            values.push_back(okLabFromRgb(image.pixel(p)).L);
        return values;
    }
};

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (const double v : values)
        sum += v;
    return sum / double(values.size());
}

double correlation(const std::vector<double> &x, const std::vector<double> &y)
{
    const double mx = mean(x);
    const double my = mean(y);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / std::sqrt(sxx * syy);
}

class ShippedHairstyle : public testing::TestWithParam<ShippedBitmap>
{};

TEST_P(ShippedHairstyle, KeepsTheKeyAndTheLocksForEveryColour)
{
    const Hair hair(GetParam().path);
    ASSERT_FALSE(hair.loaded.isNull());
    ASSERT_FALSE(hair.hairPixels.empty());
    const HairAnalysis analysis(hair.loaded);
    const std::vector<double> loadedLightness = hair.lightness(hair.loaded);
    const double loadedMean = mean(loadedLightness);

    const struct
    {
        const char *name;
        QRgb colour;
    } picks[] = {{"black", qRgb(0, 0, 0)},
                 {"white", qRgb(255, 255, 255)},
                 {"auburn", qRgb(110, 40, 30)},
                 {"teal", qRgb(0, 128, 128)}};
    for (const auto &pick : picks) {
        SCOPED_TRACE(pick.name);
        QImage tinted;
        analysis.tint(pick.colour, tinted);
        // Exactly the key pixels keep the key colour.
        for (int y = 0; y < tinted.height(); ++y)
            for (int x = 0; x < tinted.width(); ++x)
                ASSERT_EQ(tinted.pixel(x, y) == hair.key, hair.loaded.pixel(x, y) == hair.key) << x << ", " << y;

        const std::vector<double> lightness = hair.lightness(tinted);
        EXPECT_GT(correlation(loadedLightness, lightness), 0.95);
        if (pick.colour == qRgb(0, 0, 0)) {
            EXPECT_LT(mean(lightness), loadedMean - 0.05);
        } else if (pick.colour == qRgb(255, 255, 255)) {
            EXPECT_GT(mean(lightness), loadedMean + 0.05);
        }
    }
}

TEST_P(ShippedHairstyle, ItsOwnMeanColourChangesItByAFewLevels)
{
    const Hair hair(GetParam().path);
    double sumL = 0, sumA = 0, sumB = 0;
    for (const QPoint &p : hair.hairPixels) {
        const OkLab lab = okLabFromRgb(hair.loaded.pixel(p));
        sumL += lab.L;
        sumA += lab.a;
        sumB += lab.b;
    }
    const auto n = double(hair.hairPixels.size());
    const QRgb own = rgbFromOkLab({sumL / n, sumA / n, sumB / n});

    const QImage tinted = naturalTinted(hair.loaded, own);
    std::vector<int> differences;
    differences.reserve(hair.hairPixels.size());
    for (const QPoint &p : hair.hairPixels) {
        const QRgb before = hair.loaded.pixel(p);
        const QRgb after = tinted.pixel(p);
        const int difference = std::max({std::abs(qRed(before) - qRed(after)), std::abs(qGreen(before) - qGreen(after)),
                                         std::abs(qBlue(before) - qBlue(after))});
        differences.push_back(difference);
    }
    // Hair ties and ribbons drawn in other colours take the hair's colour too: they are the
    // few pixels beyond the 95th percentile. Strands lit with a shine band shift in hue as well
    // as in lightness; the tint gives them the one hue, which costs a few more levels there.
    std::sort(differences.begin(), differences.end());
    EXPECT_LE(differences[differences.size() / 2], 3);
    EXPECT_LE(differences[differences.size() * 95 / 100], 10);
}

INSTANTIATE_TEST_SUITE_P(Data, ShippedHairstyle, testing::ValuesIn(shippedHairstyles()),
                         [](const testing::TestParamInfo<ShippedBitmap> &info) {
                             std::string name;
                             for (const char c : QFileInfo(info.param.path).completeBaseName().toStdString())
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(info.index);
                         });

} // namespace
