/*
 * Runs a private cupsd for the tests and drives it with the CUPS command line tools. The
 * constructor lays out a temporary folder with cupsd's configuration, writes a per-instance
 * cups-pdf configuration, starts cupsd in the foreground and points CUPS_SERVER at its socket. It
 * then polls until the server answers and adds a cups-pdf queue whose PPD has a shrunk A4
 * printable area. run() wraps each tool and records any failure in m_error, which log() enriches
 * with the server's logs. waitForNewPdf polls until the queue is empty and a new PDF appears; the
 * destructor stops cupsd, removes the instance configuration and restores CUPS_SERVER.
 */
#include "tests/output/PrivatePrintServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both are checked by missing(); the PPD is also read and edited by start().
const QString CupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString CupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// cups-pdf reads the configuration of queue URI cups-pdf:/NAME from here, nowhere else.
const QString CupsPdfConfigFolder = QStringLiteral("/etc/cups");

// Fails if the file cannot be opened or fewer bytes were written than the UTF-8 text holds.
bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Falls back to /usr/sbin and /sbin when cupsd is not found on the search path.
QString cupsd()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

} // namespace

// Returns the first missing requirement in this order; the root check comes last, so a non-root
// machine without cups is told about cups first.
QString PrivatePrintServer::missing()
{
    if (cupsd().isEmpty())
        return QStringLiteral("cupsd (Debian package cups) is not installed");
    if (!QFileInfo::exists(CupsPdfBackend) || !QFileInfo::exists(CupsPdfPpd))
        return QStringLiteral("cups-pdf (Debian package printer-driver-cups-pdf) is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("lpadmin"),
                                       {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")})
            .isEmpty())
        return QStringLiteral("lpadmin (Debian package cups-client) is not installed");
    if (geteuid() != 0)
        return QStringLiteral("cups-pdf writes its files only for a server run as root");
    return {};
}

// The instance name carries the process ID, so each test process gets its own cups-pdf
// configuration file in the shared folder. Both the old CUPS_SERVER value and whether it was set
// at all are kept, so the destructor can tell an empty variable from an unset one.
PrivatePrintServer::PrivatePrintServer()
    : m_instance(QStringLiteral("kadelotest%1").arg(QCoreApplication::applicationPid())),
      m_instanceConfig(CupsPdfConfigFolder + QStringLiteral("/cups-pdf-%1.conf").arg(m_instance)),
      m_previousServer(qEnvironmentVariable("CUPS_SERVER")), m_hadServer(qEnvironmentVariableIsSet("CUPS_SERVER"))
{
    // start() can fail without a message (an invalid temporary folder returns false at once),
    // hence the generic text.
    if (!start() && m_error.isEmpty())
        m_error = QStringLiteral("the print server did not start");
}

PrivatePrintServer::~PrivatePrintServer()
{
    // Asks cupsd to stop and kills it only if it has not exited within 30 s.
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(30000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(30000);
        }
    }
    // This file lies outside the temporary folder, so nothing else removes it.
    QFile::remove(m_instanceConfig);
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer.toLocal8Bit());
    else
        qunsetenv("CUPS_SERVER");
}

bool PrivatePrintServer::start()
{
    if (!m_root.isValid())
        return false;
    const QString root = m_root.path();
    // The filters run as the server's own user: they must get into the folder and its spool.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    for (const char *folder : {"etc/ppd", "spool", "tmp", "cache", "state", "log", "out"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    // Sticky and world-writable like a system /tmp, so processes under any user can create
    // temporary files there.
    chmod(QFile::encodeName(m_root.filePath(QStringLiteral("tmp"))).constData(), 01777);

    const QString socket = m_root.filePath(QStringLiteral("cups.sock"));
    // Listens only on a socket inside the folder, with no web interface or browsing. Access is
    // open to all, so the test's tools need no authentication.
    const QString conf = QStringLiteral("Listen %1\n"
                                        "LogLevel warn\n"
                                        "WebInterface No\n"
                                        "Browsing No\n"
                                        "DefaultAuthType None\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                        "</Policy>\n")
                             .arg(socket);
    // Puts every file cupsd reads or writes under the temporary folder, so the machine's own
    // server state is untouched.
    const QString files = QStringLiteral("ServerRoot %1/etc\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/tmp\n"
                                         "CacheDir %1/cache\n"
                                         "StateDir %1/state\n"
                                         "AccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\n"
                                         "SystemGroup root\n")
                              .arg(root);
    // cups-pdf writes its PDFs into root/out, the folder that outputFolder() and pdfs() read.
    const QString cupsPdf = QStringLiteral("Out %1/out\n"
                                           "AnonDirName %1/out\n"
                                           "Spool %1/cups-pdf-spool\n"
                                           "Log %1/log\n"
                                           "Grp root\n"
                                           "Label 1\n")
                                .arg(root);
    QFile ppdSource(CupsPdfPpd);
    if (!ppdSource.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read %1").arg(CupsPdfPpd);
        return false;
    }
    QString ppd = QString::fromLatin1(ppdSource.readAll());
    // The whole A4 sheet in points; start fails if the PPD lacks this exact line, rather than
    // running a queue without margins.
    const QString fullSheet = QStringLiteral("*ImageableArea A4/A4: \"0 0 595 842\"");
    if (!ppd.contains(fullSheet)) {
        m_error = QStringLiteral("%1 has no A4 printable area to change").arg(CupsPdfPpd);
        return false;
    }
    // A smaller printable area gives the printer a nonzero offset, which the print tests expect to
    // see cancelled by negative job offsets.
    ppd.replace(fullSheet, QStringLiteral("*ImageableArea A4/A4: \"18 36 577 806\""));
    const QString ppdPath = m_root.filePath(QStringLiteral("queue.ppd"));
    // The conditions short-circuit, so the first write that fails stops the rest; the last file
    // goes into the system configuration folder.
    if (!writeText(m_root.filePath(QStringLiteral("cupsd.conf")), conf) ||
        !writeText(m_root.filePath(QStringLiteral("cups-files.conf")), files) || !writeText(ppdPath, ppd) ||
        !writeText(m_instanceConfig, cupsPdf)) {
        m_error = QStringLiteral("cannot write the server's configuration (%1)").arg(m_instanceConfig);
        return false;
    }

    m_cupsd.setProgram(cupsd());
    // -f keeps cupsd in the foreground, so QProcess owns the server and terminate() in the
    // destructor ends it.
    m_cupsd.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), m_root.filePath(QStringLiteral("cupsd.conf")),
                          QStringLiteral("-s"), m_root.filePath(QStringLiteral("cups-files.conf"))});
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(30000)) {
        m_error = QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    // Set before polling, because run() launches the CUPS tools, which find the server through
    // this variable.
    qputenv("CUPS_SERVER", QFile::encodeName(socket));

    // Ready once it answers; a server that ends instead has failed.
    const QDeadlineTimer deadline(60000);
    bool answering = false;
    // The loop ends early if cupsd exits, so a crashed server is reported without waiting out the
    // full 60 s.
    while (!deadline.hasExpired() && m_cupsd.state() == QProcess::Running) {
        QString output;
        if (run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &output) &&
            output.contains(QStringLiteral("is running"))) {
            answering = true;
            break;
        }
        QThread::msleep(100);
    }
    if (!answering) {
        // Adds the server's own output and its logs, which usually hold the reason it failed.
        m_error = QStringLiteral("cupsd does not answer: %1\n%2").arg(QString::fromLocal8Bit(m_cupsd.readAll()), log());
        return false;
    }
    // Clears errors left by failed lpstat polls, so a server that came up reports an empty
    // error().
    m_error.clear();
    // -E enables the queue; the device URI cups-pdf:/<instance> makes cups-pdf read the instance
    // configuration written above.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/") + m_instance, QStringLiteral("-P"), ppdPath}))
        return false;
    // Both are needed before a job is taken and printed; PrintQueueTest later rejects and
    // re-accepts the queue through run().
    return run(QStringLiteral("cupsenable"), {queue()}) && run(QStringLiteral("cupsaccept"), {queue()});
}

bool PrivatePrintServer::run(const QString &program, const QStringList &arguments, QString *output)
{
    // A tool found on neither path leaves path empty; the start then fails, and the failure is
    // reported through m_error like any other.
    QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, arguments);
    const bool finished = process.waitForFinished(60000);
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output)
        *output = text;
    // Success needs all three conditions: the tool finished within 60 s, it exited normally, and
    // its exit code was zero.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    // Records the command and its merged output; m_error is overwritten, not appended to.
    m_error = QStringLiteral("%1 %2 failed: %3").arg(program, arguments.join(QLatin1Char(' ')), text);
    return false;
}

QStringList PrivatePrintServer::pdfs() const
{
    // Returns names only, sorted by name; callers compare these against an earlier list to find
    // new files.
    return QDir(outputFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

QString PrivatePrintServer::waitForNewPdf(const QStringList &known, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QString pending;
        // PDFs are looked at only once lpstat answers and lists no unfinished job, so a file
        // cups-pdf is still writing is not returned.
        const bool asked = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue()}, &pending);
        if (asked && pending.trimmed().isEmpty()) {
            // Returns the full path of the first new name in name order, even when more than one
            // is new.
            for (const QString &pdf : pdfs())
                if (!known.contains(pdf))
                    return QDir(outputFolder()).filePath(pdf);
        }
        QThread::msleep(200);
    }
    // Adds the logs on timeout, so a job that never produced a PDF shows why.
    m_error = QStringLiteral("no new PDF from queue %1 within %2 s\n%3").arg(queue()).arg(timeoutMs / 1000).arg(log());
    return {};
}

QString PrivatePrintServer::log() const
{
    QString text;
    // Adds a header line for each log file and keeps only the last 4000 bytes of each, so error
    // texts stay readable.
    for (const QString &name : QDir(m_root.filePath(QStringLiteral("log"))).entryList(QDir::Files)) {
        QFile file(m_root.filePath(QStringLiteral("log/") + name));
        if (file.open(QIODevice::ReadOnly))
            text += QStringLiteral("--- %1\n").arg(name) + QString::fromLocal8Bit(file.readAll().right(4000));
    }
    return text;
}
