// The hair colour commands on the main window: picks in the colour box recolour the
// hairstyle layer, the reset button brings its own colours back.
#include "app/TFrmMain.h"
#include "colour/HSVBox.h"
#include "colour/HairColourRow.h"
#include "colour/HsvBoxPicture.h"
#include "colour/NamedHairColours.h"
#include "colour/NaturalTint.h"
#include "platform/PictureBox.h"
#include "tests/colour/TintedReference.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// A 24-bit hairstyle with distinct channel values everywhere.
QImage hairstyle(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        // Format_RGB888 keeps three bytes per pixel, so the loop walks width × 3 channel bytes.
        // Neighbouring bytes differ by 29 and rows by 83, and the seed shifts every byte, so
        // bitmaps with different seeds differ at each byte.
        for (int i = 0; i < width * 3; ++i)
            row[i] = static_cast<uchar>((i * 29 + y * 83 + seed) & 0xff);
    }
    return image;
}

} // namespace

// Qt Test runs each private slot as a test in declaration order. A slot ending in _data supplies
// the rows for the slot of the same name, which reads them with QFETCH.
class FrmMainColourTest : public QObject
{
    Q_OBJECT

private:
    // A main window started in a fresh application folder with an empty catalogue.
    struct Started : StartedProgram
    {
        // Looks up the colour box and the hairstyle picture on the main window by object name.
        // shown() returns the picture as displayed, which every test compares with an expected
        // tint.
        HSVBox &box() { return *control<HSVBox>(*windows.FrmMain, "HSVBox"); }
        QImage shown() { return control<PictureBox>(*windows.FrmMain, "ImgUces")->picture(); }

        // What loading a hairstyle does: the bitmap kept as loaded, the box's colour applied.
        void load(const QImage &bitmap) { main().showHairstyle(bitmap); }

        // A left click in the colour box; returns the colour picked.
        QRgb pick(QPoint at)
        {
            // The press carries LeftButton as both button and buttons, and the release has no
            // buttons held, as Qt reports a release once the last button is let go. sendEvent
            // delivers both synchronously, so the box has handled them before its colour is read.
            for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                         std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
                QMouseEvent event(type, QPointF(at), box().mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                                  Qt::NoModifier);
                QApplication::sendEvent(&box(), &event);
            }
            return qRgb(box().red(), box().green(), box().blue());
        }
    };

    // Both helpers return compareImages' text, which the tests expect to be an empty QString when
    // the images match. natural compares with naturalTinted of the loaded bitmap, and plusColour
    // compares with tintedReference fed the colour's three channels.
    static QString natural(const QImage &actual, const QImage &loaded, QRgb colour)
    {
        return compareImages(actual, naturalTinted(loaded, colour));
    }

    static QString plusColour(const QImage &actual, const QImage &loaded, QRgb colour)
    {
        return compareImages(actual, tintedReference(loaded, qRed(colour), qGreen(colour), qBlue(colour)));
    }

private Q_SLOTS:
    // The second pick must equal the loaded bitmap tinted by b alone, so a picture built on top of
    // the first tint would fail. QVERIFY(a != b) keeps that check meaningful.
    void picksShowTheLoadedHairstylePlusTheLastColour()
    {
        Started s;
        const QImage loaded = hairstyle(229, 312, 1);
        s.load(loaded);
        QCOMPARE(compareImages(s.shown(), loaded), QString());

        const QRgb a = s.pick({40, 20});
        QCOMPARE(plusColour(s.shown(), loaded, a), QString());
        const QRgb b = s.pick({120, 60});
        QVERIFY(a != b);
        QCOMPARE(plusColour(s.shown(), loaded, b), QString());
    }

    void pureRedSetsRedAndLeavesGreenAndBlue()
    {
        Started s;
        const QImage loaded = hairstyle(61, 43, 2);
        s.load(loaded);
        // (156, 0) is the field's top-right corner, which gives pure red. Adding 255 to any red
        // byte saturates it at 255, while green and blue stay as loaded.
        QCOMPARE(s.pick({156, 0}), qRgb(255, 0, 0));
        const QImage shown = s.shown();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                QCOMPARE(qRed(shown.pixel(x, y)), 255);
                QCOMPARE(qGreen(shown.pixel(x, y)), qGreen(loaded.pixel(x, y)));
                QCOMPARE(qBlue(shown.pixel(x, y)), qBlue(loaded.pixel(x, y)));
            }
        }
    }

    void resetBringsBackTheLoadedColoursWithoutAChangeEvent()
    {
        Started s;
        const QImage loaded = hairstyle(50, 70, 3);
        s.load(loaded);
        s.pick({170, 20});
        s.pick({100, 10});
        // The spy is made after the picks, so it counts only what the reset button emits.
        QSignalSpy changes(&s.box(), &HSVBox::changed);

        // RxSpeedButton3 is the reset. It must show the loaded bitmap again and leave the box at
        // zero, drawn like a default HsvBoxModel, all without a changed signal.
        control<QToolButton>(s.main(), "RxSpeedButton3")->click();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(compareImages(s.shown(), loaded), QString());
        QCOMPARE(s.box().red() + s.box().green() + s.box().blue(), 0);
        QCOMPARE(s.box().hue() + s.box().sat() + s.box().val(), 0);
        QCOMPARE(compareImages(s.box().picture(), hsvBoxPicture(HsvBoxModel())), QString());

        // Picking after the reset starts from the loaded hairstyle again.
        const QRgb c = s.pick({80, 5});
        QCOMPARE(plusColour(s.shown(), loaded, c), QString());
    }

    void newHairstyleTakesThePickedColourAndNeverShowsThePrevious_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("same size") << QSize(229, 312);
        QTest::newRow("other size") << QSize(100, 140);
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("one column") << QSize(1, 12);
        QTest::newRow("one row") << QSize(12, 1);
        // An invalid QSize makes the test load a null QImage, and the shown picture must then be
        // null too, of the same 0 × 0 size.
        QTest::newRow("empty") << QSize();
    }

    void newHairstyleTakesThePickedColourAndNeverShowsThePrevious()
    {
        QFETCH(QSize, size);
        Started s;
        s.load(hairstyle(229, 312, 4));
        // The colour picked for the first hairstyle must carry over to the next one of any size,
        // and a later pick must tint the new bitmap, never the old one.
        const QRgb colour = s.pick({60, 30});

        const QImage next = size.isValid() ? hairstyle(size.width(), size.height(), 5) : QImage();
        s.load(next);
        QCOMPARE(s.shown().size(), next.size());
        QCOMPARE(plusColour(s.shown(), next, colour), QString());

        const QRgb other = s.pick({150, 70});
        QCOMPARE(s.shown().size(), next.size());
        QCOMPARE(plusColour(s.shown(), next, other), QString());
    }

    void keyColouredPixelsStayTransparent()
    {
        Started s;
        // The background fill is the key colour. After pure red, 200,180,10 becomes 255,180,10,
        // the new key. The rectangle's green runs 148 to 171 for x 8 to 31, so none of it can
        // reach 180.
        QImage loaded(40, 30, QImage::Format_RGB888);
        loaded.fill(qRgb(200, 180, 10)); // background: the key colour
        for (int y = 5; y < 25; ++y)
            for (int x = 8; x < 32; ++x)
                loaded.setPixel(x, y, qRgb(240, 140 + x, 50 + y));
        loaded.setPixel(20, 12, qRgb(230, 180, 10)); // the red clamps it onto the key
        s.load(loaded);
        QCOMPARE(s.pick({156, 0}), qRgb(255, 0, 0));

        const QImage shown = s.shown();
        const QRgb key = PictureBox::keyColour(shown);
        QCOMPARE(key, qRgb(255, 180, 10));
        const QRgb oldKey = PictureBox::keyColour(loaded);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // OR-ing in a full alpha byte compares only the colour bytes. The one pixel
                // allowed to turn into the key is (20, 12), whose red of 230 clamps to 255.
                const bool wasKey = (loaded.pixel(x, y) | 0xff000000u) == oldKey;
                const bool isKey = (shown.pixel(x, y) | 0xff000000u) == key;
                QCOMPARE(isKey, wasKey || (x == 20 && y == 12));
            }
        }
    }

    void naturalColouringIsACheckableItemOfTheEditMenu()
    {
        Started s;
        QStringList menus;
        for (QAction *menu : s.main().menuBar()->actions())
            menus << withoutMnemonic(menu->text());
        // Exactly these three menus must be present, compared without mnemonics. The natural
        // colouring item must sit in the second one, Úpravy, with Ctrl+B, checkable and unchecked
        // at start.
        QCOMPARE(menus, (QStringList{QStringLiteral("Soubor"), QStringLiteral("Úpravy"), QStringLiteral("Nápověda")}));
        auto *item = s.main().findChild<QAction *>(QStringLiteral("Pirozenbarven1"));
        QVERIFY(item);
        QCOMPARE(withoutMnemonic(item->text()), QStringLiteral("Přirozené barvení"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QVERIFY(s.main().menuBar()->actions().at(1)->menu()->actions().contains(item));
    }

    void switchingTheModeReappliesTheColourToTheLoadedHairstyle()
    {
        Started s;
        auto *item = s.main().findChild<QAction *>(QStringLiteral("Pirozenbarven1"));
        QVERIFY(item);
        const QImage loaded = hairstyle(229, 312, 6);
        s.load(loaded);
        const QRgb a = s.pick({40, 20});

        // trigger() toggles the checkable item, turning natural mode on, and the colour already
        // picked is reapplied naturally to the loaded bitmap without a new pick.
        item->trigger();
        QVERIFY(item->isChecked());
        QCOMPARE(natural(s.shown(), loaded, a), QString());
        const QRgb b = s.pick({120, 60});
        QCOMPARE(natural(s.shown(), loaded, b), QString()); // from the loaded hairstyle, never from a

        const QImage next = hairstyle(100, 140, 7);
        // A new hairstyle keeps both the picked colour b and the natural mode.
        s.load(next);
        QCOMPARE(natural(s.shown(), next, b), QString());

        // Triggering again turns the mode off and reapplies b additively to the newest hairstyle.
        item->trigger();
        QVERIFY(!item->isChecked());
        QCOMPARE(plusColour(s.shown(), next, b), QString());
        const QRgb c = s.pick({150, 70});
        QCOMPARE(plusColour(s.shown(), next, c), QString());
    }

    void resetBringsBackTheLoadedColoursInEitherMode_data()
    {
        QTest::addColumn<bool>("naturalMode");
        QTest::newRow("additive") << false;
        QTest::newRow("natural") << true;
    }

    void resetBringsBackTheLoadedColoursInEitherMode()
    {
        QFETCH(bool, naturalMode);
        Started s;
        auto *item = s.main().findChild<QAction *>(QStringLiteral("Pirozenbarven1"));
        QVERIFY(item);
        const QImage loaded = hairstyle(61, 43, 8);
        s.load(loaded);
        // In the natural row the mode is switched on before the pick, so the reset is checked in
        // both modes, and it must leave the mode as chosen.
        if (naturalMode)
            item->trigger();
        s.pick({100, 30});
        control<QToolButton>(s.main(), "RxSpeedButton3")->click();
        QCOMPARE(compareImages(s.shown(), loaded), QString());
        QCOMPARE(s.box().red() + s.box().green() + s.box().blue(), 0);
        QCOMPARE(item->isChecked(), naturalMode);

        // The next pick tints the loaded hairstyle in the mode still chosen.
        const QRgb c = s.pick({60, 10});
        QCOMPARE(naturalMode ? natural(s.shown(), loaded, c) : plusColour(s.shown(), loaded, c), QString());
    }

    void namedColourIsANaturalTintInOneStep()
    {
        Started s;
        const QImage loaded = hairstyle(229, 312, 9);
        s.load(loaded);
        auto *item = s.main().findChild<QAction *>(QStringLiteral("Pirozenbarven1"));
        auto *check = control<QCheckBox>(s.main(), "NaturalColouring");
        auto *row = control<HairColourRow>(s.main(), "HairColours");
        // history() counts undo steps. A named colour must add exactly one step, even though it
        // changes the mode, the box, the swatch and the picture.
        const int steps = s.main().history().count();

        // Clicking a named colour sets the box to that colour, turns natural mode on in both the
        // menu item and the check box, and updates the PickedColour swatch.
        row->button(2)->click(); // kaštanová
        const QRgb chestnut = *namedHairColours().at(2).colour;
        QVERIFY(item->isChecked());
        QVERIFY(check->isChecked());
        QCOMPARE(qRgb(s.box().red(), s.box().green(), s.box().blue()), chestnut);
        QCOMPARE(natural(s.shown(), loaded, chestnut), QString());
        QCOMPARE(control<ColourSwatch>(s.main(), "PickedColour")->colour(), QColor(chestnut));
        QCOMPARE(s.main().history().count(), steps + 1);
        QCOMPARE(s.main().history().undoText(), QStringLiteral("barva vlasů – kaštanová"));

        // Undo runs through runCommand and must roll back the mode and the colour together:
        // additive mode with black, which leaves the picture equal to the loaded bitmap.
        s.main().runCommand([&] { s.main().Zpet1Click(); });
        QVERIFY(!item->isChecked());
        QVERIFY(!check->isChecked()); // the check box follows the item through undo
        QCOMPARE(plusColour(s.shown(), loaded, qRgb(0, 0, 0)), QString());
        QCOMPARE(control<ColourSwatch>(s.main(), "PickedColour")->colour(), QColor(Qt::black));

        // The last button is the hair's own colour, in the mode chosen.
        s.main().runCommand([&] { s.main().Znovu1Click(); });
        // After redo, the last button of the row shows the loaded bitmap itself, with natural mode
        // left on. The comparison converts loaded to the shown format first.
        row->button(int(namedHairColours().size()) - 1)->click();
        QVERIFY(item->isChecked());
        QCOMPARE(s.shown(), loaded.convertToFormat(s.shown().format()));
    }

    void checkBoxIsTheMenuItemsOtherFace()
    {
        Started s;
        const QImage loaded = hairstyle(229, 312, 4);
        s.load(loaded);
        const QRgb picked = s.pick({60, 30});
        auto *item = s.main().findChild<QAction *>(QStringLiteral("Pirozenbarven1"));
        auto *check = control<QCheckBox>(s.main(), "NaturalColouring");
        QCOMPARE(check->text(), QStringLiteral("Přirozené barvení"));
        // The check box acts like the menu item: it checks the item, re-tints naturally and
        // records a step named přirozené barvení. Triggering the item then unchecks the box.
        check->click();
        QVERIFY(item->isChecked());
        QCOMPARE(natural(s.shown(), loaded, picked), QString());
        QCOMPARE(s.main().history().undoText(), QStringLiteral("přirozené barvení"));
        item->trigger();
        QVERIFY(!check->isChecked());
        QCOMPARE(plusColour(s.shown(), loaded, picked), QString());
    }

    // Arrows move the pick, Shift in big steps; a key's press to its release is one step,
    // however long it is held.
    void keysMoveThePickOneStepPerRelease()
    {
        Started s;
        const QImage loaded = hairstyle(229, 312, 5);
        s.load(loaded);
        s.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.main()));
        s.box().setFocus();
        // From hue 120, sat 50, val 50, Right adds 1 to sat (51), Shift+Up adds 10 to val (60) and
        // PageDown takes 5 from hue (115), each as its own history step.
        s.box().setColour({120, 50, 50, hsvToRgb(120, 50, 50)});
        const int steps = s.main().history().count();

        QTest::keyClick(&s.box(), Qt::Key_Right);
        QTest::keyClick(&s.box(), Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(&s.box(), Qt::Key_PageDown);
        QCOMPARE(s.box().sat(), 51);
        QCOMPARE(s.box().val(), 60);
        QCOMPARE(s.box().hue(), 115);
        QCOMPARE(s.main().history().count(), steps + 3);
        const QRgb shownColour = qRgb(s.box().red(), s.box().green(), s.box().blue());
        QCOMPARE(plusColour(s.shown(), loaded, shownColour), QString());
        QCOMPARE(control<ColourSwatch>(s.main(), "PickedColour")->colour(), QColor(shownColour));

        // Held: the repeats arrive as releases and presses marked as repeats.
        const auto send = [&](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, Qt::Key_Left, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(&s.box(), &event);
        };
        // One held Left key is an initial press, four auto-repeat release and press pairs, and a
        // final release. Each of the five presses lowers sat by one, 51 to 46, yet history grows
        // by a single step, and one undo brings sat back to 51.
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 4; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        QCOMPARE(s.box().sat(), 46);
        QCOMPARE(s.main().history().count(), steps + 4);
        s.main().runCommand([&] { s.main().Zpet1Click(); });
        QCOMPARE(s.box().sat(), 51);
    }

    void twoColourHairstyleBecomes24BitWhenLoaded()
    {
        Started s;
        // Format_Mono with a two-entry table: fill(1) paints every pixel with index 1, white, and
        // then the bottom row and (5, 5) are set to index 0, black.
        QImage mono(16, 10, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        mono.fill(1);
        for (int x = 0; x < 16; ++x)
            mono.setPixel(x, 9, 0); // the bottom row black
        mono.setPixel(5, 5, 0);
        s.load(mono);
        // Loading converts the two-colour bitmap to Format_RGB888, and a later pick keeps it
        // 24-bit.
        QCOMPARE(s.shown().format(), QImage::Format_RGB888);
        QCOMPARE(compareImages(s.shown(), mono), QString());
        // The bottom-left rule now decides the key: black, not the two-colour white.
        QCOMPARE(PictureBox::keyColour(s.shown()), qRgb(0, 0, 0));

        const QRgb colour = s.pick({100, 20});
        QCOMPARE(s.shown().format(), QImage::Format_RGB888);
        QCOMPARE(plusColour(s.shown(), mono, colour), QString());
    }
};

// QTEST_MAIN supplies main(), creating the application object the widgets need and running every
// test slot of the class.
QTEST_MAIN(FrmMainColourTest)
#include "FrmMainColourTest.moc"
