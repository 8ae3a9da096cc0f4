// The album kept between sessions: where it goes, what a new session finds, and that no way
// of ending a session (a kill in the middle of a write included) loses a completed store.
#include "album/AlbumStateKeeper.h"
#include "platform/PlatformError.h"
#include "tests/support/ErrorText.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include "AlbumStateSnapshots.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {

QList<QImage> snapshots(int first, int last)
{
    QList<QImage> result;
    for (int n = first; n <= last; ++n)
        result.append(stateSnapshot(n));
    return result;
}

// Which numbered snapshots an album holds, or the first page that is none of them.
std::string describe(const QList<QImage> &album, int first, int last)
{
    if (album.size() != last - first + 1)
        return "holds " + std::to_string(album.size()) + " snapshots";
    for (int k = 0; k < album.size(); ++k) {
        const QString difference = compareImages(album.at(k), stateSnapshot(first + k));
        if (!difference.isEmpty())
            return "page " + std::to_string(k) + ": " + difference.toStdString();
    }
    return "";
}

struct EnvironmentVariable
{
    QByteArray name;
    QByteArray saved;
    EnvironmentVariable(const char *variable, const QByteArray &value) : name(variable), saved(qgetenv(variable))
    {
        qputenv(variable, value);
    }
    ~EnvironmentVariable() { qputenv(name.constData(), saved); }
};

TEST(AlbumStateKeeper, FolderFollowsTheXdgBaseDirectoryRules)
{
    const QString fallback = QDir::homePath() + QStringLiteral("/.local/state/kadelo");
    const std::pair<QByteArray, QString> cases[] = {
        {"/var/tmp/stav", QStringLiteral("/var/tmp/stav/kadelo")},
        {"", fallback},
        {"relativni/stav", fallback}, // a relative path is ignored
    };
    for (const auto &[value, expected] : cases) {
        EnvironmentVariable variable("XDG_STATE_HOME", value);
        EXPECT_EQ(AlbumStateKeeper::defaultFolder(), expected) << value.constData();
    }
}

TEST(AlbumStateKeeper, NextSessionFindsTheAlbumAndAnIdleSessionKeepsIt)
{
    TempFolder folder;
    const QString state = folder.file(QStringLiteral("stav/kadelo"));
    ScriptedDialogs dialogs;
    {
        AlbumStateKeeper session(state);
        session.startSession();
        EXPECT_FALSE(session.hasLast());
        ASSERT_TRUE(session.keep(dialogs, snapshots(1, 5), 2));
    }
    for (int start = 0; start < 2; ++start) { // the second start keeps nothing in between
        AlbumStateKeeper session(state);
        session.startSession();
        ASSERT_TRUE(session.hasLast());
        const AlbumFile::Contents kept = session.restore();
        EXPECT_EQ(describe(kept.snapshots, 1, 5), "");
        EXPECT_EQ(kept.cursor, 2);
        // An empty album never replaces the kept one.
        EXPECT_FALSE(session.keep(dialogs, {}, 0));
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(AlbumStateKeeper, WritesOnlyWhatChanged)
{
    TempFolder folder;
    int writes = 0;
    AlbumStateKeeper keeper(folder.path(), [&](const QString &, const QByteArray &) { ++writes; });
    ScriptedDialogs dialogs;
    const QList<QImage> album = snapshots(1, 2);
    keeper.keep(dialogs, album, 1);
    keeper.keep(dialogs, album, 1);
    EXPECT_EQ(writes, 1);
    keeper.keep(dialogs, album, 0); // the cursor is part of the album file
    keeper.keep(dialogs, snapshots(1, 3), 0);
    EXPECT_EQ(writes, 3);
}

TEST(AlbumStateKeeper, AFailedWriteIsReportedOnceAndTheSessionGoesOn)
{
    TempFolder folder;
    bool full = true;
    AlbumStateKeeper keeper(folder.path(), [&](const QString &path, const QByteArray &data) {
        if (full)
            throw PlatformError(QStringLiteral("Cannot create file \"%1\". No space left on device").arg(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    });
    ScriptedDialogs dialogs;
    EXPECT_FALSE(keeper.keep(dialogs, snapshots(1, 1), 0));
    EXPECT_FALSE(keeper.keep(dialogs, snapshots(1, 2), 1)); // still full: no second message
    ASSERT_EQ(dialogs.texts(QStringLiteral("warning")).size(), 1);
    const QString warning = dialogs.texts(QStringLiteral("warning")).at(0);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Album se nepodařilo uschovat pro příští spuštění")))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("No space left on device")));

    full = false; // space freed: the album is written at the next change, the warning re-armed
    EXPECT_TRUE(keeper.keep(dialogs, snapshots(1, 2), 1));
    full = true;
    EXPECT_FALSE(keeper.keep(dialogs, snapshots(1, 3), 2));
    EXPECT_EQ(dialogs.texts(QStringLiteral("warning")).size(), 2);

    // The album written before the disk filled is what the next session finds.
    AlbumStateKeeper next(folder.path());
    next.startSession();
    EXPECT_EQ(describe(next.restore().snapshots, 1, 2), "");
}

TEST(AlbumStateKeeper, AStateFolderThatCannotBeMadeIsReported)
{
    TempFolder folder;
    // A regular file where the folder would go: no user, root included, can make the folder.
    folder.writeFile(QStringLiteral("stav"), "soubor");
    AlbumStateKeeper keeper(folder.file(QStringLiteral("stav/kadelo")));
    ScriptedDialogs dialogs;
    EXPECT_FALSE(keeper.keep(dialogs, snapshots(1, 1), 0));
    ASSERT_EQ(dialogs.texts(QStringLiteral("warning")).size(), 1);
    EXPECT_TRUE(dialogs.texts(QStringLiteral("warning")).at(0).contains(folder.file(QStringLiteral("stav/kadelo"))));
}

TEST(AlbumStateKeeper, ADamagedAlbumIsRefusedAndKeptAside)
{
    const QByteArray whole = AlbumFile::encode(snapshots(1, 3), 0);
    const std::pair<const char *, QByteArray> damages[] = {
        {"not a picture", QByteArray("to neni album")},
        {"cut short", whole.left(whole.size() / 2)},
        {"empty", QByteArray()},
    };
    for (const auto &[what, content] : damages) {
        SCOPED_TRACE(what);
        TempFolder folder;
        folder.writeFile(QStringLiteral("album.tif"), content);
        AlbumStateKeeper keeper(folder.path());
        keeper.startSession();
        ASSERT_TRUE(keeper.hasLast());

        const QString error = errorOf([&] { keeper.restore(); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Album z minula nelze obnovit: "))) << error.toStdString();
        EXPECT_FALSE(keeper.hasLast());
        const QStringList aside =
            QDir(folder.path()).entryList({QStringLiteral("last-album.damaged-*.tif")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(error.contains(folder.file(aside.at(0))));
        EXPECT_EQ(readAll(folder.file(aside.at(0))), content);
    }
}

// The album across kills: a child stores looks and keeps the album after each; it is killed
// at a random moment, often in the middle of a write. The next session then finds the album
// of the last completed store, or of the one under way, every page pixel for pixel.
TEST(AlbumStateKeeper, EveryCompletedStoreSurvivesAKill)
{
    QRandomGenerator random(20261213);
    constexpr int Stores = 14; // past nine, where the album starts over
    for (int round = 0; round < 8; ++round) {
        TempFolder folder;
        QProcess child;
        child.start(QStringLiteral(ALBUM_STATE_CHILD), {folder.path(), QString::number(Stores)});
        ASSERT_TRUE(child.waitForStarted());
        const int killAfter = random.bounded(Stores);
        int acknowledged = 0;
        const auto readAcknowledged = [&] {
            while (child.canReadLine())
                acknowledged = std::max(acknowledged, child.readLine().trimmed().toInt());
        };
        while (acknowledged < killAfter && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            readAcknowledged();
        }
        QThread::usleep(random.bounded(30000));
        child.kill(); // SIGKILL
        child.waitForFinished();
        readAcknowledged();
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after store " + std::to_string(acknowledged));

        AlbumStateKeeper next(folder.path());
        next.startSession();
        if (!next.hasLast()) {
            EXPECT_EQ(acknowledged, 0);
            continue;
        }
        const QList<QImage> album = next.restore().snapshots;
        // The album after store n holds the snapshots since the last one that started it over.
        const auto albumAfter = [&](int n) { return describe(album, ((n - 1) / 9) * 9 + 1, n); };
        const std::string completed = acknowledged > 0 ? albumAfter(acknowledged) : "no store completed";
        const std::string underWay = acknowledged < Stores ? albumAfter(acknowledged + 1) : "no store under way";
        EXPECT_TRUE(completed.empty() || underWay.empty()) << completed << "; " << underWay;
    }
}

} // namespace
