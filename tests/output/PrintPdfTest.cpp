// Printing end to end: pages printed to a 600 dpi PDF file, rasterised with pdftoppm, and
// each snapshot looked for where its slot puts it on the sheet.
#include "app/TFrmMain.h"
#include "output/PrintJob.h"
#include "output/TFrmNahled.h"
#include "platform/QtPrinterCanvas.h"
#include "tests/output/PdfPage.h"
#include "tests/output/StartedWithAlbum.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QImageReader>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>

namespace {

constexpr int Dpi = 600;

std::unique_ptr<PrinterCanvas> pdfPrinter(const QString &fileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(Dpi);
    printer->setOutputFileName(fileName);
    return std::make_unique<QtPrinterCanvas>(std::move(printer));
}

} // namespace

class PrintPdfTest : public QObject
{
    Q_OBJECT

private:
    struct Started : StartedWithAlbum
    {
        using StartedWithAlbum::StartedWithAlbum;
        QString pdf() { return folder.path() + QStringLiteral("/page.pdf"); }
        void answerPrintDialogWithPdf()
        {
            const QString file = pdf();
            dialogs.printers.push_back([file] { return pdfPrinter(file); });
        }
        // Everything in the folder that the printer may have left: the file and any
        // temporary file beside it.
        QStringList printedFiles() const
        {
            return QDir(folder.path()).entryList({QStringLiteral("page.pdf*")}, QDir::Files | QDir::Hidden);
        }
    };

    // Checks that the page shows colour inside the slot's printer rectangle, to one pixel.
    static void verifySlot(const QImage &page, int slot, const QColor &colour)
    {
        const QString mismatch = slotMismatch(page, slot, Dpi, colour);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

private Q_SLOTS:
    void initTestCase();
    void printAllPutsNineSnapshotsInTheirSlots();
    void placedSnapshotLandsInSlotSix();
    void fullDiskIsReportedAndLeavesNoPartialFile_data();
    void fullDiskIsReportedAndLeavesNoPartialFile();
};

void PrintPdfTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    QImageReader::setAllocationLimit(512); // a whole A4 page at 600 dpi
}

void PrintPdfTest::printAllPutsNineSnapshotsInTheirSlots()
{
    Started started(9);
    started.answerPrintDialogWithPdf();
    started.main().runCommand([&] { started.main().ToolButton3Click(); });
    QVERIFY(started.dialogs.texts(QStringLiteral("error")).isEmpty());

    QCOMPARE(started.printedFiles(), QStringList{QStringLiteral("page.pdf")});
    const QImage page = rasterisePdf(started.pdf(), Dpi);
    QVERIFY(!page.isNull());
    // The PDF printer keeps a margin; the job's offsets cancel it, so slots count from the sheet's corner.
    QVERIFY(started.main().printOffsets().x < 0);
    for (int slot = 1; slot <= 9; ++slot)
        verifySlot(page, slot, albumColour(slot - 1));
}

void PrintPdfTest::placedSnapshotLandsInSlotSix()
{
    Started started(2);
    started.answerPrintDialogWithPdf();
    TFrmNahled &dialog = *started.windows.FrmNahled;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.RadioButton[5]->click();
        dialog.ButtonTisk->click();
    });
    started.main().runCommand([&] { started.main().TiskClick(); });
    QVERIFY(started.dialogs.texts(QStringLiteral("error")).isEmpty());

    const QImage page = rasterisePdf(started.pdf(), Dpi);
    QVERIFY(!page.isNull());
    verifySlot(page, 6, albumColour(0));
    for (const int other : {1, 5, 9})
        QVERIFY(isWhite(page.pixel(slotOnSheet(other, Dpi).center())));
}

void PrintPdfTest::fullDiskIsReportedAndLeavesNoPartialFile_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("a new file") << QByteArray();
    QTest::newRow("over an earlier print") << QByteArray("%PDF-1.4 an earlier page\n%%EOF\n");
}

// The page of nine snapshots takes some kilobytes; the disk takes one.
void PrintPdfTest::fullDiskIsReportedAndLeavesNoPartialFile()
{
    QFETCH(QByteArray, existing);
    Started started(9);
    if (!existing.isEmpty())
        started.folder.writeFile(QStringLiteral("page.pdf"), existing);
    started.answerPrintDialogWithPdf();
    {
        FileSizeLimit fullDisk(1024);
        QVERIFY(fullDisk.active());
        started.main().runCommand([&] { started.main().ToolButton3Click(); });
    }

    QCOMPARE(started.dialogs.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(started.pdf(), QString::fromLocal8Bit(std::strerror(EFBIG)))});
    if (existing.isEmpty()) {
        QCOMPARE(started.printedFiles(), QStringList());
    } else {
        QCOMPARE(started.printedFiles(), QStringList{QStringLiteral("page.pdf")});
        QCOMPARE(readAll(started.pdf()), existing);
    }
}

QTEST_MAIN(PrintPdfTest)
#include "PrintPdfTest.moc"
