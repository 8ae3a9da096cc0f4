// The album browser without a window: each row runs a sequence of commands on an album and
// checks the cursor, the two texts, which snapshot the viewer shows and what was said.
#include "album/AlbumBrowser.h"
#include "album/SnapshotSize.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// Snapshot n is filled with a colour that names it.
QImage snapshot(int n)
{
    QImage image(SnapshotSize::Width, SnapshotSize::Height, QImage::Format_RGB888);
    image.fill(qRgb(10 * n, 0, 100));
    return image;
}

// Which snapshot a picture is: n, 0 for a blank 18 x 19 one, -1 for the 229 x 312 start one.
int numberOf(const QImage &picture)
{
    if (picture.size() == QSize(18, 19) && picture.pixel(0, 0) == qRgb(255, 255, 255))
        return 0;
    if (picture.size() == QSize(SnapshotSize::Width, SnapshotSize::Height) &&
        picture.pixel(0, 0) == qRgb(255, 255, 255))
        return -1;
    return qRed(picture.pixel(0, 0)) / 10;
}

struct Browsing
{
    const char *name;
    int stored;           // snapshots stored first
    const char *commands; // s store, p previous, n next, y delete (Yes), x delete (No)
    int cursor;
    const char *counter;
    const char *total;
    int shown; // numberOf the viewer's picture
    int warnings;
};

class AlbumBrowserTest : public testing::TestWithParam<Browsing>
{};

TEST_P(AlbumBrowserTest, CommandsLeaveCursorTextsAndViewer)
{
    const Browsing &row = GetParam();
    ScriptedDialogs dialogs;
    AlbumBrowser album;
    int next = 0;
    const auto store = [&] { album.storeSnapshot(dialogs, [&] { return snapshot(++next); }); };
    for (int k = 0; k < row.stored; ++k)
        store();
    for (const char *c = row.commands; *c; ++c) {
        switch (*c) {
        case 's':
            store();
            break;
        case 'p':
            album.showPrevious();
            break;
        case 'n':
            album.showNext();
            break;
        case 'y':
            dialogs.answers.push_back(true);
            album.deleteShown(dialogs);
            break;
        case 'x':
            dialogs.answers.push_back(false);
            album.deleteShown(dialogs);
            break;
        }
    }
    EXPECT_EQ(album.cursor(), row.cursor);
    EXPECT_EQ(album.counterText(), QString::fromLatin1(row.counter));
    EXPECT_EQ(album.totalText(), QString::fromLatin1(row.total));
    EXPECT_EQ(numberOf(album.shownPicture()), row.shown);
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")).size(), row.warnings);
}

INSTANTIATE_TEST_SUITE_P(Album, AlbumBrowserTest,
                         testing::Values(Browsing{"Start", 0, "", 0, "0", "z 0", -1, 0},
                                         Browsing{"PreviousOnEmpty", 0, "p", 0, "0", "z 0", 0, 0},
                                         Browsing{"NextOnEmpty", 0, "n", -1, "0", "z 0", 0, 0},
                                         Browsing{"NextThenPreviousOnEmpty", 0, "np", 0, "0", "z 0", 0, 0},
                                         Browsing{"DeleteOnEmptyWarns", 0, "y", 0, "0", "z 0", -1, 1},
                                         Browsing{"StoreShowsTheNewest", 3, "", 2, "3", "z 3", 3, 0},
                                         Browsing{"PreviousStopsAtTheFirst", 3, "pppp", 0, "1", "z 3", 1, 0},
                                         Browsing{"NextStopsAtTheLast", 3, "ppnnnn", 2, "3", "z 3", 3, 0},
                                         Browsing{"DeleteRemovesTheShownAndShowsTheLast", 3, "ppy", 1, "2", "z 2", 3,
                                                  0},
                                         Browsing{"DeleteAnsweredNoShowsTheLast", 3, "ppx", 2, "3", "z 3", 3, 0},
                                         Browsing{"DeleteTheOnlyOne", 1, "y", -1, "0", "z 0", 0, 0},
                                         Browsing{"StoreAfterBrowsingAppends", 3, "pps", 3, "4", "z 4", 4, 0},
                                         Browsing{"NineFit", 9, "", 8, "9", "z 9", 9, 0},
                                         Browsing{"TheTenthWarnsAndShowsTheLast", 9, "pps", 8, "9", "z 9", 9, 1},
                                         Browsing{"DeleteThenStoreAgain", 9, "ys", 8, "9", "z 9", 10, 0}),
                         [](const testing::TestParamInfo<Browsing> &info) { return std::string(info.param.name); });

TEST(AlbumBrowser, AFullAlbumComposesNothing)
{
    ScriptedDialogs dialogs;
    AlbumBrowser album;
    for (int k = 1; k <= AlbumBrowser::Limit; ++k)
        EXPECT_FALSE(album.storeSnapshot(dialogs, [&] { return snapshot(k); }).isNull());
    bool composed = false;
    EXPECT_TRUE(album
                    .storeSnapshot(dialogs,
                                   [&] {
                                       composed = true;
                                       return snapshot(10);
                                   })
                    .isNull());
    EXPECT_FALSE(composed);
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")), QStringList{QStringLiteral("Přidávat lze max 9 fotografií.")});
    EXPECT_EQ(album.count(), AlbumBrowser::Limit);
}

TEST(AlbumBrowser, TheViewIsToldBeforeTheWarning)
{
    ScriptedDialogs dialogs;
    AlbumBrowser album;
    for (int k = 1; k <= AlbumBrowser::Limit; ++k)
        album.storeSnapshot(dialogs, [&] { return snapshot(k); });
    album.showPrevious();
    int warningsWhenShown = -1;
    album.setViewCallback([&] { warningsWhenShown = int(dialogs.shown.size()); });
    album.storeSnapshot(dialogs, [] { return snapshot(10); });
    EXPECT_EQ(warningsWhenShown, 0);
    EXPECT_EQ(album.counterText(), QStringLiteral("9"));
}

TEST(AlbumBrowser, DeleteAsksAboutTheShownSnapshot)
{
    ScriptedDialogs dialogs;
    AlbumBrowser album;
    for (int k = 1; k <= 3; ++k)
        album.storeSnapshot(dialogs, [&] { return snapshot(k); });
    album.showPrevious();
    dialogs.answers.push_back(true);
    album.deleteShown(dialogs);
    ASSERT_EQ(album.count(), 2);
    EXPECT_EQ(numberOf(album.store().picture(0)), 1);
    EXPECT_EQ(numberOf(album.store().picture(1)), 3);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Vymazat tento účes?"));
}

} // namespace
