// Printing through a real print queue: a private CUPS server with a cups-pdf queue whose
// paper has margins, reached the way every printer is (QPrinter on CUPS). The PDF the queue
// makes shows where each snapshot landed on the sheet. Without cupsd this may skip on a
// developer's machine; under CI it must run.
#include "app/TFrmMain.h"
#include "output/PrintJob.h"
#include "output/TFrmNahled.h"
#include "platform/QtPrinterCanvas.h"
#include "tests/output/PdfPage.h"
#include "tests/output/PrivatePrintServer.h"
#include "tests/output/StartedWithAlbum.h"

#include <QAbstractButton>
#include <QImageReader>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

class PrintQueueTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrivatePrintServer> m_server;
    int m_resolution = 0; // of the queue's printer, as the last job had it

    // The print dialog's answer: the queue, as the dialog's QPrinter would name it, at the
    // queue's own resolution (300 dpi keeps the sheet's picture small).
    void answerPrintDialogWithQueue(StartedWithAlbum &started)
    {
        const QString queue = m_server->queue();
        started.dialogs.printers.push_back([this, queue] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setPrinterName(queue);
            printer->setResolution(300);
            m_resolution = printer->resolution();
            return std::make_unique<QtPrinterCanvas>(std::move(printer));
        });
    }

    QImage printedPage(const QStringList &known, QString *title)
    {
        const QString pdf = m_server->waitForNewPdf(known);
        if (pdf.isEmpty())
            return {};
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
        pdfinfo.waitForFinished(60000);
        for (const QString &line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("Title:")))
                *title = line.mid(6).trimmed();
        return rasterisePdf(pdf, m_resolution);
    }

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void printAllPutsEverySnapshotInItsSlotOfTheSheet();
    void placedSnapshotLandsInItsSlotOfTheSheet();
    void queueThatRefusesTheJobIsReported();
    void largePrintFillsThePageUpToEighteenCentimetres();
};

void PrintQueueTest::initTestCase()
{
    const bool underCi = qEnvironmentVariable("CI") == QStringLiteral("true");
    const QString missing = PrivatePrintServer::missing();
    if (!missing.isEmpty()) {
        if (underCi)
            QFAIL(qPrintable(QStringLiteral("a private print server is needed under CI: ") + missing));
        QSKIP(qPrintable(QStringLiteral("no private print server: ") + missing));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("pdftoppm and pdfinfo (poppler-utils) are needed");
    m_server = std::make_unique<PrivatePrintServer>();
    QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
    QImageReader::setAllocationLimit(512); // a whole A4 page at the printer's resolution
}

void PrintQueueTest::cleanupTestCase()
{
    m_server.reset();
}

void PrintQueueTest::printAllPutsEverySnapshotInItsSlotOfTheSheet()
{
    StartedWithAlbum started(9);
    answerPrintDialogWithQueue(started);
    const QStringList known = m_server->pdfs();
    started.main().runCommand([&] { started.main().ToolButton3Click(); });
    QCOMPARE(started.dialogs.texts(QStringLiteral("error")), QStringList());

    // The queue's paper has margins: the job's offsets are minus the printable area's offset.
    QVERIFY(started.main().printOffsets().x < 0);
    QVERIFY(started.main().printOffsets().y < 0);
    QString title;
    const QImage page = printedPage(known, &title);
    QVERIFY2(!page.isNull(), qPrintable(m_server->error()));
    // cups-pdf writes the job's title as a PostScript string, parentheses and all.
    QCOMPARE(title.remove(QLatin1Char('(')).remove(QLatin1Char(')')), PrintDocumentTitle());
    for (int slot = 1; slot <= 9; ++slot) {
        const QString mismatch = slotMismatch(page, slot, m_resolution, albumColour(slot - 1));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
}

void PrintQueueTest::placedSnapshotLandsInItsSlotOfTheSheet()
{
    StartedWithAlbum started(2, 1);
    answerPrintDialogWithQueue(started);
    const QStringList known = m_server->pdfs();
    TFrmNahled &dialog = *started.windows.FrmNahled;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.findChild<QAbstractButton *>(QStringLiteral("RadioButton6"))->click();
        dialog.findChild<QAbstractButton *>(QStringLiteral("ButtonTisk"))->click();
    });
    started.main().runCommand([&] { started.main().TiskClick(); });
    QCOMPARE(started.dialogs.texts(QStringLiteral("error")), QStringList());

    QString title;
    const QImage page = printedPage(known, &title);
    QVERIFY2(!page.isNull(), qPrintable(m_server->error()));
    QCOMPARE(title.remove(QLatin1Char('(')).remove(QLatin1Char(')')), PrintDocumentTitle());
    const QString mismatch = slotMismatch(page, 6, m_resolution, albumColour(1));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    for (const int other : {1, 5, 9})
        QVERIFY(isWhite(page.pixel(slotOnSheet(other, m_resolution).center())));
}

void PrintQueueTest::queueThatRefusesTheJobIsReported()
{
    QVERIFY2(m_server->run(QStringLiteral("cupsreject"), {m_server->queue()}), qPrintable(m_server->error()));
    StartedWithAlbum started(1);
    answerPrintDialogWithQueue(started);
    started.main().runCommand([&] { started.main().ToolButton3Click(); });
    QVERIFY2(m_server->run(QStringLiteral("cupsaccept"), {m_server->queue()}), qPrintable(m_server->error()));

    const QStringList errors = started.dialogs.texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("Cannot print to \"%1\". ").arg(m_server->queue())),
             qPrintable(errors.at(0)));
    QVERIFY(errors.at(0).size() > QStringLiteral("Cannot print to \"%1\". ").arg(m_server->queue()).size());
}

// The shown snapshot's look printed large: one page, the look's colour over a box 18 cm high in
// the look's proportions, a caption line under it.
void PrintQueueTest::largePrintFillsThePageUpToEighteenCentimetres()
{
    StartedWithAlbum started(2, 1);
    answerPrintDialogWithQueue(started);
    const QStringList known = m_server->pdfs();
    started.main().runCommand([&] { started.main().TisknoutVelkyObrazek1Click(); });
    QCOMPARE(started.dialogs.texts(QStringLiteral("error")), QStringList());

    QString title;
    const QImage page = printedPage(known, &title);
    QVERIFY2(!page.isNull(), qPrintable(m_server->error()));
    QCOMPARE(title.remove(QLatin1Char('(')).remove(QLatin1Char(')')), PrintDocumentTitle());
    QRect look;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (nearColour(page.pixel(x, y), albumColour(1)))
                look |= QRect(x, y, 1, 1);
    QVERIFY(!look.isEmpty());
    const double heightCm = look.height() * 2.54 / m_resolution;
    QVERIFY2(std::abs(heightCm - 18.0) < 0.1, qPrintable(QString::number(heightCm)));
    QVERIFY2(std::abs(double(look.width()) / look.height() - 229.0 / 312.0) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(look.width()).arg(look.height())));
    // The caption's ink lies under the look, within a centimetre.
    bool captionInked = false;
    for (int y = look.bottom() + 1; y < look.bottom() + m_resolution * 10 / 25 && y < page.height(); ++y)
        for (int x = look.left(); x <= look.right() && !captionInked; ++x)
            captionInked = qGray(page.pixel(x, y)) < 100;
    QVERIFY(captionInked);
}

QTEST_MAIN(PrintQueueTest)
#include "PrintQueueTest.moc"
