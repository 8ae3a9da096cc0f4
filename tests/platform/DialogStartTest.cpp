#include "platform/DialogStart.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(DialogStart, PathIsSplitIntoFolderAndBareName)
{
    TempFolder temp;
    const QString folder = temp.makeFolder(QStringLiteral("exports"));

    const DialogStart start = dialogStartFor(folder + QStringLiteral("/foto.jpg"));
    EXPECT_EQ(start.folder, folder);
    EXPECT_EQ(start.name, QStringLiteral("foto.jpg"));
}

TEST(DialogStart, FolderThatHasGoneGivesWayToThePicturesFolderKeepingTheName)
{
    TempFolder temp;
    const QString gone = temp.makeFolder(QStringLiteral("gone"));
    ASSERT_TRUE(QDir(gone).removeRecursively());

    const DialogStart start = dialogStartFor(gone + QStringLiteral("/foto.jpg"));
    EXPECT_EQ(start.folder, picturesFolder());
    EXPECT_TRUE(QDir(start.folder).exists());
    EXPECT_EQ(start.name, QStringLiteral("foto.jpg"));
}

TEST(DialogStart, NameWithoutFolderLeavesTheFolderToTheDialog)
{
    for (const QString &name : {QString(), QStringLiteral("foto.jpg")}) {
        const DialogStart start = dialogStartFor(name);
        EXPECT_EQ(start.folder, QString());
        EXPECT_EQ(start.name, name);
    }
}

} // namespace
