// The whole program from the keyboard, through real key presses: the menus by F10 and by
// their letters, Tab to the strip and the colour box, Enter in the dialogs, Escape for the
// help, Ctrl+Q to end.
#include "app/HelpViewer.h"
#include "app/TFrmMain.h"
#include "catalogue/ThumbnailStrip.h"
#include "colour/HSVBox.h"
#include "output/TFormExport.h"
#include "platform/PictureBox.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

using namespace CatalogueFolder;

namespace {

const QStringList FiveThumbnails{QStringLiteral("A.jpg"), QStringLiteral("B.jpg"), QStringLiteral("C.jpg"),
                                 QStringLiteral("D.jpg"), QStringLiteral("E.jpg")};

struct Started : StartedProgram
{
    Started()
        : StartedProgram([](const TempFolder &folder) {
              writeCategory(folder, QStringLiteral("Kategorie"), FiveThumbnails);
              folder.writeFile(QStringLiteral("Help.hlp"), "<html><body><p>Nápověda</p></body></html>");
          })
    {}

    // Index of the loaded hairstyle, from its width.
    int loaded() { return control<PictureBox>(main(), "ImgUces")->picture().width() - 40; }

    // Presses Tab until `target` has the focus; false when a whole round never reaches it.
    bool tabTo(QWidget *target)
    {
        for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main(), Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    }

    QWidget *focus() { return QApplication::focusWidget(); }
};

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

class KeyboardWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyMenuHasItsLetters()
    {
        Started s;
        QStringList titles;
        for (QAction *menu : s.main().menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles,
                 (QStringList{QStringLiteral("&Soubor"), QStringLiteral("Ú&pravy"), QStringLiteral("&Nápověda")}));
        // Within a menu, every item has a letter of its own.
        for (QAction *title : s.main().menuBar()->actions()) {
            QSet<QChar> letters;
            for (QAction *item : title->menu()->actions()) {
                if (item->isSeparator())
                    continue;
                const qsizetype at = item->text().indexOf(QLatin1Char('&'));
                QVERIFY2(at >= 0 && at + 1 < item->text().size(), qPrintable(item->text()));
                const QChar letter = item->text().at(at + 1).toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(item->text()));
                letters.insert(letter);
            }
        }
        auto *quit = control<QAction>(s.main(), "Konec1");
        QCOMPARE(quit->shortcut(), QKeySequence()); // the menu shows none, as before
        QVERIFY(quit->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Q)));
    }

    void walkThroughWithoutAMouse()
    {
        Started s;
        TFrmMain &main = s.main();
        main.show();
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));

        // F10 opens the first menu; Escape closes it.
        QTest::keyClick(&main, Qt::Key_F10);
        QTRY_VERIFY(openMenu() != nullptr);
        QCOMPARE(openMenu()->objectName(), QStringLiteral("Soubor1"));
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTest::keyClick(main.menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(openMenu() == nullptr);

        // Alt+P opens "Úpravy", and its letter C mirrors the hairstyle.
        const QImage before = control<PictureBox>(main, "ImgUces")->picture();
        QTest::keyClick(&main, Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(openMenu() != nullptr);
        QCOMPARE(openMenu()->objectName(), QStringLiteral("Upravy1"));
        QTest::keyClick(openMenu(), Qt::Key_C);
        QTRY_VERIFY(openMenu() == nullptr);
        QCOMPARE(main.look().hairstyle.mirrored, true);
        QVERIFY(control<PictureBox>(main, "ImgUces")->picture() != before);

        // Tab reaches the strip: the choice starts at the selected tile, the arrows move
        // it, Enter loads it.
        QVERIFY(s.tabTo(control<QScrollArea>(main, "ScrNahledy")));
        QCOMPARE(main.thumbnailStrip()->keyboardIndex(), 0);
        QTest::keyClick(s.focus(), Qt::Key_Right);
        QTest::keyClick(s.focus(), Qt::Key_Down);
        QCOMPARE(main.thumbnailStrip()->keyboardIndex(), 3);
        QCOMPARE(s.loaded(), 0);
        QTest::keyClick(s.focus(), Qt::Key_Return);
        QCOMPARE(s.loaded(), 3);
        QCOMPARE(main.thumbnailStrip()->selectedIndex(), 3);

        // The colour box: one step a key, Shift for big ones.
        auto *box = control<HSVBox>(main, "HSVBox");
        QVERIFY(s.tabTo(box));
        const int steps = main.history().count();
        QTest::keyClick(box, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Right);
        QCOMPARE(box->val(), 10);
        QCOMPARE(box->sat(), 1);
        QCOMPARE(main.history().count(), steps + 2);

        // Storing by its shortcut, then the export dialog answers Enter with its default.
        QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(main.album().count(), 1);
        bool confirmed = false;
        QTimer::singleShot(0, &main, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->objectName(), QStringLiteral("FormExport"));
            QTest::keyClick(dialog, Qt::Key_Return);
            confirmed = true;
        });
        main.runCommand([&] { main.ToolButton21Click(); });
        QVERIFY(confirmed);
        QCOMPARE(main.findChild<TFormExport *>()->exportChoice(), 1);
        QCOMPARE(s.dialogs.fileRequests.size(), 1); // the JPEG save dialog came next

        // Ctrl+R shows the comparison, Escape closes it.
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QString compared;
        QTimer::singleShot(0, &main, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            compared = dialog->objectName();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(&main, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(compared, QStringLiteral("ComparisonWindow"));

        // F1 opens the help, Escape closes it.
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_F1);
        auto *help = main.findChild<HelpViewer *>();
        QVERIFY(help != nullptr);
        QTRY_VERIFY(help->isVisible());
        QApplication::setActiveWindow(help);
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());

        // Ctrl+Q ends the program.
        QApplication::setActiveWindow(&main);
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!main.isVisible());
    }
};

QTEST_MAIN(KeyboardWalkTest)
#include "KeyboardWalkTest.moc"
