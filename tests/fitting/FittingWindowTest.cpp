// The fitting area on the main window: the tool-bar commands, the toggles, dragging with
// real mouse events, and opening a photo with its fit.
#include "app/TFrmMain.h"
#include "fitting/FittingArea.h"
#include "fitting/PhotoFilters.h"
#include "platform/PictureBox.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

// Registers LayerRect with the meta-type system, so it can be a QTest data column and be read with
// QFETCH.
Q_DECLARE_METATYPE(LayerRect)

namespace {

char *rectText(const LayerRect &r)
{
    // QTest::toString returns a new char array that QTest frees after printing, so the text is
    // built through it.
    return QTest::toString(QStringLiteral("{%1, %2, %3 x %4}").arg(r.left).arg(r.top).arg(r.width).arg(r.height));
}

// A picture whose pixels tell where they came from.
QImage patterned(int width, int height, QImage::Format format = QImage::Format_RGB888)
{
    // Red is x × 7 and green is y × 5, both modulo 256, with blue fixed at 99: pixel (40, 10) is
    // (24, 50, 99), since 280 & 255 = 24. Neither value repeats within 256 columns or rows, so
    // within that range a pixel's position can be read back from its colour.
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 5) & 0xff, 99));
    return image;
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a mismatched LayerRect as {left, top, width x height}.
template <> char *toString(const LayerRect &r)
{
    return rectText(r);
}
} // namespace QTest

class FittingWindowTest : public QObject
{
    Q_OBJECT

private:
    // A started program with its main window; the constructor clears the dialog records, so each
    // test sees only its own dialogs.
    struct Started : StartedProgram
    {
        Started() { dialogs.clear(); }
        // The fitting area is the main window's Panel3 control.
        FittingArea &area() { return *control<FittingArea>(*windows.FrmMain, "Panel3"); }
        LayerRect photo() { return area().photoRect(); }
        LayerRect hairstyle() { return area().hairstyleRect(); }
        // Clicks the main window's tool button that has the given object name.
        void click(const QString &button) { main().findChild<QToolButton *>(button)->click(); }
        void show()
        {
            main().show();
            // Waits until the native window is shown, because the mouse tests send their events to
            // it.
            QVERIFY(QTest::qWaitForWindowExposed(&main()));
        }
        // A point of `widget` in the coordinates of the main window's native window.
        QPoint at(QWidget *widget, QPoint point) { return widget->mapTo(&main(), point); }
        // QTest's mouse functions on a QWindow take points in that window's coordinates, which
        // at() supplies.
        QWindow *window() { return main().windowHandle(); }
        // Opens the file at `path` through the open dialog.
        void open(const QString &path)
        {
            // The accepted answer is queued before ToolButton18, the open-photo button, asks for a
            // file.
            FileDialogResult answer;
            answer.accepted = true;
            answer.fileName = path;
            dialogs.fileAnswers.push_back(answer);
            click(QStringLiteral("ToolButton18"));
        }
    };

private Q_SLOTS:
    void startState()
    {
        Started s;
        // The start rectangles: the photo is one pixel narrower than the hairstyle.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));
        QCOMPARE(s.hairstyle(), (LayerRect{17, 9, 229, 312}));
        // Area point (0, 0) is the panel's corner, on its bevel.
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->geometry(), QRect(17, 9, 228, 312));
        QCOMPARE(control<PictureBox>(s.main(), "ImgUces")->geometry(), QRect(17, 9, 229, 312));
        // The photo layer shows the drag cursor in either mode; the hairstyle layer shows the
        // pointing hand until drag-photo mode is turned on.
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->cursor().shape(), Qt::DragMoveCursor);
        QCOMPARE(control<PictureBox>(s.main(), "ImgUces")->cursor().shape(), Qt::PointingHandCursor);
        // The hairstyle layer is transparent, so the photo shows through it.
        QVERIFY(control<PictureBox>(s.main(), "ImgUces")->isTransparent());
        // ImageSize holds the remembered photo size, which is 57 x 73 before any photo is opened.
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), QSize(57, 73));
        // The shipped portraits: the start-up photo shown, the default photo held.
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->picture().size(), QSize(228, 314));
        QCOMPARE(s.main().lookCommands().defaultPhoto().size(), QSize(230, 320));
        // The three guide lines start hidden.
        for (int k = 0; k < 3; ++k)
            QVERIFY(s.area().guideLine(k)->isHidden());
        // The eye and mouth lines run across the area three pixels high, at rows 168 and 226; the
        // centre line is three pixels wide at column 131 and runs 321 rows down from row 5.
        QCOMPARE(s.area().guideLine(0)->geometry(), QRect(8, 168, 249, 3));
        QCOMPARE(s.area().guideLine(1)->geometry(), QRect(8, 226, 249, 3));
        QCOMPARE(s.area().guideLine(2)->geometry(), QRect(131, 5, 3, 321));
    }

    // What the window shows: the client area grabbed as pixels, the fitting area's corner
    // at (311, 26) of it.
    void pixelsLieWhereTheLayoutPutsThem()
    {
        Started s;
        const QImage photo = patterned(228, 312);
        // A photo the size of its layer, with no hairstyle picture over it, so every photo pixel
        // is visible; the next click shows the guide lines.
        showPhoto(s.main(), photo);
        showHairstylePicture(s.main(), QImage()); // nothing over the photo
        s.click(QStringLiteral("btnKalibrace"));
        QWidget *client = s.main().centralWidget();
        QCOMPARE(client->size(), QSize(857, 404));
        // Converting to RGB32 makes pixel() return colours that can be compared.
        QImage shot = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint corner(311, 26);
        // The area's corner must map to (311, 26) in the client area.
        QCOMPARE(s.area().mapTo(client, QPoint(0, 0)), corner);
        // Photo corners away from the guide lines, at area (17, 9) and (244, 320).
        QCOMPARE(QColor(shot.pixel(corner + QPoint(17, 9))), QColor(photo.pixel(0, 0)));
        // Photo pixel (227, 311) sits at area point (17 + 227, 9 + 311) = (244, 320).
        QCOMPARE(QColor(shot.pixel(corner + QPoint(244, 320))), QColor(photo.pixel(227, 311)));
        // One pixel left of the photo is the area's grey background.
        QCOMPARE(QColor(shot.pixel(corner + QPoint(16, 9))), QColor(171, 171, 171));
        // All 321 rows of the vertical line, rows 5 to 325 of the 327; row 326 is the bevel.
        const QColor maroon(128, 0, 0);
        // Column 132 is the middle column of the centre line, which starts at 131.
        for (int y : {5, 100, 325})
            QCOMPARE(QColor(shot.pixel(corner + QPoint(132, y))), maroon);
        QVERIFY(QColor(shot.pixel(corner + QPoint(132, 326))) != maroon);
        QVERIFY(QColor(shot.pixel(corner + QPoint(132, 4))) != maroon);
        // The bevel lies under the layers: a photo at the area's corner covers it.
        const QColor bevel(shot.pixel(corner));
        QVERIFY(bevel != QColor(171, 171, 171));
        // A photo moved to the area's corner must paint over the bevel.
        placePhoto(s.main(), {0, 0, 228, 312});
        shot = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(QColor(shot.pixel(corner)), QColor(photo.pixel(0, 0)));
    }

    void commands_data()
    {
        // Each entry is a button's object name, optionally followed by * and a repeat count.
        QTest::addColumn<QStringList>("clicks"); // "button" or "button*count"
        QTest::addColumn<LayerRect>("photo");
        QTest::addColumn<LayerRect>("hairstyle");
        const LayerRect photo{17, 9, 228, 312};
        const LayerRect hair{17, 9, 229, 312};
        // ToolButton1, 4, 6 and 7 move the photo 2 pixels left, right, up and down.
        QTest::newRow("Foto doleva") << QStringList{"ToolButton1"} << LayerRect{15, 9, 228, 312} << hair;
        QTest::newRow("Foto doprava") << QStringList{"ToolButton4"} << LayerRect{19, 9, 228, 312} << hair;
        QTest::newRow("Foto nahoru") << QStringList{"ToolButton6"} << LayerRect{17, 7, 228, 312} << hair;
        QTest::newRow("Foto dolů") << QStringList{"ToolButton7"} << LayerRect{17, 11, 228, 312} << hair;
        // Five lefts, three downs and one enlarge leave the photo at 5, 13, 232 x 316; ToolButton5
        // then moves it to 18, 9 and keeps the size.
        QTest::newRow("Výchozí pozice fotky keeps the size")
            << QStringList{"ToolButton1*5", "ToolButton7*3", "ToolButton11", "ToolButton5"}
            << LayerRect{18, 9, 232, 316} << hair;
        QTest::newRow("Zvětšit foto") << QStringList{"ToolButton11"} << LayerRect{15, 7, 232, 316} << hair;
        QTest::newRow("Zmenšit foto") << QStringList{"ToolButton12"} << LayerRect{19, 11, 224, 308} << hair;
        QTest::newRow("Zvětšit účes") << QStringList{"btnUcesPlus"} << photo << LayerRect{15, 7, 233, 316};
        QTest::newRow("Zmenšit účes") << QStringList{"btnUcesMinus"} << photo << LayerRect{19, 11, 225, 308};
        // ToolButton13 undoes three hairstyle enlarges and sets 18, 9, 228 x 312.
        QTest::newRow("Výchozí účes is one pixel narrower")
            << QStringList{"btnUcesPlus*3", "ToolButton13"} << photo << LayerRect{18, 9, 228, 312};
        // From 18, 9, 228 x 312, each shrink adds 2 to left and top and takes 4 from width and
        // height. After 57 shrinks: left 18 + 114 = 132, top 9 + 114 = 123, width 0, height 84.
        QTest::newRow("57 shrinks give width 0")
            << QStringList{"ToolButton13", "btnUcesMinus*57"} << photo << LayerRect{132, 123, 0, 84};
        // Nothing stops at zero: 78 shrinks give a width of 228 - 312 = -84 and a height of 0.
        QTest::newRow("78 shrinks give height 0")
            << QStringList{"ToolButton13", "btnUcesMinus*78"} << photo << LayerRect{174, 165, -84, 0};
        // Enlarging from there works as before: two clicks give 170, 161, -76 x 8.
        QTest::newRow("enlarging counts back from negative")
            << QStringList{"ToolButton13", "btnUcesMinus*78", "btnUcesPlus*2"} << photo << LayerRect{170, 161, -76, 8};
        // 80 photo shrinks give 17 + 160 = 177, 9 + 160 = 169, 228 - 320 = -92 and 312 - 320 = -8.
        QTest::newRow("photo shrunk past zero")
            << QStringList{"ToolButton12*80"} << LayerRect{177, 169, -92, -8} << hair;
    }

    void commands()
    {
        QFETCH(QStringList, clicks);
        QFETCH(LayerRect, photo);
        QFETCH(LayerRect, hairstyle);
        Started s;
        for (const QString &entry : clicks) {
            const QStringList parts = entry.split(QLatin1Char('*'));
            // Without a *, the button is clicked once.
            const int count = parts.size() > 1 ? parts.at(1).toInt() : 1;
            for (int k = 0; k < count; ++k)
                s.click(parts.at(0));
        }
        QCOMPARE(s.photo(), photo);
        QCOMPARE(s.hairstyle(), hairstyle);
        // The widgets mirror the rectangles; a zero or negative size shows nothing.
        for (auto [layer, rect] : {std::pair{control<PictureBox>(s.main(), "ImgFoto"), photo},
                                   std::pair{control<PictureBox>(s.main(), "ImgUces"), hairstyle}}) {
            // The layer widgets sit at the rectangle's left and top, and sizes below zero show as
            // zero.
            QCOMPARE(layer->pos(), QPoint(rect.left, rect.top));
            QCOMPARE(layer->size(), QSize(std::max(rect.width, 0), std::max(rect.height, 0)));
        }
        // None of these commands shows a dialog.
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    void guideLinesToggle()
    {
        Started s;
        // Three clicks turn the lines on, off and on again; the command state, the button's
        // checked state and each line's visibility must all agree.
        for (bool expected : {true, false, true}) {
            s.click(QStringLiteral("btnKalibrace"));
            QCOMPARE(s.main().fitting().guideLinesShown(), expected);
            QCOMPARE(control<QToolButton>(s.main(), "btnKalibrace")->isChecked(), expected);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(!s.area().guideLine(k)->isHidden(), expected);
        }
    }

    void dragPhotoToggle()
    {
        Started s;
        for (bool expected : {true, false}) {
            // In drag-photo mode the hairstyle shows the drag cursor too; the photo keeps the drag
            // cursor in both modes.
            s.click(QStringLiteral("btnPosuvImg"));
            QCOMPARE(s.main().fitting().dragPhoto(), expected);
            QCOMPARE(control<QToolButton>(s.main(), "btnPosuvImg")->isChecked(), expected);
            QCOMPARE(control<PictureBox>(s.main(), "ImgUces")->cursor().shape(),
                     expected ? Qt::DragMoveCursor : Qt::PointingHandCursor);
            QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->cursor().shape(), Qt::DragMoveCursor);
        }
    }

    void dragMovesTheHairstyle_data()
    {
        // Every mouse button drags.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void dragMovesTheHairstyle()
    {
        QFETCH(Qt::MouseButton, button);
        Started s;
        s.show();
        QWidget *hair = control<PictureBox>(s.main(), "ImgUces");
        // A press at hairstyle point (10, 20) makes the hairstyle grab the mouse.
        const QPoint press = s.at(hair, {10, 20});
        QTest::mousePress(s.window(), button, {}, press);
        QCOMPARE(QWidget::mouseGrabber(), hair);
        QTest::mouseMove(s.window(), press + QPoint(5, -3));
        // A move by (5, -3) takes the hairstyle from 17, 9 to 22, 6, and the same hairstyle point
        // stays under the pointer.
        QCOMPARE(s.hairstyle(), (LayerRect{22, 6, 229, 312}));
        QCOMPARE(hair->mapFrom(&s.main(), press + QPoint(5, -3)), QPoint(10, 20));
        // Captured: the drag goes on over the catalogue column, outside the area.
        QTest::mouseMove(s.window(), s.at(control<QFrame>(s.main(), "Panel1"), {100, 150}));
        const QPoint last = s.at(control<QFrame>(s.main(), "Panel1"), {100, 150});
        // Even over Panel1, the hairstyle followed and kept point (10, 20) under the pointer.
        QCOMPARE(hair->mapFrom(&s.main(), last), QPoint(10, 20));
        QTest::mouseRelease(s.window(), button, {}, last);
        // The release ends both the press and the mouse grab.
        QVERIFY(!s.main().fitting().drag().pressed);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        const LayerRect dropped = s.hairstyle();
        // A later move without a button changes nothing.
        QTest::mouseMove(s.window(), s.at(hair, {30, 30}));
        QCOMPARE(s.hairstyle(), dropped);
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));
    }

    void dragMovesThePhotoWhereTheHairstyleLeavesItFree()
    {
        Started s;
        // The hairstyle is moved to left 100, so photo point (20, 40), at area x 37, has no
        // hairstyle above it and the press reaches the photo.
        placeHairstyle(s.main(), {100, 9, 229, 312});
        s.show();
        const QPoint press = s.at(control<PictureBox>(s.main(), "ImgFoto"), {20, 40});
        QTest::mousePress(s.window(), Qt::LeftButton, {}, press);
        QTest::mouseMove(s.window(), press + QPoint(-7, 11));
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, press + QPoint(-7, 11));
        // Moving by (-7, 11) takes the photo from 17, 9 to 10, 20.
        QCOMPARE(s.photo(), (LayerRect{10, 20, 228, 312}));
        QCOMPARE(s.hairstyle(), (LayerRect{100, 9, 229, 312}));
    }

    void dragPhotoModeMovesThePhotoFromTheHairstyle()
    {
        Started s;
        s.click(QStringLiteral("btnPosuvImg"));
        placePhoto(s.main(), {30, 9, 228, 312});
        s.show();
        const QPoint press = s.at(control<PictureBox>(s.main(), "ImgUces"), {50, 60});
        QTest::mousePress(s.window(), Qt::LeftButton, {}, press);
        // grabX is the press in photo coordinates: hairstyle x 50 is area x 17 + 50 = 67, and 67 -
        // 30 = 37.
        QCOMPARE(s.main().fitting().drag().grabX, 37);
        // In drag-photo mode the photo grabs the mouse, even though the press was on the
        // hairstyle.
        QCOMPARE(QWidget::mouseGrabber(), control<PictureBox>(s.main(), "ImgFoto"));
        QTest::mouseMove(s.window(), press + QPoint(4, 6));
        QTest::mouseMove(s.window(), press + QPoint(9, -2));
        // Only the pointer's total movement from the press counts: (9, -2) takes the photo from
        // 30, 9 to 39, 7.
        QCOMPARE(s.photo(), (LayerRect{39, 7, 228, 312}));
        QCOMPARE(s.hairstyle(), (LayerRect{17, 9, 229, 312}));
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, press + QPoint(9, -2));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QVERIFY(!s.main().fitting().drag().pressed);
    }

    void modeSwitchedDuringADragStillEndsTheCapture()
    {
        Started s;
        s.show();
        const QPoint press = s.at(control<PictureBox>(s.main(), "ImgUces"), {10, 20});
        QTest::mousePress(s.window(), Qt::LeftButton, {}, press);
        QCOMPARE(QWidget::mouseGrabber(), control<PictureBox>(s.main(), "ImgUces"));
        // The mode is switched while the hairstyle holds the mouse; the release must still end the
        // grab.
        s.main().btnPosuvImgClick();
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, press);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        // The next drag starts where the pointer is pressed, as usual.
        s.main().btnPosuvImgClick();
        const QPoint next = s.at(control<PictureBox>(s.main(), "ImgUces"), {3, 300});
        QTest::mousePress(s.window(), Qt::LeftButton, {}, next);
        QTest::mouseMove(s.window(), next + QPoint(-2, 1));
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, next + QPoint(-2, 1));
        // The second drag by (-2, 1) moves the hairstyle from 17, 9 to 15, 10, with nothing left
        // over from the first drag.
        QCOMPARE(s.hairstyle(), (LayerRect{15, 10, 229, 312}));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    void moveOrReleaseWithoutPressMovesNothing()
    {
        Started s;
        s.show();
        const QPoint over = s.at(control<PictureBox>(s.main(), "ImgUces"), {40, 40});
        // Moves and a release with no press before them.
        QTest::mouseMove(s.window(), over);
        QTest::mouseMove(s.window(), over + QPoint(12, 9));
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, over + QPoint(12, 9));
        QTest::mouseMove(s.window(), over + QPoint(20, 20));
        QCOMPARE(s.hairstyle(), (LayerRect{17, 9, 229, 312}));
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));
        QVERIFY(!s.main().fitting().drag().pressed);
    }

    void pressOnAVisibleGuideLineStartsNothing()
    {
        Started s;
        s.click(QStringLiteral("btnKalibrace"));
        s.show();
        for (int k = 0; k < 3; ++k) {
            // Points of the lines with the hairstyle layer below them.
            QWidget *line = s.area().guideLine(k);
            // Row 1 of a horizontal line and column 1 of the vertical line are the line's middle,
            // with the hairstyle layer below.
            const QPoint press = s.at(line, k < 2 ? QPoint(100, 1) : QPoint(1, 100));
            QTest::mousePress(s.window(), Qt::LeftButton, {}, press);
            QTest::mouseMove(s.window(), press + QPoint(6, 6));
            QTest::mouseRelease(s.window(), Qt::LeftButton, {}, press + QPoint(6, 6));
            // The visible line takes the press, so no drag starts and nothing moves.
            QVERIFY(!s.main().fitting().drag().pressed);
            QCOMPARE(s.hairstyle(), (LayerRect{17, 9, 229, 312}));
            QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));
        }
        // Hidden again, the same press drags the hairstyle below.
        s.click(QStringLiteral("btnKalibrace"));
        const QPoint press = s.at(s.area().guideLine(0), {100, 1});
        QTest::mousePress(s.window(), Qt::LeftButton, {}, press);
        QTest::mouseMove(s.window(), press + QPoint(6, 6));
        QTest::mouseRelease(s.window(), Qt::LeftButton, {}, press + QPoint(6, 6));
        // With the lines hidden, the hairstyle gets the press and moves by (6, 6) to 23, 15.
        QCOMPARE(s.hairstyle(), (LayerRect{23, 15, 229, 312}));
    }

    void openDialogAsksWithTheFilters()
    {
        Started s;
        s.click(QStringLiteral("ToolButton18"));
        // Exactly one file request, using openPhotoFilters with its 48 entries and the first one
        // selected.
        QCOMPARE(s.dialogs.fileRequests.size(), 1);
        const FileDialogRequest &request = s.dialogs.fileRequests.constFirst();
        QCOMPARE(request.filters, openPhotoFilters());
        QCOMPARE(request.filters.size(), 48);
        QCOMPARE(request.selectedFilter, 0);
        QCOMPARE(request.filters.at(0),
                 QStringLiteral("(*.png;*.psp;*.cut;*.pcd;*.pic;*.cel;*.pbm;*.pgm;*.ppm;*.pdd;*.psd;*.bw;*.rgb;"
                                "*.rgba;*.sgi;*.rla;*.rpf;*.scr;*.pcc;*.pcx;*.eps;*.fax;*.tif;*.tiff;*.icb;*.tga;"
                                "*.vda;*.vst;*.win;*.dib;*.rle;*.jpeg;*.jpe;*.jpg;*.jfif;*.emf;*.wmf;*.ico;*.bmp;"
                                "*.gif;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)"));
        QCOMPARE(request.filters.at(1), QStringLiteral("Portable network graphic images (*.png)"));
        QCOMPARE(request.filters.at(30), QStringLiteral("Device independant Windows bitmaps (*.dib)"));
        QCOMPARE(request.filters.at(47), QStringLiteral("Metafiles (*.wmf)"));
    }

    void cancelledOpenStillFits()
    {
        Started s;
        showPhoto(s.main(), patterned(30, 40));
        // No answer is queued, so the dialog returns no file, but the fit still runs.
        s.click(QStringLiteral("ToolButton18"));
        // The fit uses the remembered 57 x 73, not the shown 30 x 40: 229 × 73 / 57 = 293.3 gives
        // 293, where 30 x 40 would give 305.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 229, 293}));
        QCOMPARE(compareImages(control<PictureBox>(s.main(), "ImgFoto")->picture(), patterned(30, 40)), QString());
        // No error is shown.
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).isEmpty());
    }

    void defaultSizeFitsTheRememberedSize()
    {
        Started s;
        s.click(QStringLiteral("ToolButton1"));
        s.click(QStringLiteral("ToolButton11"));
        s.click(QStringLiteral("ToolButton14"));
        // ToolButton14 puts the photo at 17, 9 with the hairstyle's width of 229 and a height of
        // 293, after the move and the enlarge before it.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 229, 293}));
        s.click(QStringLiteral("ToolButton13"));
        s.click(QStringLiteral("ToolButton14"));
        // After ToolButton13 the hairstyle is 228 wide, and 228 × 73 / 57 = 291.9 gives 292.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 292}));
        // An enlarged frame is fitted, still at 17, 9.
        s.click(QStringLiteral("btnUcesPlus"));
        s.click(QStringLiteral("btnUcesPlus"));
        s.click(QStringLiteral("ToolButton14"));
        // Two hairstyle enlarges give 14, 5, 236 x 320. Then 236 × 73 / 57 = 302.2 gives 302, and
        // the photo is still placed at 17, 9.
        QCOMPARE(s.hairstyle(), (LayerRect{14, 5, 236, 320}));
        QCOMPARE(s.photo(), (LayerRect{17, 9, 236, 302}));
    }

    void openedPhotoIsShownAndFitted()
    {
        Started s;
        const QString path = s.folder.file(QStringLiteral("photos/wide.png"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(patterned(640, 480).save(path));
        // The photo is first moved right, to 19, 9.
        s.click(QStringLiteral("ToolButton4"));
        s.open(path);
        QVERIFY2(s.dialogs.texts(QStringLiteral("error")).isEmpty(),
                 qPrintable(s.dialogs.texts(QStringLiteral("error")).join(QLatin1Char('\n'))));
        QCOMPARE(compareImages(control<PictureBox>(s.main(), "ImgFoto")->picture(), patterned(640, 480)), QString());
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), QSize(640, 480));
        // The fit after opening keeps the photo's left and top of 19, 9 and takes a width of 229
        // and a height of 229 × 480 / 640 = 171.75, rounded to 172.
        QCOMPARE(s.photo(), (LayerRect{19, 9, 229, 172}));
        // The working folder follows the folder the photo was chosen in.
        QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());

        // The default photo replaces only the picture; the fit keeps the opened proportions.
        s.main().lookCommands().setDefaultPhoto(patterned(230, 320));
        // ToolButton19 shows the default photo but leaves the rectangle and the remembered 640 x
        // 480 as they are.
        s.click(QStringLiteral("ToolButton19"));
        QCOMPARE(compareImages(control<PictureBox>(s.main(), "ImgFoto")->picture(), patterned(230, 320)), QString());
        QCOMPARE(s.photo(), (LayerRect{19, 9, 229, 172}));
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), QSize(640, 480));
        s.click(QStringLiteral("ToolButton14"));
        // ToolButton14 uses the remembered 640 x 480 and moves the photo back to 17, 9.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 229, 172}));
    }

    void photoOfTheFrameProportionsGetsTheFrame()
    {
        Started s;
        const QString path = s.folder.file(QStringLiteral("same.bmp"));
        QVERIFY(patterned(458, 624).save(path));
        s.open(path);
        // 458 x 624 halves to exactly 229 x 312, the hairstyle's own size.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 229, 312}));
    }

    void refusedPhotoChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown extension")
            << "photo.xyz" << QByteArray("anything") << "Unknown picture file extension (.xyz)";
        QTest::newRow("damaged JPEG") << "photo.jpg" << QByteArray("\xff\xd8\xff\xe0 not really", 16) << "JPEG error #";
        QTest::newRow("damaged bitmap") << "photo.bmp" << QByteArray("BM and nothing more")
                                        << "Bitmap image is not valid";
        // An empty name makes the test use gone.png in the folder, a file that is never written.
        QTest::newRow("missing file") << "" << QByteArray() << "Cannot open file";
    }

    void refusedPhotoChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        Started s;
        showPhoto(s.main(), patterned(30, 40));
        // The photo is first shrunk to 19, 11, 224 x 308, so a fit after a refused open would show
        // up in the rectangle.
        s.click(QStringLiteral("ToolButton12"));
        const QString path =
            name.isEmpty() ? s.folder.file(QStringLiteral("gone.png")) : s.folder.writeFile(name, content);
        s.open(path);
        const QStringList errors = s.dialogs.texts(QStringLiteral("error"));
        // There must be exactly one error, and the shown picture, the remembered size and the
        // rectangle must all stay unchanged.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.constFirst().startsWith(error), qPrintable(errors.constFirst()));
        QCOMPARE(compareImages(control<PictureBox>(s.main(), "ImgFoto")->picture(), patterned(30, 40)), QString());
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), QSize(57, 73));
        QCOMPARE(s.photo(), (LayerRect{19, 11, 224, 308}));
    }

    void zeroFrameHeightStopsTheFit()
    {
        Started s;
        // 78 hairstyle shrinks bring its height to 312 - 312 = 0, which leaves the fit nothing to
        // divide by.
        for (int k = 0; k < 78; ++k)
            s.click(QStringLiteral("btnUcesMinus"));
        const QString path = s.folder.file(QStringLiteral("wide.png"));
        QVERIFY(patterned(640, 480).save(path));
        s.open(path);
        // The fit reports the division by zero as the only error text.
        QCOMPARE(s.dialogs.texts(QStringLiteral("error")), QStringList{"Floating point division by zero"});
        // The photo was loaded before the fit failed; its size stays.
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->picture().size(), QSize(640, 480));
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), QSize(640, 480));
        // The photo rectangle stays at its start.
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));

        s.click(QStringLiteral("ToolButton1"));
        s.click(QStringLiteral("ToolButton14"));
        // ToolButton14 divides by the same zero height, so a second error is shown.
        QCOMPARE(s.dialogs.texts(QStringLiteral("error")).size(), 2);
        QCOMPARE(s.photo(), (LayerRect{17, 9, 228, 312}));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with each _data slot
// supplying its rows; the moc include is needed because the Q_OBJECT class is defined in this
// file.
QTEST_MAIN(FittingWindowTest)
#include "FittingWindowTest.moc"
