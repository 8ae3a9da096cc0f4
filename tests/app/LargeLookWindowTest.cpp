// "Ukázat klientce" and "Exportovat velký obrázek..." on the program as it starts, through
// real key presses and the scripted save dialog.
#include "album/PresentationWindow.h"
#include "app/TFrmMain.h"
#include "fitting/FittingArea.h"
#include "output/LargeLookPrint.h"
#include "platform/PictureBox.h"
#include "tests/output/RecordingCanvas.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

struct Started : StartedProgram
{
    // Forgets the dialogs recorded during start-up.
    Started() { dialogs.clear(); }

    // A portrait four times the snapshot's pixels, opened into the photo layer.
    QString openLargePortrait()
    {
        // The KADELO_SOURCE_DIR macro joins the source folder to this path at compile time.
        const QImage aligned(QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/grace-hopper-aligned.png"));
        const QString path = folder.file(QStringLiteral("portrait.png"));
        // Each side is multiplied by exactly four, because the aspect ratio is ignored.
        aligned.scaled(aligned.size() * 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path);
        FileDialogResult answer;
        answer.accepted = true;
        answer.fileName = path;
        // The queued answer goes to the next file dialog the program shows; clicking ToolButton18
        // is expected to raise one.
        dialogs.fileAnswers.push_back(answer);
        main().findChild<QToolButton *>(QStringLiteral("ToolButton18"))->click();
        // Clears that dialog's record so later checks see only the test's own dialogs.
        dialogs.clear();
        return path;
    }

    // Queues one accepted answer with the given name and filter index, then triggers the large
    // export. It returns the name as queued, without any extension the program adds.
    QString exportLarge(const QString &name, int filter)
    {
        FileDialogResult answer;
        answer.accepted = true;
        answer.fileName = folder.file(name);
        answer.selectedFilter = filter;
        dialogs.fileAnswers.push_back(answer);
        main().findChild<QAction *>(QStringLiteral("ExportovatVelkyObrazek1"))->trigger();
        return answer.fileName;
    }
};

// Returns the first visible top-level PresentationWindow, or null when none is shown.
PresentationWindow *openPresentation()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<PresentationWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// What the main window shows of the look.
struct Shown
{
    // The photo and hairstyle layer rects, as the fitting area Panel3 reports them.
    LayerRect photo;
    LayerRect hairstyle;
    // QImage cache keys change when a picture is altered or replaced by other data, so a redrawn
    // layer makes Shown differ.
    qint64 photoPicture;
    qint64 hairstylePicture;
    int albumCount;

    explicit Shown(TFrmMain &main)
        : photo(main.findChild<FittingArea *>(QStringLiteral("Panel3"))->photoRect()),
          hairstyle(main.findChild<FittingArea *>(QStringLiteral("Panel3"))->hairstyleRect()),
          photoPicture(control<PictureBox>(main, "ImgFoto")->picture().cacheKey()),
          hairstylePicture(control<PictureBox>(main, "ImgUces")->picture().cacheKey()), albumCount(main.album().count())
    {}
    // Compares all five fields memberwise.
    bool operator==(const Shown &) const = default;
};

// Mean difference per channel of two pictures of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    // Sums the absolute red, green and blue differences over every pixel, then divides by three
    // times the pixel count, giving a value from 0 to 255. Two 2x1 pictures differing by 30 in one
    // pixel's red give 30 / 6 = 5. Since b is read at a's coordinates, it must be at least as
    // large as a.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class LargeLookWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void f11ShowsTheLookFullScreenAndLeavesTheWindowAsItWas()
    {
        Started s;
        TFrmMain &main = s.main();
        s.openLargePortrait();
        const Shown before(main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        QTest::keyClick(&main, Qt::Key_F11);
        QTRY_VERIFY(openPresentation());
        QPointer<PresentationWindow> window(openPresentation());
        QVERIFY(window->isFullScreen());
        // The presentation opens on the screen that holds the main window.
        QCOMPARE(window->screen(), main.screen());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Taller than the 312-pixel-high snapshot, so the look is drawn larger than it is stored.
        QVERIFY(Presentation::lookRect(window->size()).height() > 312);
        // Only the look on the area is present, because nothing has been stored in the album yet.
        QCOMPARE(window->presentation().count(), 1);

        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(window->presentation().divider(), 0.55);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(window->presentation().show(), Presentation::Show::After);
        QTest::keyClick(window, Qt::Key_Down);
        // With a single look, Down leaves the current index at 0.
        QCOMPARE(window->presentation().current(), 0);
        QTest::keyClick(window, Qt::Key_Escape);
        // The QPointer turns null only once the window is deleted, so Escape must destroy the
        // window, not just hide it.
        QTRY_VERIFY(window.isNull());
        // The pictures, rects and album count are unchanged from before the presentation.
        QVERIFY(Shown(main) == before);
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    // Two looks stored and a third on the area: F11 opens on the third, Up steps back through
    // the album's, each drawn large from the look stored with it; the export hands over the
    // look of the snapshot the album shows.
    void f11StepsThroughTheAlbumsLooksAndTheExportTakesTheShownOne()
    {
        Started s;
        TFrmMain &main = s.main();
        s.openLargePortrait();
        const auto click = [&](const char *name) { main.findChild<QToolButton *>(QLatin1String(name))->click(); };
        // Stores the first look; the hairstyle is then mirrored and the photo moved down six steps
        // before the second look is stored.
        click("ToolButton20");
        main.findChild<QAction *>(QStringLiteral("ZrcadlitUces1"))->trigger();
        for (int i = 0; i < 6; ++i)
            click("ToolButton7"); // the photo down
        click("ToolButton20");
        click("ToolButton4"); // the photo right: a look the album does not hold
        QCOMPARE(main.album().count(), 2);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        QTest::keyClick(&main, Qt::Key_F11);
        QTRY_VERIFY(openPresentation());
        QPointer<PresentationWindow> window(openPresentation());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The album's two looks plus the one on the area, which comes last at index 2.
        QCOMPARE(window->presentation().count(), 3);
        QCOMPARE(window->presentation().current(), 2);
        QTest::keyClick(window, Qt::Key_Space); // the whole after
        QCOMPARE(window->presentation().show(), Presentation::Show::After);
        // Up steps from index 2 to 1 and then to 0, showing one stored look each time.
        for (int index : {1, 0}) {
            QTest::keyClick(window, Qt::Key_Up);
            QCOMPARE(window->presentation().current(), index);
            // Keeps only the look's part of the window, cropped with Presentation::lookRect for
            // the window's size.
            const QImage shown = window->grab().toImage().copy(Presentation::lookRect(window->size()));
            QVERIFY(shown.height() > 312);
            const QImage snapshot = main.album().store().picture(index).convertToFormat(QImage::Format_RGB32);
            // Scales the shown look down to the snapshot's size so the two can be compared pixel
            // by pixel.
            const QImage back = shown.convertToFormat(QImage::Format_RGB32)
                                    .scaled(snapshot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage other = main.album().store().picture(1 - index).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(meanDifference(back, snapshot) < 6, qPrintable(QString::number(meanDifference(back, snapshot))));
            // The shown look must be closer to its own snapshot than to the other one, so it is
            // the stored look and not just a similar one.
            QVERIFY(meanDifference(back, other) > meanDifference(back, snapshot));
        }
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(window.isNull());

        // The album shows its second snapshot; back to the first.
        main.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        QCOMPARE(main.album().cursor(), 0);
        // Filter 0 with a .png name; the file read back is compared with the first snapshot, the
        // one the album's cursor is on.
        const QImage large(s.exportLarge(QStringLiteral("prvni.png"), 0));
        const QImage first = main.album().store().picture(0).convertToFormat(QImage::Format_RGB32);
        const QImage back = large.convertToFormat(QImage::Format_RGB32)
                                .scaled(first.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(back, first) < 6, qPrintable(QString::number(meanDifference(back, first))));
    }

    void largeExportIsThePhotosOwnSizeAsJpegOrPng()
    {
        Started s;
        TFrmMain &main = s.main();
        s.openLargePortrait();
        main.findChild<QToolButton *>(QStringLiteral("ToolButton20"))->click(); // store a snapshot
        const QImage snapshot = main.album().store().picture(0).convertToFormat(QImage::Format_RGB32);

        // The name is queued without an extension and the file is opened with .jpg added, so the
        // program is expected to add .jpg for filter 0.
        const QString jpeg = s.exportLarge(QStringLiteral("vzhled"), 0) + QStringLiteral(".jpg");
        QImageReader reader(jpeg);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage large = reader.read();
        // The photo's own height across the area: four times the snapshot, so is the face.
        QCOMPARE(large.size(), QSize(916, 1248));
        const QImage back = large.scaled(snapshot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(back, snapshot) < 6, qPrintable(QString::number(meanDifference(back, snapshot))));

        // A .png name with filter 0 still yields a PNG, so the typed extension takes precedence
        // over the filter.
        const QString png = s.exportLarge(QStringLiteral("vzhled.png"), 0);
        QCOMPARE(QImageReader(png).format(), QByteArray("png"));
        QCOMPARE(QImage(png).size(), QSize(916, 1248));
        // The first filter the save dialog offered is JPG.
        QCOMPARE(s.dialogs.fileRequests.first().filters.first(), QStringLiteral("JPG (*.jpg)"));
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).isEmpty());
    }

    // The look the album shows, printed large with its caption; a cancelled print dialog prints
    // nothing.
    void largePrintPutsTheShownLookAcrossThePage()
    {
        Started s;
        TFrmMain &main = s.main();
        s.openLargePortrait();
        main.findChild<QToolButton *>(QStringLiteral("ToolButton20"))->click();
        QAction *print = main.findChild<QAction *>(QStringLiteral("TisknoutVelkyObrazek1"));
        QVERIFY(print);
        // With no printer queued, the trigger prints nothing and shows no error.
        print->trigger(); // no printer chosen
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).isEmpty());

        RecordingCanvas printer(300);
        // The next print request gets a ForwardingCanvas, which passes its calls on to the
        // recorder.
        s.dialogs.printers.push_back([&printer] { return std::make_unique<ForwardingCanvas>(printer); });
        print->trigger();
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).isEmpty());
        // One title and one page with two drawings: the look first, then its caption.
        QCOMPARE(printer.calls, QStringList({"title", "begin", "draw", "draw", "end"}));
        // The expected layout, computed from the recorder's printable size, the 300 passed twice
        // and the 229x312 snapshot size.
        const LargeLookPrint::Layout layout =
            LargeLookPrint::layout(printer.printableSize(), 300, 300, QSize(229, 312));
        QCOMPARE(printer.draws.at(0).target, layout.look);
        const QImage look = printer.draws.at(0).picture;
        // The picture already has the target's pixel size, so the canvas does not have to scale
        // it.
        QCOMPARE(look.size(), layout.look.size()); // drawn at the printer's own resolution
        const QImage snapshot = main.album().store().picture(0).convertToFormat(QImage::Format_RGB32);
        const QImage back = look.convertToFormat(QImage::Format_RGB32)
                                .scaled(snapshot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(meanDifference(back, snapshot) < 6, qPrintable(QString::number(meanDifference(back, snapshot))));
        // The second drawing lands on the layout's caption rect.
        QCOMPARE(printer.draws.at(1).target, layout.caption);
    }

    void cancelledExportWritesNothing()
    {
        Started s;
        s.main().findChild<QAction *>(QStringLiteral("ExportovatVelkyObrazek1"))->trigger();
        // No answer is queued, so the single file request goes unanswered.
        QCOMPARE(s.dialogs.fileRequests.size(), 1);
        // No JPEG or PNG file appeared in the folder.
        QCOMPARE(QDir(s.folder.path()).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files),
                 QStringList());
    }
};

QTEST_MAIN(LargeLookWindowTest)
#include "LargeLookWindowTest.moc"
