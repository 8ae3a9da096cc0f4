// Adding a hairstyle from its master: what is written where, how it loads through the catalogue's
// own path, and that a refusal or a failed write leaves the catalogue as it was.
#include "catalogue/HairstyleAddition.h"

#include "catalogue/CatalogueNaming.h"
#include "catalogue/FolderListing.h"
#include "catalogue/HairstyleMaster.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/support/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <gtest/gtest.h>

#include <ostream>

#include <unistd.h>

namespace {

// A soft-edged cap of hair with a face opening, 458 x 624 (twice the bitmap).
QImage master()
{
    // Premultiplied ARGB starting fully transparent; everything outside the painted hair stays at
    // alpha 0.
    QImage image(458, 624, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A gradient rather than one flat colour; every stop has a non-zero green.
    QRadialGradient shade(QPointF(229, 200), 200);
    shade.setColorAt(0, QColor(90, 60, 30));
    shade.setColorAt(1, QColor(40, 25, 10));
    p.setBrush(shade);
    p.drawEllipse(QRectF(40, 20, 380, 460));
    // Clear mode sets the pixels under this ellipse to full transparency, cutting the face opening
    // out of the hair rather than painting over it.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(120, 180, 220, 360));
    return image;
}

// Every file and folder below `root` with its bytes.
QMap<QString, QByteArray> tree(const QString &root)
{
    // Hidden and system entries are included, so a stray hidden file left by a refusal still
    // changes the map; folders map to a marker so an added or removed empty folder also shows.
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path, it.fileInfo().isDir() ? QByteArray("<folder>") : readAll(path));
    }
    return out;
}

// A small catalogue in a fresh temp folder: data/Dámské with one bitmap and its thumbnail, plus a
// file outside data that tree() would show changed if a write escaped the catalogue.
struct Catalogue
{
    TempFolder temp;
    // Members initialise in declaration order, so temp exists before makeFolder is called on it.
    QString data = temp.makeFolder(QStringLiteral("data"));
    Catalogue()
    {
        temp.writeFile(QStringLiteral("data/Dámské/Mikádo.bmp"), "old bitmap");
        temp.writeFile(QStringLiteral("data/Dámské/Náhled/Mikádo.jpg"), "old thumbnail");
        temp.writeFile(QStringLiteral("outside.txt"), "beside the catalogue");
    }
};

TEST(HairstyleAddition, WritesBitmapMasterAndThumbnailThatLoadThroughTheCatalogue)
{
    Catalogue c;
    // The save is given the data folder; the reads below start from the root folder and go through
    // CatalogueNaming, as the catalogue does.
    HairstyleAddition::save(c.data, QStringLiteral("Dámské"), QStringLiteral("Z fotky"), master());

    FolderListing listing;
    listing.list(CatalogueNaming::thumbnailFolder(c.temp.path(), QStringLiteral("Dámské")));
    EXPECT_TRUE(listing.thumbnails().contains(QStringLiteral("Z fotky.jpg")));
    const QString path = CatalogueNaming::findHairstyleBitmap(
        CatalogueNaming::hairstylePath(c.temp.path(), QStringLiteral("Dámské"), QStringLiteral("Z fotky.jpg")));
    const QImage bitmap = PictureLoader::loadFile(path).convertToFormat(QImage::Format_RGB32);
    // 229 x 312 is half of the 458 x 624 master.
    ASSERT_EQ(bitmap.size(), QSize(229, 312));
    // Pixel (0, 311) is the bitmap's bottom-left corner.
    EXPECT_EQ(bitmap.pixel(0, 311), HairstyleMaster::KeyColour);
    EXPECT_EQ(bitmap.pixel(115, 190), HairstyleMaster::KeyColour) << "the face opening";
    EXPECT_NE(bitmap.pixel(115, 40), HairstyleMaster::KeyColour) << "hair on the crown";
    // The written bitmap must equal what keyedBitmap derives from the same master, so save changes
    // nothing of its own.
    EXPECT_EQ(bitmap, HairstyleMaster::keyedBitmap(master()).convertToFormat(QImage::Format_RGB32));
    // The key rule: nothing in the hair is the key or near it.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb p = bitmap.pixel(x, y);
            if (p != HairstyleMaster::KeyColour) {
                // ASSERT stops at the first bad pixel instead of reporting every one.
                ASSERT_GT(qGreen(p), 0) << x << "," << y;
            }
        }
    // loadMaster is handed the bitmap's path and is expected to find the full-size master beside
    // it.
    const QImage loadedMaster = HairstyleMaster::loadMaster(path);
    ASSERT_FALSE(loadedMaster.isNull());
    EXPECT_EQ(loadedMaster.size(), QSize(458, 624));
    EXPECT_EQ(QImage(c.temp.file(QStringLiteral("data/Dámské/Náhled/Z fotky.jpg"))).size(),
              QSize(HairstyleMaster::ThumbnailWidth, HairstyleMaster::ThumbnailHeight));
    // The other hairstyle in the category is left untouched.
    EXPECT_EQ(readAll(c.temp.file(QStringLiteral("data/Dámské/Mikádo.bmp"))), "old bitmap");
}

// A category that did not exist gets its folder, its Náhled folder, the bitmap and the thumbnail.
TEST(HairstyleAddition, MakesANewCategoryWithItsThumbnailFolder)
{
    Catalogue c;
    HairstyleAddition::save(c.data, QStringLiteral("Salon"), QStringLiteral("Vlny"), master());
    FolderListing listing;
    listing.list(c.data);
    EXPECT_TRUE(listing.subFolders().contains(QStringLiteral("Salon")));
    EXPECT_TRUE(QFile::exists(c.temp.file(QStringLiteral("data/Salon/Náhled/Vlny.jpg"))));
    EXPECT_TRUE(QFile::exists(c.temp.file(QStringLiteral("data/Salon/Vlny.bmp"))));
}

TEST(HairstyleAddition, TellsANameThatExistsInAnyLetterCaseAndReplacesItUnderItsOwnSpelling)
{
    Catalogue c;
    // Lower-case "mikádo" matches the existing Mikádo.bmp; an unknown category has no hairstyles
    // at all.
    EXPECT_TRUE(HairstyleAddition::exists(c.data, QStringLiteral("Dámské"), QStringLiteral("mikádo")));
    EXPECT_FALSE(HairstyleAddition::exists(c.data, QStringLiteral("Dámské"), QStringLiteral("Vlny")));
    EXPECT_FALSE(HairstyleAddition::exists(c.data, QStringLiteral("Nová"), QStringLiteral("Mikádo")));
    // Saving under the lower-case spelling overwrites Mikádo.bmp and makes no second file spelt
    // mikádo.bmp.
    HairstyleAddition::save(c.data, QStringLiteral("Dámské"), QStringLiteral("mikádo"), master());
    EXPECT_EQ(QImage(c.temp.file(QStringLiteral("data/Dámské/Mikádo.bmp"))).size(), QSize(229, 312));
    EXPECT_FALSE(QFile::exists(c.temp.file(QStringLiteral("data/Dámské/mikádo.bmp"))));
}

// A category and name pair that save must refuse.
struct Refusal
{
    const char *description;
    const char *category;
    const char *name;
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.description;
}

class HairstyleAdditionRefusal : public testing::TestWithParam<Refusal>
{};

// The snapshot is taken after Catalogue has written its files; save must throw PlatformError and
// leave every byte and folder as it was.
TEST_P(HairstyleAdditionRefusal, LeavesEverythingByteForByte)
{
    Catalogue c;
    const auto before = tree(c.temp.path());
    EXPECT_THROW(HairstyleAddition::save(c.data, QString::fromUtf8(GetParam().category),
                                         QString::fromUtf8(GetParam().name), master()),
                 PlatformError);
    EXPECT_EQ(tree(c.temp.path()), before);
}

// Names are Case0, Case1 and so on from the row index, since the descriptions hold spaces that
// gtest names cannot.
INSTANTIATE_TEST_SUITE_P(Names, HairstyleAdditionRefusal,
                         testing::Values(Refusal{"empty name", "Dámské", ""}, Refusal{"spaces only", "Dámské", "   "},
                                         Refusal{"a path up", "Dámské", "../../outside"},
                                         Refusal{"a sub-folder", "Dámské", "a/b"},
                                         Refusal{"a hidden name", "Dámské", ".skrytý"},
                                         Refusal{"a category up", "..", "Vlny"},
                                         Refusal{"an absolute category", "/tmp", "Vlny"},
                                         Refusal{"a control character", "Dámské", "Vl\nny"}),
                         [](const auto &info) { return std::string("Case") + std::to_string(info.index); });

// The thumbnail, written last, cannot be: the master and bitmap written before are undone, the
// replaced ones get their old bytes back and a category made for the save is gone.
TEST(HairstyleAddition, AFailedWriteUndoesTheFilesBeforeIt)
{
    Catalogue c;
    // A folder standing where the thumbnail file goes makes the last write fail after the bitmap
    // and master are written.
    c.temp.makeFolder(QStringLiteral("data/Dámské/Náhled/Vlny.jpg"));
    // An existing Vlny.bmp that must get its old bytes back after the undo.
    c.temp.writeFile(QStringLiteral("data/Dámské/Vlny.bmp"), "old");
    const auto before = tree(c.temp.path());
    try {
        HairstyleAddition::save(c.data, QStringLiteral("Dámské"), QStringLiteral("Vlny"), master());
        FAIL() << "saved over a folder";
    } catch (const PlatformError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Do složky katalogu"))) << error.message().toStdString();
    }
    EXPECT_EQ(tree(c.temp.path()), before);
}

TEST(HairstyleAddition, AFolderThatCannotBeWrittenSaysSoAndStaysAsItWas)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions bind nobody as root";
    Catalogue c;
    // Owner read and execute without write: the folder can be listed and entered, but no file can
    // be made in it.
    QFile::setPermissions(c.temp.file(QStringLiteral("data/Dámské")), QFile::ReadOwner | QFile::ExeOwner);
    const auto before = tree(c.temp.path());
    try {
        HairstyleAddition::save(c.data, QStringLiteral("Dámské"), QStringLiteral("Vlny"), master());
        FAIL() << "saved into a read-only folder";
    } catch (const PlatformError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("nelze zapisovat"))) << error.message().toStdString();
    }
    EXPECT_EQ(tree(c.temp.path()), before);
    // Owner write is given back at the end.
    QFile::setPermissions(c.temp.file(QStringLiteral("data/Dámské")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The suggestion is the photo's file name without its last suffix; a leading dot is dropped and a
// backslash becomes a space, so "a\b.jpg" gives "a b".
TEST(HairstyleAddition, SuggestsANameFromThePhotosFileName)
{
    EXPECT_EQ(HairstyleAddition::suggestedName(QStringLiteral("/fotky/Krátký střih.jpg")),
              QStringLiteral("Krátký střih"));
    EXPECT_EQ(HairstyleAddition::suggestedName(QStringLiteral("/fotky/.skryté.vlny.png")),
              QStringLiteral("skryté.vlny"));
    EXPECT_EQ(HairstyleAddition::suggestedName(QStringLiteral("a\\b.jpg")), QStringLiteral("a b"));
}

} // namespace
