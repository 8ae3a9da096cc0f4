/*
 * Tests AlbumKeeping's save and open, and exportOverview, through ScriptedDialogs. ScriptedDialogs
 * hands out queued file-dialog and yes/no answers in order, and records each file request and each
 * message shown. Each test checks the files written into a TempFolder and the dialogs that
 * appeared.
 */
#include "album/AlbumKeeping.h"
#include "output/OverviewExport.h"
#include "tests/support/ErrorText.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

QImage snapshot(int number)
{
    QImage image(229, 312, QImage::Format_RGB888);
    // A uniform colour per number; for example, 3 gives (90, 90, 165).
    image.fill(qRgb(30 * number, 90, 255 - 30 * number));
    return image;
}

FileDialogResult chose(const QString &fileName, int filter = 0)
{
    // An accepted file dialog with the chosen name and the index of its filter.
    return {true, fileName, filter};
}

TEST(AlbumKeeping, SavedAlbumOpensAgainWithItsCursor)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {chose(folder.file(QStringLiteral("klientka")))};
    ASSERT_TRUE(AlbumKeeping::save(dialogs, {snapshot(1), snapshot(2), snapshot(3)}, 1));
    // A name typed without an extension gets ".tif".
    ASSERT_TRUE(QFile::exists(folder.file(QStringLiteral("klientka.tif"))));
    // Saving asks the dialog to confirm overwriting an existing file.
    EXPECT_EQ(dialogs.fileRequests.at(0).confirmOverwrite, true);

    dialogs.fileAnswers = {chose(folder.file(QStringLiteral("klientka.tif")))};
    // With false, open asks no question before putting the file's album in place; the next test
    // passes true and gets asked.
    const auto opened = AlbumKeeping::open(dialogs, false);
    ASSERT_TRUE(opened.has_value());
    ASSERT_EQ(opened->snapshots.size(), 3);
    EXPECT_EQ(opened->cursor, 1);
    EXPECT_TRUE(compareImages(opened->snapshots.at(2), snapshot(3)).isEmpty());
    EXPECT_TRUE(dialogs.texts(QStringLiteral("question")).isEmpty()); // an empty album is replaced without asking
}

TEST(AlbumKeeping, AsksBeforeReplacingAnAlbumAndKeepsItOnNo)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    dialogs.fileAnswers = {chose(folder.file(QStringLiteral("a.tif")))};
    ASSERT_TRUE(AlbumKeeping::save(dialogs, {snapshot(1)}, 0));

    // One file answer for each open call; the yes/no answers are used in order, No first.
    dialogs.fileAnswers = {chose(folder.file(QStringLiteral("a.tif"))), chose(folder.file(QStringLiteral("a.tif")))};
    dialogs.answers = {false, true};
    // No means nothing is returned, even though the file is valid.
    EXPECT_FALSE(AlbumKeeping::open(dialogs, true).has_value());
    EXPECT_EQ(dialogs.texts(QStringLiteral("question")), QStringList{QStringLiteral("Nahradit současné album?")});
    EXPECT_TRUE(AlbumKeeping::open(dialogs, true).has_value());
}

TEST(AlbumKeeping, ABadFileIsRefusedBeforeAnyQuestion)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    // 18 bytes that start as JPEG data and go on as text. Decode refuses the file, so the replace
    // question is never reached.
    const QString bad = folder.writeFile(QStringLiteral("fotka.tif"), QByteArray("\xff\xd8\xff\xe0 not an album", 18));
    dialogs.fileAnswers = {chose(bad)};
    const QString error = errorOf([&] { AlbumKeeping::open(dialogs, true); });
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    EXPECT_TRUE(dialogs.texts(QStringLiteral("question")).isEmpty());
}

TEST(AlbumKeeping, AnEmptyAlbumIsNotSaved)
{
    ScriptedDialogs dialogs;
    // Only the warning is shown; no file dialog is opened.
    EXPECT_FALSE(AlbumKeeping::save(dialogs, {}, 0));
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")),
              QStringList{QStringLiteral("Není uložen žádný obrázek, nelze uložit.")});
    EXPECT_TRUE(dialogs.fileRequests.isEmpty());
}

TEST(OverviewExport, WritesPngOrJpegByNameOrFilter)
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    QImage sheet(40, 30, QImage::Format_RGB888);
    sheet.fill(qRgb(10, 200, 30));
    sheet.setPixel(39, 29, qRgb(250, 0, 0));

    // No extension with filter 0 gives PNG; no extension with filter 1 gives JPEG; an explicit
    // .jpg name wins over filter 0.
    dialogs.fileAnswers = {chose(folder.file(QStringLiteral("prehled")), 0),
                           chose(folder.file(QStringLiteral("vyber")), 1),
                           chose(folder.file(QStringLiteral("vyber2.jpg")), 0)};
    ASSERT_TRUE(exportOverview(dialogs, sheet));
    ASSERT_TRUE(exportOverview(dialogs, sheet));
    ASSERT_TRUE(exportOverview(dialogs, sheet));

    const QImage png(folder.file(QStringLiteral("prehled.png")), "PNG");
    EXPECT_TRUE(compareImages(png, sheet).isEmpty()); // lossless
    // Both JPEG files must begin with the JPEG start marker.
    EXPECT_EQ(readAll(folder.file(QStringLiteral("vyber.jpg"))).left(2), QByteArray("\xff\xd8"));
    EXPECT_EQ(readAll(folder.file(QStringLiteral("vyber2.jpg"))).left(2), QByteArray("\xff\xd8"));
}

} // namespace
