// The shipped catalogue and resources as the program reads them: the category folders with
// their thumbnail folders, hairstyle bitmaps whose surroundings are one key colour, and every
// icon and portrait listed in the resource file.

#include "tests/support/TestName.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QXmlStreamReader>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Every path in these tests is resolved against the source tree named by KADELO_SOURCE_DIR, so the
// variable must be set before the test program runs.
QDir sourceDir()
{
    return QDir(qEnvironmentVariable("KADELO_SOURCE_DIR"));
}

QDir dataDir()
{
    return QDir(sourceDir().filePath(QStringLiteral("data")));
}

// Each category folder must hold a subfolder of this name with the JPEG thumbnails; it sits inside
// the categories, so categories() does not list it.
const QString ThumbnailFolder = QStringLiteral("Náhled");

// Only directories, without "." and "..", sorted by name, so the categories and every list built
// from them come out in a stable order.
QStringList categories()
{
    return dataDir().entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// One parameter of the hairstyle suite: the category is used only for the test name, and the
// bitmap is the full path each test opens.
struct HairstyleCase
{
    QString category;
    QString bitmap; // path
};

// Google Test uses PrintTo to describe a parameter in failure output; without it the struct would
// be shown as a byte dump.
void PrintTo(const HairstyleCase &c, std::ostream *os)
{
    *os << c.bitmap.toStdString();
}

// Scans each category for "*.bmp" files without descending into subfolders. An empty or missing
// data folder yields no cases and so no hairstyle tests; the minimum of three categories in the
// catalogue test is what catches that.
std::vector<HairstyleCase> allHairstyles()
{
    std::vector<HairstyleCase> cases;
    for (const QString &category : categories()) {
        const QDir folder(dataDir().filePath(category));
        for (const QString &name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name))
            cases.push_back({category, folder.filePath(name)});
    }
    return cases;
}

// Reads the BMP file header and the start of the info header, where bytes 28 and 29 hold the
// little-endian bit count: 0x18 0x00 gives 24. An unopenable file, one shorter than 30 bytes or
// one without the "BM" signature gives -1, which fails any check against a real depth.
int bitsPerPixel(const QString &bmpPath)
{
    QFile file(bmpPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(30);
    if (header.size() < 30 || !header.startsWith("BM"))
        return -1;
    return static_cast<unsigned char>(header[28]) | (static_cast<unsigned char>(header[29]) << 8);
}

TEST(ShippedCatalogue, HasCzechCategoriesWithAThumbnailForEveryHairstyle)
{
    const QStringList names = categories();
    // The data path is printed on failure, so an unset or wrong KADELO_SOURCE_DIR shows at once.
    ASSERT_GE(names.size(), 3) << qPrintable(dataDir().path());
    for (const QString &category : names) {
        SCOPED_TRACE(category.toStdString());
        // A name typed with combining accents differs from its precomposed (NFC) form and fails
        // here.
        EXPECT_EQ(category, category.normalized(QString::NormalizationForm_C));
        const QDir folder(dataDir().filePath(category));
        const QDir thumbnails(folder.filePath(ThumbnailFolder));
        ASSERT_TRUE(thumbnails.exists());

        // Sets make the comparison below independent of listing order and report stems missing on
        // either side.
        std::set<QString> bitmapStems, thumbnailStems;
        for (const QString &name : folder.entryList({QStringLiteral("*.bmp")}, QDir::Files))
            bitmapStems.insert(QFileInfo(name).completeBaseName());
        for (const QString &name : thumbnails.entryList(QDir::Files)) {
            // Only ".jpg" thumbnails are listed by the program; a thumbnail's bitmap is its
            // name without the last four characters, plus ".bmp".
            EXPECT_TRUE(name.endsWith(QLatin1String(".jpg"))) << name.toStdString();
            EXPECT_EQ(name, name.normalized(QString::NormalizationForm_C));
            // Exactly one dot keeps each thumbnail name to a single suffix, so the stem is
            // unambiguous.
            EXPECT_EQ(name.count(QLatin1Char('.')), 1) << name.toStdString();
            // "Mikádo.jpg" loses its last four characters and becomes "Mikádo". A name that has
            // already failed the ".jpg" check is still chopped, so it usually fails the set
            // comparison as well.
            thumbnailStems.insert(name.chopped(4));
        }
        // Enough to choose from: long and short, straight, wavy and curly, with and without fringe.
        EXPECT_GE(bitmapStems.size(), 8u);
        // Equal sets mean every bitmap has a thumbnail and every thumbnail has a bitmap.
        EXPECT_EQ(bitmapStems, thumbnailStems);
    }
}

// A name changes under NFD decomposition only if it holds a composed character such as an accented
// letter; all-ASCII names leave the flag false.
TEST(ShippedCatalogue, CategoryNamesCarryCzechDiacritics)
{
    bool accented = false;
    // Once the flag is true, the short-circuit skips normalising the remaining names.
    for (const QString &category : categories())
        accented = accented || category != category.normalized(QString::NormalizationForm_D);
    EXPECT_TRUE(accented);
}

TEST(ShippedCatalogue, ThumbnailsAreJpegsLargeEnoughForTheirTiles)
{
    for (const QString &category : categories()) {
        const QDir thumbnails(dataDir().filePath(category + QLatin1Char('/') + ThumbnailFolder));
        for (const QString &name : thumbnails.entryList(QDir::Files)) {
            QImageReader reader(thumbnails.filePath(name));
            // The reader reports the format and size before decoding; read() then confirms that
            // the whole file actually decodes.
            EXPECT_EQ(reader.format(), "jpeg") << name.toStdString();
            const QSize size = reader.size();
            EXPECT_GE(size.width(), 120) << name.toStdString();
            EXPECT_GE(size.height(), 144) << name.toStdString();
            EXPECT_FALSE(reader.read().isNull()) << name.toStdString();
        }
    }
}

// A fixture without setup, which exists only so the hairstyle cases can be run as a parametrised
// suite.
class ShippedHairstyle : public testing::TestWithParam<HairstyleCase>
{};

TEST_P(ShippedHairstyle, IsA24BitBitmapOfTheLayerSize)
{
    // The depth is read from the file header because a loaded QImage does not show the depth
    // stored in the file.
    EXPECT_EQ(bitsPerPixel(GetParam().bitmap), 24);
    const QImage image(GetParam().bitmap, "BMP");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(229, 312));
}

// The bottom-left pixel is the transparent colour: it must surround the hair, leave the face
// free where the guide lines cross it, and never occur in the hair, not even as a blend with
// it at the outline (a fringe of near-key pixels would show round every hairstyle).
TEST_P(ShippedHairstyle, KeyColourSurroundsTheHairAndLeavesTheFaceFree)
{
    // Converting to RGB32 makes pixel() return opaque QRgb values for any stored format, so pixels
    // can be compared to the key colour by plain equality.
    const QImage image = QImage(GetParam().bitmap, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const QRgb key = image.pixel(0, image.height() - 1);
    EXPECT_EQ(image.pixel(0, 0), key) << "top-left corner";
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), key) << "bottom-right corner";

    // Eyes on row 160, mouth on row 218, nose on column 115.
    const QPoint face[] = {{115, 160}, {90, 160}, {140, 160}, {115, 190}, {115, 218}, {100, 230}, {130, 230}};
    // Each of the seven face points must be exactly the key colour.
    for (const QPoint &p : face)
        EXPECT_EQ(image.pixel(p), key) << "face at " << p.x() << "," << p.y();

    int hair = 0;
    int nearKey = 0;
    int noGreen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c == key)
                continue;
            ++hair;
            // Euclidean distance in RGB space: a key of (0, 0, 0) and a pixel of (60, 60, 60) are
            // sqrt(3 × 3600) ≈ 104 apart, which is below 120 and so counts as near the key.
            const double distance =
                std::hypot(std::hypot(qRed(c) - qRed(key), qGreen(c) - qGreen(key)), qBlue(c) - qBlue(key));
            nearKey += distance < 120 ? 1 : 0;
            // A tint adds to every channel; hair with green 0 would match the tinted magenta key.
            noGreen += qGreen(c) == 0 ? 1 : 0;
        }
    }
    // 229 × 312 = 71448 pixels, and 71448 / 12 = 5954, so at least 5955 pixels must differ from
    // the key.
    EXPECT_GT(hair, image.width() * image.height() / 12) << "too little hair";
    EXPECT_EQ(nearKey, 0) << "hair pixels close to the key colour";
    EXPECT_EQ(noGreen, 0) << "hair pixels without green";
}

// The hair reaches above the eyes on both sides of the face, as any hairstyle does.
TEST_P(ShippedHairstyle, FramesTheFaceOnTheGuideLines)
{
    const QImage image = QImage(GetParam().bitmap, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const QRgb key = image.pixel(0, image.height() - 1);
    // Scans the rectangle inclusively, since QRect's bottom is top + height - 1, and returns at
    // the first pixel that is not the key colour.
    auto hairIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != key)
                    return true;
        return false;
    };
    // x 105 to 124 and y 20 to 99: a band down the middle above the eye row.
    EXPECT_TRUE(hairIn(QRect(105, 20, 20, 80))) << "no hair over the middle of the head";
    // x 30 to 59 and y 90 to 149, with the right temple mirrored at x 170 to 199.
    EXPECT_TRUE(hairIn(QRect(30, 90, 30, 60))) << "no hair at the left temple";
    EXPECT_TRUE(hairIn(QRect(170, 90, 30, 60))) << "no hair at the right temple";
}

// Google Test names allow only ASCII letters, digits and underscores, while category and bitmap
// names carry diacritics, so the combined name goes through asciiTestName together with the
// parameter index.
std::string hairstyleName(const testing::TestParamInfo<HairstyleCase> &info)
{
    return asciiTestName(info.param.category + QLatin1Char('_') + QFileInfo(info.param.bitmap).completeBaseName(),
                         info.index);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedHairstyle, testing::ValuesIn(allHairstyles()), hairstyleName);

QStringList resourceFiles()
{
    QFile qrc(sourceDir().filePath(QStringLiteral("resources/kadelo.qrc")));
    if (!qrc.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    QXmlStreamReader xml(&qrc);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("file"))
            files << xml.readElementText();
    }
    return files;
}

// Checks both ways: every listed file exists, and every PNG or JPEG directly in icons or photos is
// listed. Subfolders are not scanned, because the listing is not recursive.
TEST(ShippedResources, ListEveryIconAndPortraitThatExists)
{
    const QStringList listed = resourceFiles();
    // An empty list means the resource file could not be read or has no entries.
    ASSERT_FALSE(listed.isEmpty());
    const QDir resources(sourceDir().filePath(QStringLiteral("resources")));
    for (const QString &file : listed)
        EXPECT_TRUE(QFileInfo::exists(resources.filePath(file))) << file.toStdString();
    for (const QString &folder : {QStringLiteral("icons"), QStringLiteral("photos")}) {
        const QDir dir(resources.filePath(folder));
        for (const QString &name : dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files))
            EXPECT_TRUE(listed.contains(folder + QLatin1Char('/') + name)) << "not listed: " << name.toStdString();
    }
}

// The size each icon is drawn at. The icons tested are the ones the resource file lists, so
// an icon added there without its size here fails.
int iconSize(const QString &name)
{
    // Keyed by the icon's base name. value() returns 0 for a name missing here, and the icon test
    // rejects that with its own message.
    static const QHash<QString, int> sizes{
        {QStringLiteral("blank-page"), 16},
        {QStringLiteral("open-folder"), 16},
        {QStringLiteral("zoom-in"), 16},
        {QStringLiteral("reset"), 16},
        {QStringLiteral("zoom-out"), 16},
        {QStringLiteral("guide-lines"), 16},
        {QStringLiteral("photos"), 16},
        {QStringLiteral("auto-fit"), 16},
        {QStringLiteral("floppy"), 16},
        {QStringLiteral("export"), 16},
        {QStringLiteral("delete"), 16},
        {QStringLiteral("printer"), 16},
        {QStringLiteral("printer-all"), 16},
        {QStringLiteral("mail"), 16},
        {QStringLiteral("colour-reset"), 16},
        {QStringLiteral("arrow-left"), 20},
        {QStringLiteral("arrow-right"), 20},
        {QStringLiteral("arrow-up"), 20},
        {QStringLiteral("arrow-down"), 20},
        {QStringLiteral("reset-large"), 20},
        {QStringLiteral("hide-hair"), 20},
        {QStringLiteral("arrow-orange-up"), 24},
        {QStringLiteral("arrow-orange-down"), 24},
        {QStringLiteral("export-dialog"), 24},
        {QStringLiteral("kadelo"), 48},
        {QStringLiteral("fit-hairstyle"), 20},
        {QStringLiteral("rotate-left"), 20},
        {QStringLiteral("rotate-right"), 20},
    };
    return sizes.value(name, 0);
}

// Each listed PNG under "icons/" gives one parameter, its base name without folders or suffix.
std::vector<std::string> listedIcons()
{
    std::vector<std::string> icons;
    for (const QString &file : resourceFiles())
        if (file.startsWith(QLatin1String("icons/")) && file.endsWith(QLatin1String(".png")))
            icons.push_back(QFileInfo(file).completeBaseName().toStdString());
    return icons;
}

class ShippedIcon : public testing::TestWithParam<std::string>
{};

TEST_P(ShippedIcon, HasItsSizeAndATransparentBackground)
{
    const QString name = QString::fromStdString(GetParam());
    const int size = iconSize(name);
    // Asserting here stops the test before it builds a path and compares against a size of 0.
    ASSERT_GT(size, 0) << "no size for the icon " << GetParam();
    const QString path = sourceDir().filePath(QStringLiteral("resources/icons/%1.png").arg(name));
    const QImage icon(path);
    ASSERT_FALSE(icon.isNull()) << path.toStdString();
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_TRUE(icon.hasAlphaChannel());
    // Drawn on nothing: at least one corner shows what lies under the button.
    const int last = size - 1;
    // Each comparison adds 0 or 1, so the sum counts the fully transparent corners, from 0 to 4.
    const int clearCorners = (qAlpha(icon.pixel(0, 0)) == 0) + (qAlpha(icon.pixel(last, 0)) == 0) +
                             (qAlpha(icon.pixel(0, last)) == 0) + (qAlpha(icon.pixel(last, last)) == 0);
    EXPECT_GE(clearCorners, 1);
}

TEST(ShippedIcons, TheResourceFileListsThem)
{
    // This guards against the icon suite quietly shrinking or vanishing when the resource file is
    // unreadable.
    EXPECT_GE(listedIcons().size(), 25u);
}

INSTANTIATE_TEST_SUITE_P(Icons, ShippedIcon, testing::ValuesIn(listedIcons()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             // Test names allow no '-', so "arrow-left" becomes "arrow_left".
                             std::string name = info.param;
                             for (char &c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

// A portrait file under resources/photos with the width and height it must have.
struct PortraitCase
{
    const char *file;
    int width;
    int height;
};

void PrintTo(const PortraitCase &c, std::ostream *os)
{
    *os << c.file << " " << c.width << "x" << c.height;
}

class ShippedPortrait : public testing::TestWithParam<PortraitCase>
{};

TEST_P(ShippedPortrait, IsAJpegOfItsSize)
{
    QImageReader reader(
        sourceDir().filePath(QStringLiteral("resources/photos/%1").arg(QLatin1String(GetParam().file))));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(GetParam().width, GetParam().height));
    EXPECT_FALSE(reader.read().isNull());
}

INSTANTIATE_TEST_SUITE_P(Photos, ShippedPortrait,
                         testing::Values(PortraitCase{"startup.jpg", 228, 314}, PortraitCase{"default.jpg", 230, 320}),
                         [](const testing::TestParamInfo<PortraitCase> &info) {
                             // The name runs up to the first dot, so "startup.jpg" becomes
                             // "startup".
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('.'));
                         });

TEST(ShippedResources, DesktopIconSizesAreDrawn)
{
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage icon(
            sourceDir().filePath(QStringLiteral("resources/icons/hicolor/%1x%1/apps/kadelo.png").arg(size)));
        // A file that cannot be read loads as a null image, whose 0 × 0 size fails the comparison.
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

} // namespace
