#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A print server of the test's own: cupsd on a local socket in a private folder, with one
// cups-pdf queue whose PPD gives A4 paper margins (left 18 pt, top 36 pt, so the printable
// area is offset from the sheet's corner) and which writes its PDFs into outputFolder().
// CUPS_SERVER points at it while it lives, so libcups (and Qt through it) prints there.
class PrivatePrintServer
{
public:
    // Whether the machine can run one: cupsd, the cups-pdf backend, and root (cups-pdf
    // refuses to run otherwise). Empty when it can, else what is missing.
    static QString missing();

    PrivatePrintServer();
    ~PrivatePrintServer();

    PrivatePrintServer(const PrivatePrintServer &) = delete;
    PrivatePrintServer &operator=(const PrivatePrintServer &) = delete;

    // Empty when the server runs with its queue, else why not (with the server's log).
    const QString &error() const { return m_error; }
    QString queue() const { return QStringLiteral("KadeloTest"); }
    QString outputFolder() const { return m_root.filePath(QStringLiteral("out")); }

    // Runs one of the CUPS command line tools against this server; its output, or an
    // error text in error() when it fails.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr);

    // Waits (at most timeoutMs) until the queue holds no unfinished job and a PDF that was
    // not in `known` is in the output folder; returns its path, or empty (see error()).
    QString waitForNewPdf(const QStringList &known, int timeoutMs = 60000);
    QStringList pdfs() const;

    QString log() const;

private:
    bool start();

    QTemporaryDir m_root;
    QString m_instance;
    QString m_instanceConfig;
    QString m_previousServer;
    bool m_hadServer = false;
    QProcess m_cupsd;
    QString m_error;
};
