// The mail command end to end, with a stand-in xdg-email on PATH that records its
// arguments and a copy of the attachment, and exits with a chosen code.
#include "app/TAboutBox.h"
#include "app/TFrmMain.h"
#include "output/AttachmentFolder.h"
#include "output/JpegFromPicture.h"
#include "output/MailRequest.h"
#include "platform/PlatformError.h"
#include "platform/SimpleMapi.h"
#include "platform/XdgEmailProvider.h"
#include "tests/output/StartedWithAlbum.h"
#include "tests/support/QueuedInput.h"

#include <QAbstractButton>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

namespace {

// Subject and Body must be passed verbatim after --subject and --body; MailError is the text of
// the error box expected when the hand-off fails.
const QString Subject = QStringLiteral("Fotografie z programu Kadelo - Česelka");
const QString Body = QStringLiteral("Fotografie byla vytvořena v programu Kadelo - Česelka, https://www.kadelo.cz/");
const QString MailError = QStringLiteral("Vyskytla se chyba během odesílání E-mailu");

// A folder holding a stand-in xdg-email: each call leaves call-N (its arguments, NUL
// separated) and attached-N (a copy of the file given with --attach). Told to, it waits
// until release() before it ends.
class StubMailClient
{
public:
    // NoRelease lets the stub end after its sleep; UntilReleased also makes it poll for a release
    // file before it ends.
    enum Wait { NoRelease, UntilReleased };

    // The script is named xdg-email inside the stub's own temporary folder, so a PATH holding only
    // that folder finds it.
    StubMailClient(int exitCode = 0, const QString &sleepSeconds = QStringLiteral("0"), Wait wait = NoRelease)
    {
        // The script resets PATH to /usr/bin:/bin because the test narrows PATH to the stub
        // folder, which lacks ls, grep, cp and sleep. Its call number is the count of call- files
        // already present, so calls are numbered 0, 1, and so on. Each arg() fills the lowest
        // remaining placeholder: folder to %1, exit code to %2, sleep to %3, wait loop to %4.
        // printf's %s has no digit and is left alone.
        const QString script =
            QStringLiteral("#!/bin/sh\n"
                           "PATH=/usr/bin:/bin\n"
                           "dir='%1'\n"
                           "n=$(ls \"$dir\" | grep -c '^call-')\n"
                           "printf '%s\\0' \"$@\" > \"$dir/call-$n\"\n"
                           "while [ $# -gt 0 ]; do\n"
                           "  if [ \"$1\" = --attach ]; then cp \"$2\" \"$dir/attached-$n\"; fi\n"
                           "  shift\n"
                           "done\n"
                           "sleep %3\n"
                           "%4"
                           "touch \"$dir/done-$n\"\n"
                           "exit %2\n")
                .arg(m_dir.path())
                .arg(exitCode)
                .arg(sleepSeconds)
                .arg(wait == UntilReleased ? QStringLiteral("while [ ! -e \"$dir/release\" ]; do sleep 0.05; done\n")
                                           : QString());
        QFile file(program());
        if (file.open(QIODevice::WriteOnly))
            file.write(script.toUtf8());
        file.close();
        // Without the owner execute bit, a PATH lookup could not run the script.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return m_dir.path(); }
    QString program() const { return m_dir.filePath(QStringLiteral("xdg-email")); }
    int callCount() const { return QDir(folder()).entryList({QStringLiteral("call-*")}).size(); }
    // Each argument was written followed by a NUL; chop(1) drops the last one so split gives no
    // empty final entry, and "a\0b\0" becomes "a" and "b".
    QStringList arguments(int call) const
    {
        QByteArray data = readAll(m_dir.filePath(QStringLiteral("call-%1").arg(call)));
        data.chop(1);
        QStringList result;
        for (const QByteArray &part : data.split('\0'))
            result << QString::fromUtf8(part);
        return result;
    }
    QByteArray attached(int call) const { return readAll(m_dir.filePath(QStringLiteral("attached-%1").arg(call))); }
    // done-n is touched only after the sleep and any release wait, so it marks the end of that
    // run.
    bool done(int call) const { return QFileInfo::exists(m_dir.filePath(QStringLiteral("done-%1").arg(call))); }
    // Creating the empty release file ends the UntilReleased loop, which checks for it every 0.05
    // s.
    void release() const
    {
        QFile file(m_dir.filePath(QStringLiteral("release")));
        file.open(QIODevice::WriteOnly);
    }

private:
    // The stub's folder and everything it recorded are removed when the stub goes out of scope.
    QTemporaryDir m_dir;
};

// Counts the mouse buttons released anywhere in the application, and acts at the n-th.
class ReleaseCounter : public QObject
{
public:
    ReleaseCounter(int n, std::function<void()> action) : m_left(n), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The m_left > 0 guard stops the count at zero, so the action runs once even if more
        // releases follow.
        if (event->type() == QEvent::MouseButtonRelease && m_left > 0 && --m_left == 0)
            m_action();
        // Returning false lets every event reach its target; the filter only watches.
        return false;
    }

private:
    int m_left;
    std::function<void()> m_action;
};

// PATH for one test; the provider is looked up afresh under it.
class PathFor
{
public:
    // The old PATH is saved for the destructor, and the provider is forgotten after PATH changes
    // so the next lookup uses the new value.
    explicit PathFor(const QString &path) : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
        MapiForgetProvider();
    }
    // Restoring PATH and forgetting the provider again keeps the stub from reaching later tests.
    ~PathFor()
    {
        qputenv("PATH", m_previous);
        MapiForgetProvider();
    }

private:
    QByteArray m_previous;
};

} // namespace

class MailCommandTest : public QObject
{
    Q_OBJECT

private:
    struct Started : StartedWithAlbum
    {
        using StartedWithAlbum::StartedWithAlbum;
        void send()
        {
            // The send goes through main's runCommand, as the toolbar command would.
            main().runCommand([this] { main().ToolButton9Click(); });
        }
    };

    static QString attachmentPath()
    {
        return MailAttachmentFolder(QStringLiteral("foto.jpg")) + QStringLiteral("/foto.jpg");
    }
    // The expected attachment is a quality-80 encoding of a solid picture in album colour k,
    // compared byte for byte.
    static QByteArray expectedJpeg(int k) { return JpegFromPicture(solid(albumColour(k)), 80)->encoded(); }

private Q_SLOTS:
    void handsTheShownSnapshotToTheMailClient();
    void sendingTwiceOverwritesTheSameFile();
    void handOffThatReachedNoMailClient_data();
    void handOffThatReachedNoMailClient();
    void emptyAlbumWarnsAndWritesNothing();
    void windowsAreDisabledOnlyWhileTheMailClientHasTheMessage();
    void inputDuringTheHandOffIsDiscardedNotReplayed();
    void waitEndsAfterItsCapAndTheMailClientRunsOn();
    void attachmentFolderIsPrivateAndALinkIsNeverFollowed();
};

void MailCommandTest::handsTheShownSnapshotToTheMailClient()
{
    StubMailClient client;
    PathFor path(client.folder());
    Started started(5, 1);

    started.send();

    // If any dialog appeared, its error texts are shown in the failure message.
    QVERIFY2(started.dialogs.shown.isEmpty(), qPrintable(started.dialogs.texts(QStringLiteral("error")).join('|')));
    QCOMPARE(client.callCount(), 1);
    const QString attachment = attachmentPath();
    // The exact order is --utf8, subject, body, the attachment path after --attach, and the
    // recipient last.
    QCOMPARE(client.arguments(0), QStringList({"--utf8", "--subject", Subject, "--body", Body, "--attach", attachment,
                                               "adresat@example.com <adresat@example.com>"}));
    QCOMPARE(QFileInfo(attachment).fileName(), QStringLiteral("foto.jpg"));
    QVERIFY(client.attached(0) == expectedJpeg(1));
    QVERIFY(started.main().isEnabled());
}

void MailCommandTest::sendingTwiceOverwritesTheSameFile()
{
    StubMailClient client;
    PathFor path(client.folder());
    Started started(4, 1);

    started.send();
    // Showing picture 3 between the sends makes the two attachments differ while their path stays
    // the same.
    started.show(3);
    started.send();

    QCOMPARE(client.callCount(), 2);
    // Identical arguments mean the second send reused the same path, so its file replaced the
    // first one instead of adding another.
    QCOMPARE(client.arguments(1), client.arguments(0));
    QVERIFY(client.attached(0) == expectedJpeg(1));
    QVERIFY(client.attached(1) == expectedJpeg(3));
    QVERIFY(readAll(attachmentPath()) == expectedJpeg(3));
}

void MailCommandTest::handOffThatReachedNoMailClient_data()
{
    // onPath chooses whether PATH holds the stub, and errorBox whether an error box is expected.
    // Exit 3 counts as reaching no mail client, while exit 4 is left to the client.
    QTest::addColumn<bool>("onPath");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("no xdg-email on PATH") << false << 0 << true;
    QTest::newRow("no mail program set up (exit 3)") << true << 3 << true;
    QTest::newRow("mail client failed (exit 4) is the client's affair") << true << 4 << false;
}

void MailCommandTest::handOffThatReachedNoMailClient()
{
    QFETCH(bool, onPath);
    QFETCH(int, exitCode);
    QFETCH(bool, errorBox);
    StubMailClient client(exitCode);
    QTemporaryDir empty;
    // With onPath false, PATH holds only an empty folder, so no xdg-email can be found.
    PathFor path(onPath ? client.folder() : empty.path());
    Started started(2, 0);
    // The old attachment is removed so the readAll check below proves this send wrote it.
    QFile::remove(attachmentPath());

    started.send();

    QVERIFY(readAll(attachmentPath()) == expectedJpeg(0)); // written before the hand-off
    QCOMPARE(client.callCount(), onPath ? 1 : 0);
    if (errorBox) {
        // Exactly one message box with MailError, the caption "Error" and the error icon.
        QCOMPARE(started.dialogs.shown.size(), 1);
        QCOMPARE(started.dialogs.shown[0].kind, QStringLiteral("message"));
        QCOMPARE(started.dialogs.shown[0].text, MailError);
        QCOMPARE(started.dialogs.shown[0].caption, QStringLiteral("Error"));
        QCOMPARE(started.dialogs.shown[0].icon, MessageIcon::Error);
    } else {
        QVERIFY(started.dialogs.shown.isEmpty());
    }
    QVERIFY(started.main().isEnabled());
}

void MailCommandTest::emptyAlbumWarnsAndWritesNothing()
{
    StubMailClient client;
    PathFor path(client.folder());
    // Started with 0 makes the album empty.
    Started started(0);
    QFile::remove(attachmentPath());

    started.send();

    QCOMPARE(started.dialogs.texts(QStringLiteral("warning")),
             QStringList{QStringLiteral("Není uložen žádný obrázek, nelze odeslat.")});
    QCOMPARE(started.dialogs.shown.size(), 1);
    // Neither an attachment nor a call may be made after the warning.
    QVERIFY(!QFileInfo::exists(attachmentPath()));
    QCOMPARE(client.callCount(), 0);
}

void MailCommandTest::windowsAreDisabledOnlyWhileTheMailClientHasTheMessage()
{
    // The stub sleeps 0.6 s, so a timer at 200 ms fires while send is still waiting for it.
    StubMailClient client(0, QStringLiteral("0.6"));
    PathFor path(client.folder());
    Started started(1);
    started.main().show();
    // A window disabled before the send must stay disabled afterwards, so re-enabling may restore
    // only what the send disabled.
    QWidget alreadyDisabled;
    alreadyDisabled.setEnabled(false);
    alreadyDisabled.show();

    bool sampled = false;
    bool mainEnabledDuringSend = true;
    // The timer can fire only because the wait inside send keeps processing events.
    QTimer::singleShot(200, &started.main(), [&] {
        sampled = true;
        mainEnabledDuringSend = started.main().isEnabled();
    });
    started.send();

    QVERIFY(sampled);
    QVERIFY(!mainEnabledDuringSend);
    QVERIFY(started.main().isEnabled());
    QVERIFY(!alreadyDisabled.isEnabled());
    // The about box must neither be shown nor be left disabled.
    QVERIFY(!started.windows.AboutBox->isVisible());
    QVERIFY(started.windows.AboutBox->isEnabled());
}

void MailCommandTest::inputDuringTheHandOffIsDiscardedNotReplayed()
{
    StubMailClient client(0, QStringLiteral("0"), StubMailClient::UntilReleased);
    PathFor path(client.folder());
    Started started(1);
    TFrmMain &main = started.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Both labels are compared before and after, so a replayed click that moved the album would
    // change the text.
    const auto albumCounter = [&]() -> QString {
        return control<QLabel>(main, "LbPocet")->text() + QLatin1Char(' ') + control<QLabel>(main, "fmax")->text();
    };
    const QString counterBefore = albumCounter();

    // Clicks while the mail client has the message, as a person makes them: into the window
    // system's queue. Two on "Vložit fotografii", one on "Předchozí", one more on "Poslat
    // mailem". The mail client ends once the wait has taken all four clicks in.
    bool busyCursor = false;
    // The stub is released only at the fourth release, so send cannot return before all queued
    // clicks have been taken in.
    ReleaseCounter counter(4, [&] { client.release(); });
    // A zero-delay timer first runs once send is already waiting, which is when the busy cursor
    // and the clicks are checked and queued.
    QTimer::singleShot(0, &main, [&] {
        busyCursor = QGuiApplication::overrideCursor() != nullptr &&
                     QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        QCoreApplication::instance()->installEventFilter(&counter); // sees them before the wait does
        for (const char *name : {"ToolButton20", "ToolButton20", "Button1", "ToolButton9"}) {
            auto *button = main.findChild<QAbstractButton *>(QLatin1String(name));
            // Each click targets the centre of its button, mapped into the main window's
            // coordinates.
            queueClick(main.windowHandle(), button->mapTo(&main, button->rect().center()));
        }
    });
    started.send();
    QCoreApplication::processEvents(); // whatever was kept would be delivered now
    QCoreApplication::processEvents();

    QVERIFY(busyCursor);
    // The override cursor must be gone after send.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Nothing was replayed: the album still has one picture at position 0, and the queued mail
    // click started no second call.
    QCOMPARE(albumCounter(), counterBefore);
    QCOMPARE(main.album().count(), 1);
    QCOMPARE(main.album().cursor(), 0);
    QCOMPARE(client.callCount(), 1);
    QVERIFY(main.isEnabled());
}

void MailCommandTest::waitEndsAfterItsCapAndTheMailClientRunsOn()
{
    StubMailClient client(0, QStringLiteral("1.5"));
    // The script sleeps 1.5 s, far longer than the 200 cap given to the provider.
    XdgEmailProvider provider(client.program(), 200);
    MapiMessage message;
    QElapsedTimer clock;
    clock.start();
    // sendMail must report success although the script is still running.
    QCOMPARE(provider.sendMail(1, 0, message, MAPI_DIALOG), SUCCESS_SUCCESS);
    QVERIFY(clock.elapsed() < 1200);
    // done-0 is still absent, so sendMail returned before the script finished; the later wait
    // shows the script was not stopped.
    QVERIFY(!client.done(0));
    QTRY_VERIFY_WITH_TIMEOUT(client.done(0), 5000); // never killed
}

void MailCommandTest::attachmentFolderIsPrivateAndALinkIsNeverFollowed()
{
    const QString folder = MailAttachmentFolder(QStringLiteral("foto.jpg"));
    QVERIFY(folder.startsWith(QDir::tempPath() + QLatin1Char('/')));
    QCOMPARE(MailAttachmentFolder(QStringLiteral("foto.jpg")), folder); // once per run
    struct stat info
    {};
    QCOMPARE(stat(QFile::encodeName(folder).constData(), &info), 0);
    // Only the owner's permission bits are set: read, write and search.
    QCOMPARE(info.st_mode & 0777, 0700u);

    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    const QString attachment = folder + QStringLiteral("/foto.jpg");
    QFile::remove(attachment);
    // A symbolic link is placed where the attachment goes, pointing at a file outside the folder.
    QVERIFY(QFile::link(victim, attachment));

    // The write must throw PlatformError with the "Cannot create file" prefix rather than write
    // through the link.
    try {
        WriteAttachmentFile(attachment, "jpeg");
        QFAIL("a link at the attachment's place was written through");
    } catch (const PlatformError &error) {
        QVERIFY(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(attachment)));
    }
    // The linked file keeps its content.
    QVERIFY(readAll(victim) == "keep");
    QFile::remove(attachment);

    // A folder that has gone is made afresh.
    QVERIFY(QDir(folder).removeRecursively());
    const QString again = MailAttachmentFolder(QStringLiteral("foto.jpg"));
    QVERIFY(QFileInfo(again).isDir());
    WriteAttachmentFile(again + QStringLiteral("/foto.jpg"), "jpeg");
    QVERIFY(readAll(again + QStringLiteral("/foto.jpg")) == "jpeg");
}

QTEST_MAIN(MailCommandTest)
#include "MailCommandTest.moc"
