// The master beside a hairstyle's bitmap and the one rule that derives the key-colour bitmap and
// a thumbnail from a master alone (a salon's own cut-out).

#include "catalogue/HairstyleMaster.h"
#include "catalogue/HairstyleMasterCache.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cctype>

namespace {

using namespace HairstyleMaster;

// A master of the shipped size, transparent, with a block of hair of the given coverage.
QImage masterWith(QRect hairInBitmapPixels, QRgb colour, int alpha)
{
    QImage master(BitmapWidth * Scale, BitmapHeight * Scale, QImage::Format_ARGB32);
    master.fill(Qt::transparent);
    const QRect r(hairInBitmapPixels.topLeft() * Scale, hairInBitmapPixels.size() * Scale);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            master.setPixel(x, y, qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
    return master;
}

TEST(HairstyleMaster, MasterPathIsThePngOfTheSameStem)
{
    EXPECT_EQ(masterPath(QStringLiteral("/d/Pánské/Patka.bmp")), QStringLiteral("/d/Pánské/Patka.png"));
    EXPECT_EQ(masterPath(QStringLiteral("/d/Bob.2.BMP")), QStringLiteral("/d/Bob.2.png"));
    EXPECT_TRUE(masterPath(QStringLiteral("/d/Bob.jpg")).isEmpty());
}

TEST(HairstyleMaster, LoadsOnlyAMasterWithAlpha)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString withAlpha = dir.filePath(QStringLiteral("Vlny.bmp"));
    const QString opaque = dir.filePath(QStringLiteral("Ofina.bmp"));
    const QString broken = dir.filePath(QStringLiteral("Culík.bmp"));
    ASSERT_TRUE(masterWith(QRect(10, 10, 50, 50), qRgb(90, 60, 40), 255).save(masterPath(withAlpha)));
    QImage flat(40, 40, QImage::Format_RGB32);
    flat.fill(Qt::gray);
    ASSERT_TRUE(flat.save(masterPath(opaque)));
    QFile bad(masterPath(broken));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\x89PNG not really");
    bad.close();

    const QImage loaded = loadMaster(withAlpha);
    ASSERT_FALSE(loaded.isNull());
    EXPECT_TRUE(loaded.hasAlphaChannel());
    EXPECT_EQ(loaded.size(), QSize(BitmapWidth * Scale, BitmapHeight * Scale));
    EXPECT_TRUE(loadMaster(opaque).isNull()) << "a picture without alpha is no master";
    EXPECT_TRUE(loadMaster(broken).isNull());
    EXPECT_TRUE(loadMaster(dir.filePath(QStringLiteral("Chybí.bmp"))).isNull());
}

// Masters are read once while asked for; the least recently asked for goes when the cache is
// full, and a bitmap without a master is remembered as having none.
TEST(HairstyleMasterCache, ReadsEachMasterOnceAndDropsTheLeastRecentlyAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QImage master = masterWith(QRect(10, 10, 50, 50), qRgb(90, 60, 40), 255);
    QStringList bitmaps;
    for (int i = 0; i <= HairstyleMasterCache::Capacity; ++i) {
        bitmaps.append(dir.filePath(QStringLiteral("Účes %1.bmp").arg(i)));
        ASSERT_TRUE(master.save(masterPath(bitmaps.last())));
    }
    HairstyleMasterCache cache;
    QList<qint64> keys;
    for (const QString &bitmap : bitmaps.mid(0, HairstyleMasterCache::Capacity))
        keys.append(cache.master(bitmap).cacheKey());
    EXPECT_NE(keys.at(0), 0);
    EXPECT_NE(keys.at(0), keys.at(1));
    EXPECT_EQ(cache.master(bitmaps.at(0)).cacheKey(), keys.at(0)) << "asked for again: kept";
    cache.master(bitmaps.last()); // one too many: the second, asked for least recently, goes
    EXPECT_EQ(cache.master(bitmaps.at(0)).cacheKey(), keys.at(0));
    EXPECT_EQ(cache.master(bitmaps.at(2)).cacheKey(), keys.at(2));
    EXPECT_NE(cache.master(bitmaps.at(1)).cacheKey(), keys.at(1)) << "read again";

    EXPECT_TRUE(cache.master(dir.filePath(QStringLiteral("Bez předlohy.bmp"))).isNull());
    EXPECT_TRUE(cache.master(QString()).isNull());
}

struct CoverageCase
{
    const char *what;
    int alpha;
    bool hair;
};

class DerivedBitmap : public testing::TestWithParam<CoverageCase>
{};

TEST_P(DerivedBitmap, IsHairWhereCoverageReachesTheThreshold)
{
    const CoverageCase &c = GetParam();
    const QImage bitmap = keyedBitmap(masterWith(QRect(60, 40, 100, 120), qRgb(120, 80, 50), c.alpha));
    ASSERT_EQ(bitmap.size(), QSize(BitmapWidth, BitmapHeight));
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);
    const QRgb middle = bitmap.pixel(110, 100);
    if (c.hair) {
        // Its own colour, unblended with anything (partial coverage rounds by a step or two).
        EXPECT_NEAR(qRed(middle), 120, 2);
        EXPECT_NEAR(qGreen(middle), 80, 2);
        EXPECT_NEAR(qBlue(middle), 50, 2);
    } else {
        EXPECT_EQ(middle, KeyColour);
    }
    EXPECT_EQ(bitmap.pixel(0, BitmapHeight - 1), KeyColour);
    EXPECT_EQ(bitmap.pixel(5, 5), KeyColour);
}

INSTANTIATE_TEST_SUITE_P(Coverage, DerivedBitmap,
                         testing::Values(CoverageCase{"opaque", 255, true},
                                         CoverageCase{"at the threshold", AlphaThreshold, true},
                                         CoverageCase{"just under it", AlphaThreshold - 1, false},
                                         CoverageCase{"a faint shadow", 60, false}),
                         [](const testing::TestParamInfo<CoverageCase> &info) {
                             std::string name;
                             for (const char *p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(HairstyleMaster, DerivedHairNeverTakesTheKeyColour)
{
    // Magenta and black hair in the master: neither may come out as the key or with green 0.
    QImage master = masterWith(QRect(20, 20, 60, 60), qRgb(255, 0, 255), 255);
    const QImage black = masterWith(QRect(120, 20, 60, 60), qRgb(0, 0, 0), 255);
    {
        QPainter p(&master);
        p.drawImage(0, 0, black);
    }
    const QImage bitmap = keyedBitmap(master);
    for (const QPoint at : {QPoint(50, 50), QPoint(150, 50)}) {
        const QRgb c = bitmap.pixel(at);
        EXPECT_NE(c, KeyColour);
        EXPECT_GT(qGreen(c), 0);
    }
}

TEST(HairstyleMaster, DropsSpecksFillsHolesAndKeepsTheCornerKey)
{
    QImage master = masterWith(QRect(40, 40, 120, 120), qRgb(60, 40, 30), 255);
    {
        QPainter p(&master);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        // A hole of 3 x 3 bitmap pixels inside the hair, a speck of 2 x 2 apart from it, and
        // hair over the bottom-left corner.
        p.fillRect(QRect(QPoint(90, 90) * Scale, QSize(3, 3) * Scale), Qt::transparent);
        p.fillRect(QRect(QPoint(200, 20) * Scale, QSize(2, 2) * Scale), QColor(60, 40, 30));
        p.fillRect(QRect(QPoint(0, 300) * Scale, QSize(12, 12) * Scale), QColor(60, 40, 30));
    }
    const QImage bitmap = keyedBitmap(master);
    EXPECT_EQ(bitmap.pixel(91, 91), qRgb(60, 40, 30)) << "a small hole is filled from the hair round it";
    EXPECT_EQ(bitmap.pixel(200, 20), KeyColour) << "a speck is dropped";
    EXPECT_EQ(bitmap.pixel(0, BitmapHeight - 1), KeyColour) << "the program reads the key from this pixel";
    EXPECT_EQ(bitmap.pixel(5, 305), qRgb(60, 40, 30));
}

TEST(HairstyleMaster, ASalonsCutOutOfAnotherSizeGivesABitmapAndAThumbnail)
{
    // Drawn at 1.5 times the bitmap's size, not a whole multiple.
    QImage cutOut(344, 468, QImage::Format_ARGB32);
    cutOut.fill(Qt::transparent);
    {
        QPainter p(&cutOut);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(80, 50, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(60, 20, 224, 260));
    }
    const QImage bitmap = keyedBitmap(cutOut);
    ASSERT_EQ(bitmap.size(), QSize(BitmapWidth, BitmapHeight));
    EXPECT_NE(bitmap.pixel(114, 100), KeyColour);
    EXPECT_EQ(bitmap.pixel(114, 290), KeyColour);

    const QImage thumb = thumbnail(cutOut);
    ASSERT_EQ(thumb.size(), QSize(ThumbnailWidth, ThumbnailHeight));
    EXPECT_EQ(thumb.pixel(75, 170), qRgb(255, 255, 255));
    EXPECT_LT(qRed(thumb.pixel(75, 50)), 140);

    EXPECT_TRUE(keyedBitmap(QImage()).isNull());
    EXPECT_TRUE(thumbnail(QImage()).isNull());
}

} // namespace
