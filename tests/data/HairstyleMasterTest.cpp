// The shipped hairstyles' masters: each bitmap is derived from its master by the catalogue's own
// rule, and no two hairstyles share a shape.

#include "catalogue/HairstyleMaster.h"
#include "tests/support/TestName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <ostream>
#include <vector>

namespace {

QDir dataDir()
{
    return QDir(QDir(qEnvironmentVariable("KADELO_SOURCE_DIR")).filePath(QStringLiteral("data")));
}

std::vector<QString> allBitmaps()
{
    std::vector<QString> paths;
    for (const QString &category : dataDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(dataDir().filePath(category));
        for (const QString &name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
            paths.push_back(folder.filePath(name));
    }
    return paths;
}

class ShippedMaster : public testing::TestWithParam<QString>
{};

TEST_P(ShippedMaster, HasAlphaAndDerivesItsBitmapExactly)
{
    const QString bitmapPath = GetParam();
    QImageReader reader(HairstyleMaster::masterPath(bitmapPath), "PNG");
    ASSERT_TRUE(reader.canRead()) << "no master beside " << bitmapPath.toStdString();
    EXPECT_GE(reader.size().width(), HairstyleMaster::BitmapWidth * HairstyleMaster::Scale);
    EXPECT_GE(reader.size().height(), HairstyleMaster::BitmapHeight * HairstyleMaster::Scale);
    const QImage master = HairstyleMaster::loadMaster(bitmapPath);
    ASSERT_FALSE(master.isNull()) << "the master has no alpha channel";

    // Partial alpha is what the master adds: soft edges, fine hairs, the shadow on the skin.
    const QImage argb = master.convertToFormat(QImage::Format_ARGB32);
    int partial = 0, transparent = 0;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(argb.pixel(x, y));
            partial += a > 0 && a < 255;
            transparent += a == 0;
        }
    EXPECT_GT(partial, 2000);
    EXPECT_GT(transparent, argb.width() * argb.height() / 4);

    const QImage shipped = QImage(bitmapPath, "BMP").convertToFormat(QImage::Format_RGB888);
    const QImage derived = HairstyleMaster::keyedBitmap(master);
    ASSERT_EQ(shipped.size(), derived.size());
    int differing = 0;
    for (int y = 0; y < shipped.height(); ++y)
        for (int x = 0; x < shipped.width(); ++x)
            differing += shipped.pixel(x, y) != derived.pixel(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the bitmap that its master does not give";

    // The key only where the master is transparent or nearly so over the whole pixel.
    const int k = master.width() / HairstyleMaster::BitmapWidth;
    int keyOverHair = 0;
    for (int y = 0; y < shipped.height(); ++y)
        for (int x = 0; x < shipped.width(); ++x) {
            if (shipped.pixel(x, y) != HairstyleMaster::KeyColour)
                continue;
            int sum = 0;
            for (int dy = 0; dy < k; ++dy)
                for (int dx = 0; dx < k; ++dx)
                    sum += qAlpha(argb.pixel(x * k + dx, y * k + dy));
            keyOverHair += sum / (k * k) >= HairstyleMaster::AlphaThreshold;
        }
    // Specks of a few pixels are keyed out on purpose.
    EXPECT_LT(keyOverHair, 30);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedMaster, testing::ValuesIn(allBitmaps()),
                         [](const testing::TestParamInfo<QString> &info) {
                             return asciiTestName(QFileInfo(info.param).dir().dirName() + QLatin1Char('_') +
                                                      QFileInfo(info.param).completeBaseName(),
                                                  info.index);
                         });

// Names promise different cuts: two hairstyles whose hair covers nearly the same pixels are one
// shape under two names.
TEST(ShippedCatalogue, NoTwoHairstylesShareAShape)
{
    struct Mask
    {
        QString name;
        std::vector<bool> hair;
    };
    std::vector<Mask> masks;
    for (const QString &path : allBitmaps()) {
        const QImage bitmap = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(bitmap.isNull()) << path.toStdString();
        const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
        Mask m{QFileInfo(path).dir().dirName() + QStringLiteral(" / ") + QFileInfo(path).completeBaseName(), {}};
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                m.hair.push_back(bitmap.pixel(x, y) != key);
        masks.push_back(std::move(m));
    }
    ASSERT_GE(masks.size(), 2u);
    constexpr double MostOverlap = 0.85;
    for (std::size_t i = 0; i < masks.size(); ++i)
        for (std::size_t j = i + 1; j < masks.size(); ++j) {
            std::size_t both = 0, either = 0;
            for (std::size_t p = 0; p < masks[i].hair.size(); ++p) {
                both += masks[i].hair[p] && masks[j].hair[p];
                either += masks[i].hair[p] || masks[j].hair[p];
            }
            const double overlap = either ? static_cast<double>(both) / either : 1.0;
            EXPECT_LE(overlap, MostOverlap) << masks[i].name.toStdString() << " and " << masks[j].name.toStdString();
            if (qEnvironmentVariableIsSet("KADELO_PRINT_OVERLAP"))
                std::printf("%.3f %s | %s\n", overlap, qPrintable(masks[i].name), qPrintable(masks[j].name));
        }
}

} // namespace
