/*
 * Exercises FolderListing and discoverCategories against real folders built in a TempFolder. Each
 * test makes a small tree, calls list() or discoverCategories(), and then checks listedFolder(),
 * entries(), subFolders(), thumbnails() and the process working folder, which the tests expect a
 * successful list() to move into the listed folder. The refusal tests check that a failed list()
 * keeps the earlier results and the working folder unchanged. FolderListingRefusal passes a probe
 * function to the constructor in place of real permissions, so the access-denied paths run even as
 * root. A table of trees drives the discovery test.
 */
#include "catalogue/FolderListing.h"
#include "catalogue/CategoryDiscovery.h"
#include "platform/PlatformError.h"
#include "tests/support/ErrorText.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Builds the entries a listing is expected to show before its sub-folders: the root "/" and then
// each path component, so "/tmp/x/data" gives "/", "tmp", "x", "data"; SkipEmptyParts drops the
// empty piece before the first slash and after a trailing one.
QStringList pathPieces(const QString &folder)
{
    return QStringList{QStringLiteral("/")} + folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// A case-sensitive sort would put "Data", "Detske" and "Panske" before "damske"; the expected
// order puts "damske" first. The hidden folder and the plain file must not appear at all.
TEST(FolderListing, ListsPathThenVisibleSubFoldersSortedIgnoringCase)
{
    TempFolder temp;
    for (const char *name : {"Panske", "damske", "Detske", ".hidden", "Data", "Náhled"})
        temp.makeFolder(QStringLiteral("data/") + QString::fromUtf8(name));
    temp.writeFile(QStringLiteral("data/readme.txt"), "not a folder");
    // canonicalPath resolves any link in the temporary folder's path, so the expected value
    // matches the resolved form that listedFolder() and QDir::currentPath() are compared against.
    const QString data = QDir(temp.path()).canonicalPath() + QStringLiteral("/data");

    FolderListing listing;
    // The trailing slash checks that the folder is reported without it.
    listing.list(data + QLatin1Char('/'));

    EXPECT_EQ(listing.listedFolder(), data);
    EXPECT_EQ(QDir::currentPath(), data);
    const QStringList subFolders{QStringLiteral("damske"), QStringLiteral("Data"), QStringLiteral("Detske"),
                                 QStringLiteral("Náhled"), QStringLiteral("Panske")};
    EXPECT_EQ(listing.subFolders(), subFolders);
    // entries() is expected to hold the path pieces first and the sorted sub-folders after them.
    EXPECT_EQ(listing.entries(), pathPieces(data) + subFolders);
}

// Only files whose suffix is .jpg in any letter case count; .jpeg, .png, a double suffix such as
// .jpg.txt and a hidden file do not, and a folder named f.jpg is listed as a sub-folder instead.
TEST(FolderListing, ThumbnailsAreJpgFilesInAnyCaseWithoutHiddenOnes)
{
    TempFolder temp;
    for (const char *name : {"b.JPG", "A.jpg", "c.Jpg", "d.png", ".e.jpg", "g.jpeg", "h.jpg.txt", "Účes.jpg"})
        temp.writeFile(QStringLiteral("thumbs/") + QString::fromUtf8(name), "x");
    temp.makeFolder(QStringLiteral("thumbs/f.jpg"));

    FolderListing listing;
    listing.list(temp.file(QStringLiteral("thumbs")));

    EXPECT_EQ(listing.thumbnails(), (QStringList{QStringLiteral("A.jpg"), QStringLiteral("b.JPG"),
                                                 QStringLiteral("c.Jpg"), QStringLiteral("Účes.jpg")}));
    EXPECT_EQ(listing.subFolders(), QStringList{QStringLiteral("f.jpg")});
}

// A folder named Náhled also lists the PNG cut-outs of the category above it that have neither a
// bitmap (matched ignoring case, as b.BMP matches B.png) nor a JPEG thumbnail of the same stem
// (c.JPG rules out C.png). Moje.png and Účes.PNG are the only ones left.
TEST(FolderListing, ThumbnailFolderListsTheCategorysLoneCutOuts)
{
    TempFolder temp;
    const QString nahled = QStringLiteral("Cat/Náhled/");
    for (const char *name : {"A.jpg", "c.JPG", "E.jpg"})
        temp.writeFile(nahled + QString::fromUtf8(name), "x");
    // A master beside its bitmap, one whose bitmap differs in letter case, one with a thumbnail
    // of its own, and the cut-outs alone (any case of the suffix); hidden ones and folders not.
    for (const char *name :
         {"A.bmp", "A.png", "b.BMP", "B.png", "C.png", "Moje.png", "Účes.PNG", ".skryty.png", "d.png.txt", "notes.txt"})
        temp.writeFile(QStringLiteral("Cat/") + QString::fromUtf8(name), "x");
    temp.makeFolder(QStringLiteral("Cat/slozka.png"));
    // A folder with any other name: its PNG is ignored and only its JPEG is listed.
    temp.writeFile(QStringLiteral("Jiné/Samotný.png"), "x");
    temp.writeFile(QStringLiteral("Jiné/jen.jpg"), "x");

    FolderListing listing;
    listing.list(temp.file(nahled));
    EXPECT_EQ(listing.thumbnails(),
              (QStringList{QStringLiteral("A.jpg"), QStringLiteral("c.JPG"), QStringLiteral("E.jpg"),
                           QStringLiteral("Moje.png"), QStringLiteral("Účes.PNG")}));
    // Only a thumbnail folder looks above itself; any other folder lists its own JPEGs.
    listing.list(temp.file(QStringLiteral("Jiné")));
    EXPECT_EQ(listing.thumbnails(), QStringList{QStringLiteral("jen.jpg")});
}

// A missing path and a path that is a file fail with the same message, and the listing, its
// thumbnails and the working folder all stay at the last good folder.
TEST(FolderListing, RefusedFolderChangesNothing)
{
    TempFolder temp;
    temp.writeFile(QStringLiteral("good/A.jpg"), "x");
    temp.writeFile(QStringLiteral("plain.jpg"), "x");
    FolderListing listing;
    listing.list(temp.file(QStringLiteral("good")));
    const QString listed = listing.listedFolder();
    const QStringList entries = listing.entries();

    for (const QString &bad : {temp.file(QStringLiteral("missing")), temp.file(QStringLiteral("plain.jpg"))}) {
        // Both iterations run the same checks, so each failure is tagged with the path being
        // tried.
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(errorOf([&] { listing.list(bad); }), QStringLiteral("File not found"));
        EXPECT_EQ(listing.listedFolder(), listed);
        EXPECT_EQ(listing.entries(), entries);
        EXPECT_EQ(listing.thumbnails(), QStringList{QStringLiteral("A.jpg")});
        EXPECT_EQ(QDir::currentPath(), listed);
    }
}

// Real permission bits: a folder with no permissions cannot be entered. The first check locks the
// thumbnail folder itself; the second locks its parent, and the error must then name the parent
// rather than the folder asked for.
TEST(FolderListing, UnenterableFolderIsRefusedWithItsName)
{
    // Root is not bound by permission bits, so no refusal would happen; the parameterised suite
    // below covers the same cases with a fake probe.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root; FolderListingRefusal stands in for them";
    TempFolder temp;
    const QString category = temp.makeFolder(QStringLiteral("Dámské"));
    const QString thumbnails = temp.makeFolder(QStringLiteral("Dámské/Náhled"));
    // Empty permissions lock the folder; unlocking restores owner read, write and execute. Each
    // lock is undone before the next step.
    const auto lock = [](const QString &folder, bool locked) {
        QFile::setPermissions(folder, locked
                                          ? QFileDevice::Permissions()
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    FolderListing listing;

    lock(thumbnails, true);
    EXPECT_EQ(errorOf([&] { listing.list(thumbnails); }), QStringLiteral("Access denied: \"%1\"").arg(thumbnails));
    lock(thumbnails, false);
    lock(category, true);
    EXPECT_EQ(errorOf([&] { listing.list(thumbnails); }), QStringLiteral("Access denied: \"%1\"").arg(category));
    lock(category, false);
    // No list() succeeded here, so the working folder is expected to be still the temporary folder
    // and listedFolder() to be empty.
    EXPECT_EQ(QDir::currentPath(), temp.path());
    EXPECT_TRUE(listing.listedFolder().isEmpty());
}

// One row of the probe-driven refusal table: the folder the fake probe denies, the path listed,
// and the folder the error is expected to name.
struct RefusalCase
{
    const char *description;
    const char *locked; // the folder that cannot be entered; empty: none
    const char *listed;
    const char *named; // the folder the access error names; nullptr: "File not found"
};

// Folders that exist but cannot be entered, as the system answers for them to a user other
// than root: the folder itself is there, nothing below it can be looked at.
class FolderListingRefusal : public testing::TestWithParam<RefusalCase>
{};

// A good listing of `elsewhere` is made first so the test can check that the refused list() keeps
// it.
TEST_P(FolderListingRefusal, NamesTheFolderThatCannotBeEntered)
{
    const RefusalCase &row = GetParam();
    TempFolder temp;
    temp.writeFile(QStringLiteral("data/Dámské/Náhled/Mikado.jpg"), "x");
    temp.writeFile(QStringLiteral("elsewhere/Bob.jpg"), "x");
    // An empty `locked` text turns the fake denial off; *row.locked tests only its first
    // character.
    const QString locked = *row.locked ? temp.file(QString::fromUtf8(row.locked)) : QString();
    // The probe takes a path and an access mode and returns an errno value; this one answers
    // EACCES for the locked folder and everything below it and defers to systemFolderProbe for the
    // rest.
    FolderListing listing([locked](const QString &path, int accessMode) {
        // Appending '/' keeps a sibling such as "data/Dámské2" from matching a lock on
        // "data/Dámské".
        if (!locked.isEmpty() && path.startsWith(locked + QLatin1Char('/')))
            return EACCES;
        if (!locked.isEmpty() && path == locked)
            return EACCES;
        return systemFolderProbe(path, accessMode);
    });
    const QString good = temp.file(QStringLiteral("elsewhere"));
    listing.list(good);
    const QString listed = listing.listedFolder();

    const QString error = errorOf([&] { listing.list(temp.file(QString::fromUtf8(row.listed))); });

    // A null `named` means the path simply does not exist and the plain not-found message is
    // expected.
    EXPECT_EQ(error, row.named ? QStringLiteral("Access denied: \"%1\"").arg(temp.file(QString::fromUtf8(row.named)))
                               : QStringLiteral("File not found"));
    EXPECT_EQ(listing.listedFolder(), listed);
    // Bob.jpg comes from the earlier listing of `elsewhere`, still held after the refusal.
    EXPECT_EQ(listing.thumbnails(), QStringList{QStringLiteral("Bob.jpg")});
    EXPECT_EQ(QDir::currentPath(), listed);
}

// The last row lists a missing folder below a locked one: the error is expected to name the locked
// folder, not to report the missing one, since nothing below a locked folder can be looked at.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderListingRefusal,
    testing::Values(RefusalCase{"category", "data/Dámské", "data/Dámské/Náhled", "data/Dámské"},
                    RefusalCase{"thumbnails", "data/Dámské/Náhled", "data/Dámské/Náhled", "data/Dámské/Náhled"},
                    RefusalCase{"data", "data", "data/Dámské/Náhled", "data"},
                    RefusalCase{"missing", "", "data/Dětské/Náhled", nullptr},
                    RefusalCase{"missing below a locked one", "data/Dámské", "data/Dámské/Chybí", "data/Dámské"}),
    [](const testing::TestParamInfo<RefusalCase> &info) {
        // gtest parameter names may hold only letters, digits and underscores, so "missing below a
        // locked one" becomes "missing_below_a_locked_one".
        std::string name = info.param.description;
        for (char &c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

// Listing the folder that is already listed reads nothing again and moves nothing.
TEST(FolderListing, SameTextAgainReadsNothing)
{
    TempFolder temp;
    temp.writeFile(QStringLiteral("thumbs/A.jpg"), "x");
    FolderListing listing;
    listing.list(temp.file(QStringLiteral("thumbs")));
    // B.jpg is written after the first listing; a repeat list() that read the folder again would
    // show it.
    temp.writeFile(QStringLiteral("thumbs/B.jpg"), "x");
    // Moving the working folder away shows whether the repeat call enters the folder again.
    QDir::setCurrent(temp.path());

    listing.list(listing.listedFolder());
    EXPECT_EQ(listing.thumbnails(), QStringList{QStringLiteral("A.jpg")});
    EXPECT_EQ(QDir::currentPath(), temp.path());

    // A spelling that differs only by a trailing slash names the same folder: the old file list is
    // expected to be kept, yet the working folder moves back into it.
    listing.list(temp.file(QStringLiteral("thumbs/")));
    EXPECT_EQ(listing.thumbnails(), QStringList{QStringLiteral("A.jpg")}) << "same folder, file list kept";
    EXPECT_EQ(QDir::currentPath(), listing.listedFolder());
}

// Accented letters sort among the plain ones, ignoring case: "Dámské" comes before "dětské" and
// both before "MIKADO.JPG". The two Mikado spellings differing only in case are expected upper
// case first.
TEST(FolderListing, SortsAccentedNamesByCollation)
{
    QStringList names{QStringLiteral("Pánské"), QStringLiteral("dětské"), QStringLiteral("Dámské"),
                      QStringLiteral("MIKADO.JPG"), QStringLiteral("Mikado.jpg")};
    FolderListing::sortNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dámské"), QStringLiteral("dětské"), QStringLiteral("MIKADO.JPG"),
                                  QStringLiteral("Mikado.jpg"), QStringLiteral("Pánské")}));
}

// One discovery tree: folders and files to make, the application folder handed to
// discoverCategories, whether a data folder should be found, and the categories expected.
struct DiscoveryRow
{
    const char *description;
    QStringList folders; // made below the test folder
    QStringList files;
    QString applicationFolder; // below the test folder
    bool found;
    QStringList categories;
};

// gtest calls PrintTo to show a parameter in failure messages; printing only the description keeps
// the list fields out of them.
void PrintTo(const DiscoveryRow &row, std::ostream *out)
{
    *out << row.description;
}

class CategoryDiscovery : public testing::TestWithParam<DiscoveryRow>
{};

// The test expects the working folder to end up in the application's data folder when it is found
// and to stay at the temporary folder when it is not.
TEST_P(CategoryDiscovery, FindsOnlyTheDataFoldersOwnSubFolders)
{
    const DiscoveryRow &row = GetParam();
    TempFolder temp;
    for (const QString &folder : row.folders)
        temp.makeFolder(folder);
    for (const QString &file : row.files)
        temp.writeFile(file, "x");
    const QString application = temp.makeFolder(row.applicationFolder);

    FolderListing listing;
    const CategoryList result = discoverCategories(listing, application);

    EXPECT_EQ(result.dataFolderFound, row.found);
    EXPECT_EQ(result.categories, row.categories);
    // canonicalPath resolves the expected folder the same way the listing is expected to.
    if (row.found)
        EXPECT_EQ(QDir::currentPath(), QDir(application + QStringLiteral("/data")).canonicalPath());
    else
        EXPECT_EQ(QDir::currentPath(), temp.path()) << "nothing listed, working folder kept";
}

// Decodes each literal with fromUtf8 so table rows can hold accented names such as "Náhled".
QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// The two BelowFolderNamed rows place the application itself under a folder called Data or data,
// so only the application's own data folder may be listed; DataIsAFile shows that a file named
// data counts as no data folder.
INSTANTIATE_TEST_SUITE_P(
    Trees, CategoryDiscovery,
    testing::Values(DiscoveryRow{"SortedIgnoringCase",
                                 L({"app/data/Panske", "app/data/damske", "app/data/Detske"}),
                                 {},
                                 QStringLiteral("app"),
                                 true,
                                 L({"damske", "Detske", "Panske"})},
                    DiscoveryRow{"HiddenFolderLeftOut",
                                 L({"app/data/.svn", "app/data/Panske"}),
                                 {},
                                 QStringLiteral("app"),
                                 true,
                                 L({"Panske"})},
                    DiscoveryRow{"DataAndNahledAreCategories",
                                 L({"app/data/DATA", "app/data/Náhled", "app/data/Panske"}),
                                 {},
                                 QStringLiteral("app"),
                                 true,
                                 L({"DATA", "Náhled", "Panske"})},
                    DiscoveryRow{"FilesAreNotCategories", L({"app/data/Panske"}), L({"app/data/readme.txt"}),
                                 QStringLiteral("app"), true, L({"Panske"})},
                    DiscoveryRow{"BelowFolderNamedData",
                                 L({"Data/Salon/data/Panske", "Data/Salon/data/damske"}),
                                 {},
                                 QStringLiteral("Data/Salon"),
                                 true,
                                 L({"damske", "Panske"})},
                    DiscoveryRow{"BelowFolderNamedLowerData",
                                 L({"data/Salon/data/Panske"}),
                                 {},
                                 QStringLiteral("data/Salon"),
                                 true,
                                 L({"Panske"})},
                    DiscoveryRow{"EmptyDataFolder", L({"app/data"}), {}, QStringLiteral("app"), true, {}},
                    DiscoveryRow{"NoDataFolder", L({"app/Data2"}), {}, QStringLiteral("app"), false, {}},
                    DiscoveryRow{"DataIsAFile", {}, L({"app/data"}), QStringLiteral("app"), false, {}}),
    [](const testing::TestParamInfo<DiscoveryRow> &info) { return info.param.description; });

} // namespace
