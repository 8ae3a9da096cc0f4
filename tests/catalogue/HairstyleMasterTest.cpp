// The master beside a hairstyle's bitmap and the one rule that derives the key-colour bitmap and
// a thumbnail from a master alone (a salon's own cut-out).

#include "catalogue/HairstyleMaster.h"
#include "catalogue/HairstyleMasterCache.h"

#include "platform/PictureLoader.h"
#include "tests/support/ErrorText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QBuffer>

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

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A salon's cut-out: an oval of hair, smaller than the bitmap and not in its proportions.
QImage smallCutOut()
{
    QImage cutOut(120, 150, QImage::Format_ARGB32);
    cutOut.fill(Qt::transparent);
    QPainter p(&cutOut);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 45, 30));
    p.drawEllipse(QRectF(15, 5, 90, 110));
    return cutOut;
}

struct CutOutFailure
{
    const char *what;
    QByteArray content; // empty with `missing`: no file at all
    bool missing;
    const char *message; // the start of the message
};

void PrintTo(const CutOutFailure &row, std::ostream *out)
{
    *out << row.what;
}

class CutOutRefused : public testing::TestWithParam<CutOutFailure>
{};

// Every way a cut-out cannot be used is refused with words, for the strip and for loading alike.
TEST_P(CutOutRefused, WithTheLoadersWordsAndNothingDerived)
{
    const CutOutFailure &row = GetParam();
    TempFolder temp;
    const QString png = temp.file(QStringLiteral("Moje.png"));
    if (!row.missing)
        temp.writeFile(QStringLiteral("Moje.png"), row.content);
    QString message = QString::fromUtf8(row.message);
    if (message.contains(QLatin1String("%1")))
        message = message.arg(png);

    EXPECT_TRUE(errorOf([&] { readCutOut(png); }).startsWith(message)) << messageOf([&] { readCutOut(png); });
    EXPECT_TRUE(errorOf([&] { cutOutThumbnail(png); }).startsWith(message));
    const QString bitmap = temp.file(QStringLiteral("Moje.bmp"));
    const QString loadError = errorOf([&] { loadHairstyle(bitmap); });
    EXPECT_TRUE(loadError.startsWith(row.missing ? QStringLiteral("Cannot open file \"%1\"").arg(bitmap) : message))
        << loadError.toStdString();
    EXPECT_TRUE(loadMaster(bitmap).isNull());
}

// A cut-out whose header claims 50000 x 50000 pixels (its CRC made good), with a few bytes after.
QByteArray hugeHeaderPng()
{
    QByteArray png = pngOf(smallCutOut());
    const auto put32 = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    };
    put32(16, 50000); // IHDR data starts at 16: width, then height
    put32(20, 50000);
    quint32 crc = 0xffffffffu;
    for (int i = 12; i < 12 + 4 + 13; ++i) { // chunk type and data
        crc ^= quint8(png[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put32(29, ~crc);
    return png;
}

QByteArray opaquePng()
{
    QImage flat(40, 40, QImage::Format_RGB32);
    flat.fill(Qt::gray);
    return pngOf(flat);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CutOutRefused,
    testing::Values(CutOutFailure{"missing", {}, true, "Cannot open file \"%1\""},
                    CutOutFailure{"empty", {}, false, "Soubor \"%1\" je prázdný."},
                    CutOutFailure{"not a PNG", "GIF89a and nothing else", false, "Improper image header"},
                    CutOutFailure{"cut short", pngOf(smallCutOut()).left(300), false, "Corrupt image"},
                    CutOutFailure{"too many pixels", hugeHeaderPng(), false, "Obrázek je příliš velký: 50000 x 50000"},
                    CutOutFailure{"opaque", opaquePng(), false, "Obrázek „Moje.png“ nemá průhledné okolí"}),
    [](const testing::TestParamInfo<CutOutFailure> &info) {
        std::string name;
        for (const char *p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A cut-out alone is the hairstyle: the same picture, format and all, that its bitmap written
// as a file would load to, so the fitting area and the snapshot cannot tell them apart.
TEST(HairstyleMaster, ACutOutAloneLoadsAsItsDerivedBitmapFile)
{
    TempFolder temp;
    temp.writeFile(QStringLiteral("alone/Moje.PNG"), pngOf(smallCutOut()));
    const QImage derived = keyedBitmap(smallCutOut());
    temp.makeFolder(QStringLiteral("saved"));
    ASSERT_TRUE(derived.save(temp.file(QStringLiteral("saved/Moje.bmp")), "BMP"));

    const QImage fromCutOut = loadHairstyle(temp.file(QStringLiteral("alone/Moje.bmp")));
    const QImage fromFile = PictureLoader::loadFile(temp.file(QStringLiteral("saved/Moje.bmp")));
    EXPECT_EQ(fromCutOut.format(), fromFile.format());
    EXPECT_EQ(fromCutOut, fromFile);
    EXPECT_EQ(fromCutOut.pixel(0, BitmapHeight - 1), KeyColour);
    EXPECT_NE(fromCutOut.pixel(BitmapWidth / 2, BitmapHeight / 3), KeyColour);

    // The large look's master is the cut-out itself, found although its suffix is upper case.
    const QImage master = loadMaster(temp.file(QStringLiteral("alone/Moje.bmp")));
    ASSERT_EQ(master.size(), QSize(120, 150));
    EXPECT_EQ(master.convertToFormat(QImage::Format_ARGB32), smallCutOut());

    const QImage thumb = cutOutThumbnail(temp.file(QStringLiteral("alone/Moje.PNG")));
    EXPECT_EQ(thumb, thumbnail(smallCutOut().convertToFormat(QImage::Format_ARGB32_Premultiplied)));
}

TEST(HairstyleMaster, ABitmapBesideACutOutIsLoadedAsItStands)
{
    TempFolder temp;
    QImage bitmap(BitmapWidth, BitmapHeight, QImage::Format_RGB888);
    bitmap.fill(qRgb(200, 10, 10));
    temp.writeFile(QStringLiteral("Moje.png"), pngOf(smallCutOut()));
    ASSERT_TRUE(bitmap.save(temp.file(QStringLiteral("moje.BMP")), "BMP"));

    EXPECT_EQ(loadHairstyle(temp.file(QStringLiteral("Moje.bmp"))), bitmap);
    // A damaged bitmap is the bitmap's error, never silently the cut-out.
    temp.writeFile(QStringLiteral("moje.BMP"), "BM but not really a bitmap");
    EXPECT_EQ(errorOf([&] { loadHairstyle(temp.file(QStringLiteral("Moje.bmp"))); }),
              QStringLiteral("Bitmap image is not valid"));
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
