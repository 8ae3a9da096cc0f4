// The mail attachment folder: where it is made, and that neither this run nor earlier ones
// leave folders behind. The run's folder belongs to the process, so each case that needs a
// fresh one runs in a forked child, and the parent looks at what the child left.
#include "output/AttachmentFolder.h"
#include "platform/TerminationSignals.h"
#include "tests/support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// TMPDIR for one test.
class TmpDirFor
{
public:
    explicit TmpDirFor(const QByteArray &value)
        : m_previous(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", value);
    }
    ~TmpDirFor()
    {
        if (m_had)
            qputenv("TMPDIR", m_previous);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray m_previous;
    bool m_had;
};

QStringList attachmentFolders(const QString &parent)
{
    return QDir(parent).entryList({QStringLiteral("kadelo-mail-*")},
                                  QDir::Dirs | QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void setAge(const QString &path, std::time_t seconds)
{
    const timespec when{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {when, when};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// A hand-off of this run: the folder made and the attachment written into it.
QString handOff()
{
    const QString folder = MailAttachmentFolder(QStringLiteral("foto.jpg"));
    WriteAttachmentFile(folder + QStringLiteral("/foto.jpg"), "jpeg");
    return folder;
}

struct TempCase
{
    const char *description;
    const char *tmpdir; // relative to the test's folder, or absolute
    bool expectTmp;     // made under /tmp rather than under TMPDIR
};

class AttachmentFolderPlace : public testing::TestWithParam<TempCase>
{};

} // namespace

TEST_P(AttachmentFolderPlace, IsMadeInTheTemporaryFolderOrElseInTmp)
{
    TempFolder temp;
    temp.writeFile(QStringLiteral("a-file"), "x");
    temp.makeFolder(QStringLiteral("own-temp"));
    const QString tmpdir = QString::fromLatin1(GetParam().tmpdir);
    const QString expectedParent = GetParam().expectTmp ? QStringLiteral("/tmp") : temp.file(tmpdir);
    TmpDirFor env(tmpdir.isEmpty() || tmpdir.startsWith(QLatin1Char('/')) ? tmpdir.toLocal8Bit()
                                                                          : QFile::encodeName(temp.file(tmpdir)));
    const QString prefix = expectedParent + QStringLiteral("/kadelo-mail-");

    EXPECT_EXIT(
        {
            const QString folder = handOff();
            std::exit(folder.startsWith(prefix) && QFileInfo(folder + QStringLiteral("/foto.jpg")).isFile() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList({QStringLiteral("kadelo-mail-*")}, QDir::Dirs), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Tmpdir, AttachmentFolderPlace,
                         testing::Values(TempCase{"an existing folder", "own-temp", false},
                                         TempCase{"a missing folder", "missing", true},
                                         TempCase{"a file", "a-file", true}, TempCase{"empty", "", true}),
                         [](const testing::TestParamInfo<TempCase> &info) {
                             std::string name = info.param.description;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST(AttachmentFolder, RunFolderGoesWithTheProgramAndIsKeptWhileItRuns)
{
    TempFolder temp;
    TmpDirFor env(QFile::encodeName(temp.path()));

    EXPECT_EXIT(
        {
            const QString folder = handOff();
            const QString again = handOff(); // a second hand-off of the run uses the same folder
            std::exit(again == folder && QFileInfo(folder + QStringLiteral("/foto.jpg")).isFile() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(attachmentFolders(temp.path()), QStringList());
}

// The program in short: a hand-off, then `signal` while a modal dialog's loop runs.
[[noreturn]] void runUntilSignal(int signal)
{
    int argc = 1;
    char name[] = "kadelo";
    char *argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const TerminationSignals termination;
    handOff();
    QTimer::singleShot(0, [signal] {
        QEventLoop dialog;
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        dialog.exec();
    });
    std::exit(QCoreApplication::exec());
}

// A logout (SIGHUP), a kill (SIGTERM) or Ctrl+C ends the program the ordinary way, from a
// modal dialog's loop too, and the folder goes with it.
class AttachmentFolderAtSignal : public testing::TestWithParam<int>
{};

TEST_P(AttachmentFolderAtSignal, GoesWhenTheProgramIsAskedToEnd)
{
    TempFolder temp;
    TmpDirFor env(QFile::encodeName(temp.path()));
    const int signal = GetParam();

    EXPECT_EXIT(runUntilSignal(signal), testing::ExitedWithCode(0), "");
    EXPECT_EQ(attachmentFolders(temp.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, AttachmentFolderAtSignal, testing::ValuesIn(TerminationSignals::Signals),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "SIGINT");
                         });

TEST(AttachmentFolder, FirstHandOffRemovesThisUsersLeftoversOlderThanADay)
{
    TempFolder temp;
    TmpDirFor env(QFile::encodeName(temp.path()));
    constexpr std::time_t Day = 24 * 60 * 60;

    temp.writeFile(QStringLiteral("kadelo-mail-old001/foto.jpg"), "old");
    setAge(temp.file(QStringLiteral("kadelo-mail-old001")), 2 * Day);
    temp.writeFile(QStringLiteral("kadelo-mail-new001/foto.jpg"), "another run, still going");
    setAge(temp.file(QStringLiteral("kadelo-mail-new001")), Day - 600);
    // Not ours by name, and a link by the right name: neither is touched, nor what it points to.
    temp.writeFile(QStringLiteral("kadelo-mail-old/foto.jpg"), "other");
    setAge(temp.file(QStringLiteral("kadelo-mail-old")), 2 * Day);
    temp.writeFile(QStringLiteral("elsewhere/keep.jpg"), "keep");
    setAge(temp.file(QStringLiteral("elsewhere")), 2 * Day);
    ASSERT_TRUE(QFile::link(temp.file(QStringLiteral("elsewhere")), temp.file(QStringLiteral("kadelo-mail-link01"))));
    setAge(temp.file(QStringLiteral("kadelo-mail-link01")), 2 * Day);
    QStringList expected{QStringLiteral("kadelo-mail-link01"), QStringLiteral("kadelo-mail-new001"),
                         QStringLiteral("kadelo-mail-old")};
    if (geteuid() == 0) {
        // Another user's folder stays, however old.
        temp.writeFile(QStringLiteral("kadelo-mail-nobody/foto.jpg"), "theirs");
        ASSERT_EQ(chown(QFile::encodeName(temp.file(QStringLiteral("kadelo-mail-nobody"))).constData(), 65534, 65534),
                  0);
        setAge(temp.file(QStringLiteral("kadelo-mail-nobody")), 2 * Day);
        expected.append(QStringLiteral("kadelo-mail-nobody"));
        expected.sort();
    }

    EXPECT_EXIT(
        {
            handOff();
            std::exit(QFileInfo::exists(temp.file(QStringLiteral("kadelo-mail-old001"))) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(attachmentFolders(temp.path()), expected);
    EXPECT_EQ(readAll(temp.file(QStringLiteral("elsewhere/keep.jpg"))), QByteArray("keep"));
    EXPECT_EQ(readAll(temp.file(QStringLiteral("kadelo-mail-new001/foto.jpg"))),
              QByteArray("another run, still going"));
}
