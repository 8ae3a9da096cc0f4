// The print-all command and the placement dialog, driven through the main window with a
// recording printer behind the print dialog.
#include "app/TFrmMain.h"
#include "output/PrintJob.h"
#include "output/TFrmNahled.h"
#include "platform/PictureBox.h"
#include "tests/output/RecordingCanvas.h"
#include "tests/output/StartedWithAlbum.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The warning both commands must show when the album is empty.
const QString NothingToPrint = QStringLiteral("Není uložen žádný obrázek, nelze tisknout.");

// Each shown dialog becomes its kind, plus ": text" when it has text, so a print dialog without
// text reads just "print".
QStringList kinds(const ScriptedDialogs &dialogs)
{
    QStringList result;
    for (const ScriptedDialogs::Shown &entry : dialogs.shown)
        result << entry.kind + (entry.text.isEmpty() ? QString() : QStringLiteral(": ") + entry.text);
    return result;
}

// compareImages returns an empty string on a match, so this is true when the picture matches a
// white solid of that size.
bool isBlank(const QImage &picture)
{
    return compareImages(picture, solid(Qt::white, 18, 19)).isEmpty();
}

} // namespace

class PrintCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Adds a 600-dpi recording printer with zero offsets and helpers for the print and placement
    // dialogs.
    struct Started : StartedWithAlbum
    {
        RecordingCanvas printer{600};

        using StartedWithAlbum::StartedWithAlbum;
        TFrmNahled &placement() { return *windows.FrmNahled; }
        // Queues one answer for one print dialog; with nothing queued, the dialog counts as
        // cancelled. The canvas is captured by reference and must outlive the command.
        void answerPrintDialog(RecordingCanvas &canvas)
        {
            dialogs.printers.push_back([&canvas] { return std::make_unique<ForwardingCanvas>(canvas); });
        }
        void answerPrintDialog() { answerPrintDialog(printer); }
        // Opens the placement dialog with "Tisknout foto", runs step while it is open, and
        // closes it with "Storno" unless step closed it.
        void whilePlacementOpen(const std::function<void(TFrmNahled &)> &step)
        {
            bool ran = false;
            // Queued before the command starts, so the zero timer fires from the event processing
            // the command runs while the placement dialog is open.
            QTimer::singleShot(0, &main(), [&] {
                ran = true;
                step(placement());
                // Closing with "Storno" lets the command return; without it the command would not
                // finish.
                if (placement().isVisible())
                    placement().ButtonStorno->click();
            });
            main().runCommand([this] { main().TiskClick(); });
            // Proves the step ran at all, since a dialog that never opened would leave the timer's
            // body unrun.
            QVERIFY(ran);
            QVERIFY(!placement().isVisible());
        }
    };

private Q_SLOTS:
    void emptyAlbumRefusesBothCommandsBeforeThePrintDialog_data();
    void emptyAlbumRefusesBothCommandsBeforeThePrintDialog();
    void printAllPutsTheAlbumInSlotOrder_data();
    void printAllPutsTheAlbumInSlotOrder();
    void cancelledPrintDialogPrintsNothingAndKeepsTheHolders();
    void firstShowingPreviewsTheSnapshotInSlotOne();
    void positionButtonSixPreviewsAndPrintsAtSlotSix();
    void manualPlacementMovesThePreviewAndPrintsAtTheMillimetres();
    void physicalOffsetsMoveEveryPlacement();
    void spinEditTextThatIsNoNumberCountsAsZero();
    void stateIsKeptBetweenShowingsAndTheNewSnapshotShown();
    void cancelledPrintDialogClosesThePlacementDialogWithoutAPage();
    void printerErrorIsShownAndPrintsNothing();
};

void PrintCommandsTest::emptyAlbumRefusesBothCommandsBeforeThePrintDialog_data()
{
    QTest::addColumn<bool>("printAll");
    QTest::newRow("print all") << true;
    QTest::newRow("print the shown snapshot") << false;
}

void PrintCommandsTest::emptyAlbumRefusesBothCommandsBeforeThePrintDialog()
{
    QFETCH(bool, printAll);
    Started started(0);
    started.answerPrintDialog();
    const QImage marker = solid(Qt::red);
    // Holders are named from 1, so index 0 is "ImageX1"; the red marker shows whether a holder was
    // overwritten.
    control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(0 + 1))->setPicture(marker);

    started.main().runCommand([&] { printAll ? started.main().ToolButton3Click() : started.main().TiskClick(); });

    QCOMPARE(started.dialogs.texts(QStringLiteral("warning")), QStringList{NothingToPrint});
    QCOMPARE(started.dialogs.shown.size(), 1);
    // The queued answer is still there, so no print dialog took it.
    QCOMPARE(started.dialogs.printers.size(), size_t(1)); // the print dialog never opened
    QVERIFY(!started.placement().isVisible());
    QCOMPARE(control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(0 + 1))->picture(), marker);
}

void PrintCommandsTest::printAllPutsTheAlbumInSlotOrder_data()
{
    QTest::addColumn<int>("albumCount");
    QTest::newRow("one snapshot") << 1;
    QTest::newRow("five snapshots") << 5;
    QTest::newRow("nine snapshots") << 9;
}

void PrintCommandsTest::printAllPutsTheAlbumInSlotOrder()
{
    QFETCH(int, albumCount);
    // The second argument is the index of the shown snapshot.
    Started started(albumCount, albumCount - 1);
    started.answerPrintDialog();

    started.main().runCommand([&] { started.main().ToolButton3Click(); });

    QCOMPARE(kinds(started.dialogs), QStringList{"print"});
    QCOMPARE(started.printer.title, QStringLiteral("Foto"));
    QCOMPARE(started.printer.calls.count(QStringLiteral("begin")), 1);
    QCOMPARE(started.printer.calls.count(QStringLiteral("end")), 1);
    // Print all always draws nine holders, blank ones included.
    QCOMPARE(started.printer.draws.size(), 9);
    for (int k = 0; k < 9; ++k) {
        const RecordingCanvas::Draw &draw = started.printer.draws[k];
        const QPoint slot = PrintSlot(k + 1);
        // Each target comes from PrintRect for a 220 x 295 holder at 96 pixels per inch, placed at
        // that slot's position.
        QCOMPARE(draw.target, PrintRect(started.printer, 96, {}, QSize(220, 295), slot.x(), slot.y()));
        if (k < albumCount)
            QCOMPARE(compareImages(draw.picture, solid(albumColour(k))), QString());
        else
            QVERIFY2(isBlank(draw.picture), qPrintable(QStringLiteral("slot %1 should print white").arg(k + 1)));
    }
}

void PrintCommandsTest::cancelledPrintDialogPrintsNothingAndKeepsTheHolders()
{
    Started started(2);
    const QImage marker = solid(Qt::red);
    for (PictureBox *holder : printHolders(started.main()))
        holder->setPicture(marker);

    // No printer answer is queued, so the print dialog counts as cancelled.
    started.main().runCommand([&] { started.main().ToolButton3Click(); }); // no printer: cancelled

    QCOMPARE(kinds(started.dialogs), QStringList{"print"});
    QVERIFY(started.printer.calls.isEmpty());
    for (PictureBox *holder : printHolders(started.main()))
        QCOMPARE(holder->picture(), marker);
}

// On first showing the dialog uses automatic placement in slot one, previews the shown snapshot
// (album index 1) and keeps the manual preview hidden at the origin.
void PrintCommandsTest::firstShowingPreviewsTheSnapshotInSlotOne()
{
    Started started(3, 1);
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        QVERIFY(dialog.RadioButtonAuto->isChecked());
        QVERIFY(dialog.RadioButton[0]->isChecked());
        QCOMPARE(compareImages(dialog.Image[0]->picture(), solid(albumColour(1))), QString());
        for (int k = 1; k < 9; ++k)
            QVERIFY(isBlank(dialog.Image[k]->picture()));
        for (PictureBox *slot : dialog.Image)
            QVERIFY(slot->isVisible());
        QVERIFY(!dialog.ImagePohyb->isVisible());
        QCOMPARE(dialog.ImagePohyb->pos(), QPoint(0, 0));
        QCOMPARE(dialog.SpinEditL->value(), 0);
        QCOMPARE(dialog.SpinEditT->value(), 0);
    });
}

void PrintCommandsTest::positionButtonSixPreviewsAndPrintsAtSlotSix()
{
    Started started(2, 0);
    started.answerPrintDialog();
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        // Index 5 is the sixth position button; only that preview slot gets the snapshot.
        dialog.RadioButton[5]->click();
        QCOMPARE(compareImages(dialog.Image[5]->picture(), solid(albumColour(0))), QString());
        for (int k = 0; k < 9; ++k)
            if (k != 5)
                QVERIFY(isBlank(dialog.Image[k]->picture()));
        dialog.ButtonTisk->click();
    });

    QCOMPARE(started.printer.title, QStringLiteral("Foto"));
    QCOMPARE(started.printer.draws.size(), 9);
    for (int k = 0; k < 9; ++k) {
        const RecordingCanvas::Draw &draw = started.printer.draws[k];
        if (k == 5) {
            // Slot six at 600 dpi; the size matches the manual placement print.
            QCOMPARE(draw.target, QRect(3300, 2306, 1381, 1850));
            QCOMPARE(compareImages(draw.picture, solid(albumColour(0))), QString());
        } else {
            QVERIFY(isBlank(draw.picture));
        }
    }
}

void PrintCommandsTest::manualPlacementMovesThePreviewAndPrintsAtTheMillimetres()
{
    Started started(1);
    started.answerPrintDialog();
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        dialog.SpinEditL->setValue(10);
        dialog.SpinEditT->setValue(20);
        // 10 and 20 millimetres move the preview to (12, 24) even while it is hidden.
        QCOMPARE(dialog.ImagePohyb->pos(), QPoint(12, 24)); // moves while still hidden
        dialog.RadioButtonRuce->click();
        for (PictureBox *slot : dialog.Image)
            QVERIFY(!slot->isVisible());
        QVERIFY(dialog.ImagePohyb->isVisible());
        QCOMPARE(compareImages(dialog.ImagePohyb->picture(), solid(albumColour(0))), QString());
        // Setting the line edit's text acts like typing; 200 millimetres gives a top of 247.
        dialog.SpinEditT->findChild<QLineEdit *>()->setText(QStringLiteral("200")); // typing moves it at once
        QCOMPARE(dialog.ImagePohyb->pos(), QPoint(12, 247));
        // Set back to 20 so the print is checked at 20 millimetres.
        dialog.SpinEditT->setValue(20);

        dialog.RadioButtonAuto->click();
        for (PictureBox *slot : dialog.Image)
            QVERIFY(slot->isVisible());
        QVERIFY(!dialog.ImagePohyb->isVisible());
        dialog.RadioButtonRuce->click();
        dialog.ButtonTisk->click();
    });

    // Manual placement prints one picture, not nine; at 600 dpi, 10 and 20 millimetres land at
    // (231, 468).
    QCOMPARE(started.printer.draws.size(), 1);
    QCOMPARE(started.printer.draws[0].target.topLeft(), QPoint(231, 468));
    QCOMPARE(started.printer.draws[0].target.size(), QSize(1381, 1850));
    QCOMPARE(compareImages(started.printer.draws[0].picture, solid(albumColour(0))), QString());
    // The print also leaves holder one showing the snapshot and the other holders white.
    QCOMPARE(compareImages(control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(0 + 1))->picture(),
                           solid(albumColour(0))),
             QString());
    for (int k = 1; k < 9; ++k)
        QVERIFY(isBlank(control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(k + 1))->picture()));
}

void PrintCommandsTest::physicalOffsetsMoveEveryPlacement()
{
    Started started(1);
    // A canvas with physical offsets of 50 and 60 shifts every target left and up by those
    // amounts.
    RecordingCanvas offset(600, 50, 60);
    started.answerPrintDialog(offset);
    started.main().runCommand([&] { started.main().ToolButton3Click(); });
    QCOMPARE(offset.draws.size(), 9);
    QCOMPARE(offset.draws[0].target.topLeft(), QPoint(156 - 50, 93 - 60));
    QCOMPARE(offset.draws[8].target.topLeft(), QPoint(3300 - 50, 4518 - 60));
    // The main window keeps the offsets negated.
    QCOMPARE(started.main().printOffsets().x, -50);
    QCOMPARE(started.main().printOffsets().y, -60);

    RecordingCanvas manual(600, 50, 60);
    started.answerPrintDialog(manual);
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        dialog.RadioButtonRuce->click();
        dialog.SpinEditL->setValue(10);
        dialog.SpinEditT->setValue(20);
        dialog.ButtonTisk->click();
    });
    QCOMPARE(manual.draws.size(), 1);
    // Manual placement is shifted by the same offsets.
    QCOMPARE(manual.draws[0].target.topLeft(), QPoint(231 - 50, 468 - 60));
}

void PrintCommandsTest::spinEditTextThatIsNoNumberCountsAsZero()
{
    Started started(1);
    started.answerPrintDialog();
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        dialog.RadioButtonRuce->click();
        dialog.SpinEditL->setValue(50);
        dialog.SpinEditT->setValue(50);
        // Emptied text counts as zero, so both the preview and the print go to the origin.
        dialog.SpinEditL->findChild<QLineEdit *>()->setText(QString());
        dialog.SpinEditT->findChild<QLineEdit *>()->setText(QString());
        QCOMPARE(dialog.ImagePohyb->pos(), QPoint(0, 0));
        dialog.ButtonTisk->click();
    });
    QCOMPARE(started.printer.draws.size(), 1);
    QCOMPARE(started.printer.draws[0].target.topLeft(), QPoint(0, 0));
}

void PrintCommandsTest::stateIsKeptBetweenShowingsAndTheNewSnapshotShown()
{
    Started started(3, 0);
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        // Slot four and 100 millimetres left; the preview's x becomes 123.
        dialog.RadioButton[3]->click();
        dialog.SpinEditL->setValue(100);
        dialog.RadioButtonRuce->click();
    });
    // The shown snapshot changes between showings.
    started.show(2);
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        // Mode, slot and millimetres survive the closing, and both previews take the newly shown
        // snapshot.
        QVERIFY(dialog.RadioButtonRuce->isChecked());
        QVERIFY(dialog.RadioButton[3]->isChecked());
        QCOMPARE(dialog.SpinEditL->value(), 100);
        QCOMPARE(dialog.ImagePohyb->pos(), QPoint(123, 0));
        QVERIFY(dialog.ImagePohyb->isVisible());
        QVERIFY(!dialog.Image[3]->isVisible());
        QCOMPARE(compareImages(dialog.ImagePohyb->picture(), solid(albumColour(2))), QString());
        QCOMPARE(compareImages(dialog.Image[3]->picture(), solid(albumColour(2))), QString());
    });
}

void PrintCommandsTest::cancelledPrintDialogClosesThePlacementDialogWithoutAPage()
{
    Started started(1);
    const QImage marker = solid(Qt::red);
    // Holder five carries a marker to show a cancelled print leaves holders untouched.
    control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(4 + 1))->setPicture(marker);
    started.whilePlacementOpen([&](TFrmNahled &dialog) {
        // A cancelled print dialog also closes the placement dialog.
        dialog.ButtonTisk->click(); // no printer scripted: the print dialog is cancelled
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(started.printer.calls.isEmpty());
    QCOMPARE(control<PictureBox>(started.main(), QStringLiteral("ImageX%1").arg(4 + 1))->picture(), marker);
    QCOMPARE(kinds(started.dialogs), QStringList{"print"});
}

void PrintCommandsTest::printerErrorIsShownAndPrintsNothing()
{
    Started started(1);
    // Starting the page fails, so the printer's error is shown and nothing is drawn.
    started.printer.failBegin = true;
    started.answerPrintDialog();
    started.main().runCommand([&] { started.main().ToolButton3Click(); });
    QCOMPARE(started.dialogs.texts(QStringLiteral("error")),
             QStringList{QStringLiteral("Printer selected is not valid")});
    QVERIFY(started.printer.draws.isEmpty());
}

// The moc output has to be included because the Q_OBJECT class is declared in this file.
QTEST_MAIN(PrintCommandsTest)
#include "PrintCommandsTest.moc"
