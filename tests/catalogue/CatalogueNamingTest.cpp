/*
 * Tests how CatalogueNaming turns thumbnail file names into tile captions and hairstyle bitmap
 * names, joins catalogue paths, and finds a hairstyle bitmap on disk. A parameterised suite runs
 * each NamingRow through tileCaption and hairstyleFileName. Plain tests cover the folder paths,
 * cut-out names, and a lookup against files written to a TempFolder.
 */
#include "catalogue/CatalogueNaming.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct NamingRow
{
    // Names both the generated test instance and the printed parameter, so it must stay a valid
    // test-name identifier without spaces.
    const char *description;
    const char *thumbnail;
    const char *caption;
    const char *bitmap;
};

void PrintTo(const NamingRow &row, std::ostream *out)
{
    *out << row.description;
}

class NamingRules : public testing::TestWithParam<NamingRow>
{};

TEST_P(NamingRules, CaptionAndBitmapShareTheStem)
{
    const NamingRow &row = GetParam();
    EXPECT_EQ(CatalogueNaming::tileCaption(QString::fromUtf8(row.thumbnail)), QString::fromUtf8(row.caption));
    EXPECT_EQ(CatalogueNaming::hairstyleFileName(QString::fromUtf8(row.thumbnail)), QString::fromUtf8(row.bitmap));
}

// Each row expects the caption to be the name without its last extension, and the bitmap to be
// that caption plus ".bmp" whatever the case: "Bob.2.jpg" gives "Bob.2" and "Bob.2.bmp".
INSTANTIATE_TEST_SUITE_P(Thumbnails, NamingRules,
                         testing::Values(NamingRow{"Plain", "Mikado.jpg", "Mikado", "Mikado.bmp"},
                                         NamingRow{"UpperCase", "MIKADO.JPG", "MIKADO", "MIKADO.bmp"},
                                         NamingRow{"TwoDots", "Bob.2.jpg", "Bob.2", "Bob.2.bmp"},
                                         NamingRow{"Accented", "Účes.jpg", "Účes", "Účes.bmp"},
                                         NamingRow{"OneLetter", "x.jpg", "x", "x.bmp"}),
                         [](const testing::TestParamInfo<NamingRow> &info) { return info.param.description; });

TEST(CataloguePaths, AreJoinedAsTextsWithPrecomposedThumbnailFolder)
{
    // The expected text spells á and é as single precomposed code points, so a decomposed category
    // name would not compare equal.
    EXPECT_EQ(CatalogueNaming::thumbnailFolder(QStringLiteral("/salon"), QStringLiteral("Dámské")),
              QStringLiteral(u"/salon/data/D\u00e1msk\u00e9/N\u00e1hled"));
    // No category selected: the empty name leaves a doubled separator.
    EXPECT_EQ(CatalogueNaming::thumbnailFolder(QStringLiteral("/salon"), QString()),
              QStringLiteral(u"/salon/data//N\u00e1hled"));
    EXPECT_EQ(
        CatalogueNaming::hairstylePath(QStringLiteral("/salon"), QStringLiteral("Panske"), QStringLiteral("Bob.2.jpg")),
        QStringLiteral("/salon/data/Panske/Bob.2.bmp"));
}

TEST(CataloguePaths, ACutOutsTilePictureIsTheCutOutAboveTheThumbnailFolder)
{
    const QString nahled = QStringLiteral("/salon/data/Dámské/Náhled");
    EXPECT_EQ(CatalogueNaming::thumbnailSource(nahled, QStringLiteral("Bob.jpg")), nahled + QStringLiteral("/Bob.jpg"));
    // A PNG thumbnail counts as a cut-out and is looked up one folder above Náhled, while a JPG
    // stays inside it.
    EXPECT_EQ(CatalogueNaming::thumbnailSource(nahled, QStringLiteral("Moje.PNG")),
              QStringLiteral("/salon/data/Dámské/Moje.PNG"));
    EXPECT_TRUE(CatalogueNaming::isCutOutName(QStringLiteral("Moje.Png")));
    // Only the last extension decides, so a name ending in .jpg is no cut-out even with .png
    // inside it.
    EXPECT_FALSE(CatalogueNaming::isCutOutName(QStringLiteral("Moje.png.jpg")));
    EXPECT_EQ(CatalogueNaming::hairstyleFileName(QStringLiteral("Moje.png")), QStringLiteral("Moje.bmp"));
}

TEST(HairstyleLookup, PrefersExactNameThenMatchesIgnoringCase)
{
    TempFolder temp;
    const QString exact = temp.writeFile(QStringLiteral("cat/Mikado.bmp"), "x");
    temp.writeFile(QStringLiteral("cat/MIKADO.BMP"), "x");
    const QString other = temp.writeFile(QStringLiteral("cat/bob.BMP"), "x");

    // The exact name wins even though MIKADO.BMP also exists in the folder.
    EXPECT_EQ(CatalogueNaming::findHairstyleBitmap(exact), exact);
    // With no exact match, the lookup falls back to a name differing only in case: Bob.bmp finds
    // bob.BMP.
    EXPECT_EQ(CatalogueNaming::findHairstyleBitmap(temp.file(QStringLiteral("cat/Bob.bmp"))), other);
    const QString missing = temp.file(QStringLiteral("cat/Mullet.bmp"));
    // With no match, or no folder at all, the asked path comes back unchanged.
    EXPECT_EQ(CatalogueNaming::findHairstyleBitmap(missing), missing);
    const QString noFolder = temp.file(QStringLiteral("none/Bob.bmp"));
    EXPECT_EQ(CatalogueNaming::findHairstyleBitmap(noFolder), noFolder);
}

} // namespace
