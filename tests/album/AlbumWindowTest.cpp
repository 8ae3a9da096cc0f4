// The album commands in the main window: storing, browsing and deleting snapshots, with the
// cursor, the two counters and the viewer after every step.
#include "album/ComparisonWindow.h"
#include "app/TFrmMain.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"
#include "platform/QtUserDialogs.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Scripted dialogs except for the questions, which the real message box asks.
class RealQuestions : public ScriptedDialogs
{
public:
    // A real QtUserDialogs instance; the test gives it the main window as owner, so the message
    // box it opens can be inspected.
    QtUserDialogs real;
    // Only the question goes to the real dialogs; file answers and other messages stay scripted
    // and recorded.
    bool askYesNo(const QString &text, const QString &caption) override { return real.askYesNo(text, caption); }
};

// A window started in a fresh application folder with an empty catalogue.
struct Started : StartedProgram
{
    // Starts the program with an empty catalogue. other replaces the built-in scripted dialogs,
    // and stateHome sets where the album is kept between sessions.
    explicit Started(ScriptedDialogs *other = nullptr, const QString &stateHome = QString())
        : StartedProgram(emptyCatalogue, other, stateHome)
    {
        // Forgets anything shown during start-up, so each test sees only its own dialogs.
        dialogs.clear();
        showHairstylePicture(main(), QImage()); // only the photo shows in these snapshots
    }

    // Store number n: the photo is filled with a colour that names it.
    int stored = 0;
    // Each call fills a 228 x 312 photo with the colour of the next number and runs
    // ToolButton20Click, the store command, through runCommand.
    void store()
    {
        ++stored;
        QImage photo(228, 312, QImage::Format_RGB888);
        photo.fill(colourOf(stored));
        showPhoto(main(), photo);
        main().runCommand([this] { main().ToolButton20Click(); });
    }
    // For example, n = 3 gives (30, 0, 100). Red stays distinct up to 25; snapshotNumber searches
    // 1 to 20.
    static QRgb colourOf(int n) { return qRgb(10 * n, 0, 100); }
};

// Which stored snapshot a picture is (1, 2, ...); 0 for the blank picture and for the white
// viewer of a new window; -1 for anything else.
int snapshotNumber(const QImage &picture)
{
    // The viewer of a new window holds an 18 x 19 white picture.
    if (picture.size() == QSize(18, 19) && picture.pixel(9, 9) == qRgb(255, 255, 255))
        return 0;
    // A snapshot is 229 x 312, one column wider than the photos that store() shows.
    if (picture.size() != QSize(229, 312))
        return -1;
    // (100, 100) lies inside the photo, so it carries the colour of the stored number.
    const QRgb colour = picture.pixel(100, 100);
    if (colour == qRgb(255, 255, 255))
        return 0;
    for (int n = 1; n <= 20; ++n) {
        if (colour == Started::colourOf(n))
            return n;
    }
    return -1;
}

} // namespace

// QtTest runs each private slot as a test; sequences_data supplies a row table for sequences.
class AlbumWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequences_data();
    void sequences();
    void storingTwiceGivesIdenticalSnapshotsOfTheLayersAsTheyLie();
    void storeReadsTheLayerRectanglesOfTheFittingArea();
    void viewerGetsAFreshCopy();
    void buttonsAndMenuItemRunTheCommands();
    void savedAlbumOpensAgainWithItsCursorAndLabels();
    void comparisonShowsTheClickedSnapshotInTheViewer();
    void albumOfTheLastSessionComesBackOnlyWhenAsked();
    void albumIsKeptAtExitAndADamagedOneIsKeptAside();
    void deletionQuestionIsModalToTheMainWindow();
};

void AlbumWindowTest::sequences_data()
{
    // Steps: S store, N next, P previous, Y delete answered Yes, X delete answered No.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("position");   // LbPocet
    QTest::addColumn<QString>("countLabel"); // fmax
    QTest::addColumn<int>("viewer");         // snapshot number shown, 0 blank
    QTest::addColumn<QList<int>>("album");   // snapshot numbers in the album, in order
    QTest::addColumn<QStringList>("shown");  // dialogs shown, "kind: text"

    const QString full = QStringLiteral("Přidávat lze max 9 fotografií.");
    const QString question = QStringLiteral("Vymazat tento účes?");
    const QString S9 = QStringLiteral("SSSSSSSSS");

    // Each row gives the steps, then the expected count, cursor, the two label texts, the viewer's
    // snapshot, the album's snapshots and the dialogs shown.
    QTest::newRow("store into empty album") << "S" << 1 << 0 << "1"
                                            << "z 1" << 1 << QList<int>{1} << QStringList();
    QTest::newRow("ninth store") << S9 << 9 << 8 << "9"
                                 << "z 9" << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringList();
    QTest::newRow("tenth store refused") << S9 + "S" << 9 << 8 << "9"
                                         << "z 9" << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}
                                         << QStringList{"warning: " + full};
    // Nine stores leave the cursor on 8; seven previous steps move it to 1. A further store moves
    // it back to the ninth and warns that the album is full.
    QTest::newRow("nine stored, viewer on second, store moves to ninth and warns")
        << S9 + "PPPPPPPS" << 9 << 8 << "9"
        << "z 9" << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << QStringList{"warning: " + full};
    // Five stores leave the cursor on 4; four previous steps take it to 0. The sixth store is
    // appended, and the cursor goes to 5.
    QTest::newRow("five stored, viewer on first, store appends sixth")
        << "SSSSSPPPPS" << 6 << 5 << "6"
        << "z 6" << 6 << QList<int>{1, 2, 3, 4, 5, 6} << QStringList();
    // Next on an empty album leaves the cursor at -1 while the label still reads 0.
    QTest::newRow("empty album, next") << "N" << 0 << -1 << "0"
                                       << "z 0" << 0 << QList<int>{} << QStringList();
    // Previous after that brings the cursor back to 0.
    QTest::newRow("empty album, next, previous") << "NP" << 0 << 0 << "0"
                                                 << "z 0" << 0 << QList<int>{} << QStringList();
    QTest::newRow("empty album, previous") << "P" << 0 << 0 << "0"
                                           << "z 0" << 0 << QList<int>{} << QStringList();
    QTest::newRow("three, on third, next stays") << "SSSN" << 3 << 2 << "3"
                                                 << "z 3" << 3 << QList<int>{1, 2, 3} << QStringList();
    QTest::newRow("three, on third, next, previous") << "SSSNP" << 3 << 1 << "2"
                                                     << "z 3" << 2 << QList<int>{1, 2, 3} << QStringList();
    QTest::newRow("three, on first, previous stays") << "SSSPPP" << 3 << 0 << "1"
                                                     << "z 3" << 1 << QList<int>{1, 2, 3} << QStringList();
    QTest::newRow("delete on empty album warns and asks nothing")
        << "Y" << 0 << 0 << "0"
        << "z 0" << 0 << QList<int>{} << QStringList{"warning: Není uložen žádný obrázek, nelze smazat."};
    // Deleting the only snapshot leaves the cursor at -1, as next does on an empty album.
    QTest::newRow("delete the only snapshot") << "SY" << 0 << -1 << "0"
                                              << "z 0" << 0 << QList<int>{} << QStringList{"question: " + question};
    // The cursor goes from 3 to 1, snapshot 2, which Yes deletes. The cursor then ends on index 2
    // of {1, 3, 4}, so the viewer shows 4.
    QTest::newRow("four, viewer on second, Yes")
        << "SSSSPPY" << 3 << 2 << "3"
        << "z 3" << 4 << QList<int>{1, 3, 4} << QStringList{"question: " + question};
    // With the cursor on 0, No keeps all four, yet the cursor ends on 3 and the viewer on snapshot
    // 4.
    QTest::newRow("four, viewer on first, No")
        << "SSSSPPPX" << 4 << 3 << "4"
        << "z 4" << 4 << QList<int>{1, 2, 3, 4} << QStringList{"question: " + question};
    // The store counter goes on after the delete, so the only page left is snapshot 2.
    QTest::newRow("store after deleting down to empty")
        << "SYS" << 1 << 0 << "1"
        << "z 1" << 2 << QList<int>{2} << QStringList{"question: " + question};
    // Deleting snapshot 2 leaves {1}; previous then stays on index 0.
    QTest::newRow("delete the last of two, then previous on the one left")
        << "SSYP" << 1 << 0 << "1"
        << "z 1" << 1 << QList<int>{1} << QStringList{"question: " + question};
}

void AlbumWindowTest::sequences()
{
    QFETCH(QString, steps);
    Started started;
    TFrmMain &main = started.main();

    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'S':
            started.store();
            break;
        case 'N':
            main.runCommand([&] { main.Button2Click(); });
            break;
        case 'P':
            main.runCommand([&] { main.Button1Click(); });
            break;
        case 'Y':
        case 'X':
            // The answer is queued just for this delete and cleared afterwards. On an empty album
            // no question is asked, so the unused answer must not carry over to a later step.
            started.dialogs.answers.push_back(step == QLatin1Char('Y'));
            main.runCommand([&] { main.ToolButton23Click(); });
            started.dialogs.answers.clear();
            break;
        default:
            // A typo in a row's steps fails the row instead of being skipped.
            QFAIL("unknown step");
        }
    }

    QTEST(main.album().count(), "count");
    QTEST(main.album().cursor(), "cursor");
    QTEST(control<QLabel>(main, "LbPocet")->text(), "position");
    QTEST(control<QLabel>(main, "fmax")->text(), "countLabel");
    QTEST(snapshotNumber(control<PictureBox>(main, "SaveImage")->picture()), "viewer");
    QList<int> album;
    for (int i = 0; i < main.album().count(); ++i)
        album.append(snapshotNumber(main.album().store().picture(i)));
    QTEST(album, "album");
    QStringList shown;
    for (const ScriptedDialogs::Shown &entry : started.dialogs.shown) {
        shown.append(entry.kind + QStringLiteral(": ") + entry.text);
        // Every question must carry this caption as well as its text.
        if (entry.kind == QLatin1String("question"))
            QCOMPARE(entry.caption, QStringLiteral("Opravdu ?"));
    }
    QTEST(shown, "shown");
}

void AlbumWindowTest::storingTwiceGivesIdenticalSnapshotsOfTheLayersAsTheyLie()
{
    Started started;
    TFrmMain &main = started.main();
    // Photo and hairstyle at their start rectangles; the hairstyle keyed on its bottom-left
    // pixel (green) except for a red block and its first column.
    QImage photo(228, 312, QImage::Format_RGB888);
    // Each photo pixel is coded by position, so a shift of one pixel shows.
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 228; ++x)
            photo.setPixel(x, y, qRgb(x, y & 0xff, 0x10 | (y >> 8)));
    QImage hair(229, 312, QImage::Format_RGB888);
    hair.fill(qRgb(0, 255, 0));
    // The loop stops before row 311, so the bottom-left pixel stays green, the key colour.
    for (int y = 0; y < 311; ++y)
        hair.setPixel(0, y, qRgb(255, 0, 0));
    // A purple block at columns 100 to 109, rows 40 to 49, makes the hairstyle's offset visible.
    for (int y = 40; y < 50; ++y)
        for (int x = 100; x < 110; ++x)
            hair.setPixel(x, y, qRgb(200, 0, 200));
    showPhoto(main, photo);
    showHairstylePicture(main, hair);

    main.runCommand([&] { main.ToolButton20Click(); });
    main.runCommand([&] { main.ToolButton20Click(); });

    QCOMPARE(main.album().count(), 2);
    const QImage first = main.album().store().picture(0);
    // Two stores without a change in between must give identical pictures.
    QCOMPARE(compareImages(main.album().store().picture(1), first), QString());
    // ImageSave must show the same picture as the first store.
    QCOMPARE(compareImages(control<PictureBox>(main, "ImageSave")->picture(), first), QString());
    QCOMPARE(first.pixel(0, 0), photo.pixel(0, 0));
    QCOMPARE(first.pixel(227, 311), photo.pixel(227, 311));
    // Column 228 lies beyond the 228-pixel-wide photo, so it stays white.
    QCOMPARE(first.pixel(228, 0), qRgb(255, 255, 255));
    QCOMPARE(first.pixel(99, 41), qRgb(200, 0, 200)); // hairstyle (100, 40) one column left, one row down
    QCOMPARE(first.pixel(98, 41), photo.pixel(98, 41));
    QCOMPARE(first.pixel(0, 5), photo.pixel(0, 5)); // its first column is cut off
    QVERIFY(started.dialogs.shown.isEmpty());
}

void AlbumWindowTest::storeReadsTheLayerRectanglesOfTheFittingArea()
{
    Started started;
    TFrmMain &main = started.main();
    QImage photo(228, 312, QImage::Format_RGB888);
    photo.fill(qRgb(0, 0, 200));
    QImage hair(228, 312, QImage::Format_RGB888);
    hair.fill(qRgb(200, 0, 0));
    hair.setPixel(0, 311, qRgb(0, 255, 0)); // the key: only this pixel is left out
    showPhoto(main, photo);
    showHairstylePicture(main, hair);
    // The photo's left edge moves from snapshot column 0 to 10: column 9 stays white and column 10
    // turns blue.
    placePhoto(main, {27, 9, 228, 312});    // ten pixels right of the start
    // A negative width draws no hairstyle at all, so only the photo and white remain.
    placeHairstyle(main, {18, 9, -4, 312}); // no width: nothing drawn

    main.runCommand([&] { main.ToolButton20Click(); });

    const QImage snapshot = main.album().store().picture(0);
    QCOMPARE(snapshot.pixel(9, 100), qRgb(255, 255, 255));
    QCOMPARE(snapshot.pixel(10, 100), qRgb(0, 0, 200));
    // The shifted photo runs past the last column, so column 228 is blue, not white.
    QCOMPARE(snapshot.pixel(228, 0), qRgb(0, 0, 200));

    placeHairstyle(main, {18, 9, 228, 312});
    // A second store with the hairstyle given a real width; it goes to page 1.
    main.runCommand([&] { main.ToolButton20Click(); });
    const QImage covered = main.album().store().picture(1);
    QCOMPARE(covered.pixel(0, 0), qRgb(255, 255, 255)); // row 0 lies above the hairstyle
    QCOMPARE(covered.pixel(0, 1), qRgb(200, 0, 0));
    QCOMPARE(covered.pixel(228, 1), qRgb(0, 0, 200)); // beside it, the photo
}

void AlbumWindowTest::viewerGetsAFreshCopy()
{
    Started started;
    TFrmMain &main = started.main();
    started.store();
    QImage viewed = control<PictureBox>(main, "SaveImage")->picture();
    // Blackening the viewer's copy and putting it back must not reach the stored picture.
    viewed.fill(Qt::black);
    control<PictureBox>(main, "SaveImage")->setPicture(viewed);
    QCOMPARE(snapshotNumber(main.album().store().picture(0)), 1);
    // ImageClear must stay white as well.
    QCOMPARE(control<PictureBox>(main, "ImageClear")->picture().pixel(0, 0), qRgb(255, 255, 255));
    main.runCommand([&] { main.Button2Click(); });
    // Next shows the snapshot again from the store, unchanged.
    QCOMPARE(snapshotNumber(control<PictureBox>(main, "SaveImage")->picture()), 1);
}

void AlbumWindowTest::buttonsAndMenuItemRunTheCommands()
{
    Started started;
    TFrmMain &main = started.main();
    control<QToolButton>(main, "ToolButton20")->click();
    // The Uloit1 menu action stores like ToolButton20, so there are two snapshots.
    control<QAction>(main, "Uloit1")->trigger();
    QCOMPARE(main.album().count(), 2);
    control<QPushButton>(main, "Button1")->click();
    QCOMPARE(main.album().cursor(), 0);
    control<QPushButton>(main, "Button2")->click();
    QCOMPARE(main.album().cursor(), 1);
    // Yes is queued for the question that ToolButton23's delete asks.
    started.dialogs.answers.push_back(true);
    control<QToolButton>(main, "ToolButton23")->click();
    QCOMPARE(main.album().count(), 1);
    QCOMPARE(control<QLabel>(main, "fmax")->text(), QStringLiteral("z 1"));
}

void AlbumWindowTest::deletionQuestionIsModalToTheMainWindow()
{
    RealQuestions dialogs;
    Started started(&dialogs);
    TFrmMain &main = started.main();
    // The owner set here is what the check below expects as the message box's parent.
    dialogs.real.setOwner(&main);
    main.show();
    started.store();
    started.store();
    // Previous puts the cursor on snapshot 1, the one to be deleted.
    main.runCommand([&] { main.Button1Click(); });

    bool checked = false;
    // A zero timer fires once the message box runs its own event loop: it checks the box and then
    // clicks Yes. checked proves that the check ran.
    QTimer::singleShot(0, &main, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->text(), QStringLiteral("Vymazat tento účes?"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Opravdu ?"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        QVERIFY(box->windowModality() != Qt::NonModal);
        QCOMPARE(box->parentWidget(), &main);
        checked = true;
        box->button(QMessageBox::Yes)->click();
    });
    main.runCommand([&] { main.ToolButton23Click(); });

    QVERIFY(checked);
    QCOMPARE(main.album().count(), 1);
    // Snapshot 1 is gone and snapshot 2 remains.
    QCOMPARE(snapshotNumber(main.album().store().picture(0)), 2);
}

// The labels and the viewer, found as the user sees them.
struct AlbumView
{
    QString position;
    QString total;
    int viewer;
};

AlbumView albumView(const TFrmMain &main)
{
    // Looks the widgets up by object name, as the users of this helper expect.
    return {main.findChild<QLabel *>(QStringLiteral("LbPocet"))->text(),
            main.findChild<QLabel *>(QStringLiteral("fmax"))->text(),
            snapshotNumber(main.findChild<PictureBox *>(QStringLiteral("SaveImage"))->picture())};
}

void AlbumWindowTest::savedAlbumOpensAgainWithItsCursorAndLabels()
{
    Started started;
    for (int i = 0; i < 3; ++i)
        started.store();
    started.main().runCommand([&] { started.main().Button1Click(); }); // the second one shown
    // started stays in scope, so its folder and the saved file outlive the second window.
    const QString file = started.folder.file(QStringLiteral("klientka.tif"));
    started.dialogs.fileAnswers = {{true, file, 0}};
    started.main().runCommand([&] { started.main().Ulozitalbum1Click(); });
    QVERIFY(QFile::exists(file));

    // Next week: a new album, two other looks, then the kept one opened over them.
    Started later;
    later.store();
    later.dialogs.fileAnswers = {{true, file, 0}};
    // later already holds one look, so it asks before replacing it; Yes is queued.
    later.dialogs.answers = {true};
    later.main().runCommand([&] { later.main().Otevritalbum1Click(); });
    QCOMPARE(later.dialogs.texts(QStringLiteral("question")), QStringList{QStringLiteral("Nahradit současné album?")});
    const AlbumView view = albumView(later.main());
    // The saved cursor was 1, so the position label reads 2.
    QCOMPARE(view.position, QStringLiteral("2"));
    QCOMPARE(view.total, QStringLiteral("z 3"));
    QCOMPARE(view.viewer, 2);
    later.main().runCommand([&] { later.main().Button2Click(); });
    QCOMPARE(albumView(later.main()).viewer, 3);

    // A damaged file is refused with its name, and the album stays as it was.
    const QString damaged = later.folder.writeFile(QStringLiteral("zlomene.tif"), QByteArray("II*\0garbage", 11));
    // The earlier question is cleared, so only this attempt's dialogs count.
    later.dialogs.clear();
    later.dialogs.fileAnswers = {{true, damaged, 0}};
    later.main().runCommand([&] { later.main().Otevritalbum1Click(); });
    QCOMPARE(later.dialogs.texts(QStringLiteral("error")).size(), 1);
    QVERIFY(later.dialogs.texts(QStringLiteral("error")).at(0).contains(damaged));
    // After the refusal, the album and the viewer keep what they had before.
    QCOMPARE(albumView(later.main()).total, QStringLiteral("z 3"));
    QCOMPARE(albumView(later.main()).viewer, 3);
}

void AlbumWindowTest::comparisonShowsTheClickedSnapshotInTheViewer()
{
    Started started;
    for (int i = 0; i < 4; ++i)
        started.store();
    // Porovnat1Click opens the comparison window modally. This timer then clicks the second
    // snapshot's cell and the Zobrazit button from inside that window's loop.
    QTimer::singleShot(0, [] {
        auto *window = qobject_cast<ComparisonWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        QTest::mouseClick(window->grid(), Qt::LeftButton, {}, window->layout().snapshotRect(1).center());
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("Zobrazit")), Qt::LeftButton);
    });
    started.main().runCommand([&] { started.main().Porovnat1Click(); });
    const AlbumView view = albumView(started.main());
    QCOMPARE(view.position, QStringLiteral("2"));
    QCOMPARE(view.total, QStringLiteral("z 4"));
    QCOMPARE(view.viewer, 2);
    // Browsing goes on from there.
    started.main().runCommand([&] { started.main().Button2Click(); });
    QCOMPARE(albumView(started.main()).viewer, 3);
}

// The session ends without a word (a kill, a crash, the power): the next one starts with an
// empty album and brings the last one back on request, pixel for pixel.
void AlbumWindowTest::albumOfTheLastSessionComesBackOnlyWhenAsked()
{
    TempFolder state;
    QList<QImage> stored;
    {
        // The state folder is passed as stateHome, so the second window finds what the first kept.
        Started first(nullptr, state.path());
        QVERIFY(!control<QAction>(first.main(), "Obnovitalbum1")->isEnabled()); // nothing kept yet
        for (int i = 0; i < 5; ++i)
            first.store();
        first.main().runCommand([&] { first.main().Button1Click(); });
        first.main().runCommand([&] { first.main().Button1Click(); });
        // The pictures are taken before the window goes away, to compare against after restoring.
        stored = first.main().album().store().pictures();
        // Gone without closing: what is kept is what the last store wrote.
    }

    Started second(nullptr, state.path());
    QCOMPARE(second.main().album().count(), 0);
    auto *restore = control<QAction>(second.main(), "Obnovitalbum1");
    QVERIFY(restore->isEnabled());
    restore->trigger();
    QVERIFY(second.dialogs.shown.isEmpty()); // an empty album is replaced without asking
    QCOMPARE(second.main().album().count(), 5);
    for (int k = 0; k < 5; ++k)
        QCOMPARE(compareImages(second.main().album().store().picture(k), stored.at(k)), QString());
    // The two previous steps left the cursor on 2, but the kept cursor is 4 from the fifth store.
    QCOMPARE(albumView(second.main()).viewer, 5); // browsing after the last store was not a change

    // Restoring is a step: undo empties the album again.
    second.main().runCommand([&] { second.main().Zpet1Click(); });
    QCOMPARE(second.main().album().count(), 0);

    // Over looks of this session it asks, and No keeps them.
    second.store();
    // No is queued for the replace question, which comes because the album holds one look.
    second.dialogs.answers = {false};
    restore->trigger();
    QCOMPARE(second.dialogs.texts(QStringLiteral("question")), QStringList{QStringLiteral("Nahradit současné album?")});
    QCOMPARE(second.main().album().count(), 1);
    second.dialogs.answers = {true};
    restore->trigger();
    QCOMPARE(second.main().album().count(), 5);
}

void AlbumWindowTest::albumIsKeptAtExitAndADamagedOneIsKeptAside()
{
    TempFolder state;
    {
        Started first(nullptr, state.path());
        first.store();
        first.store();
        first.main().runCommand([&] { first.main().Button1Click(); });
        first.main().show();
        // Konec1 ends the session, and the album is kept with its cursor at 0.
        control<QAction>(first.main(), "Konec1")->trigger(); // the exit asks nothing
        QVERIFY(first.dialogs.shown.isEmpty());
    }
    {
        Started second(nullptr, state.path());
        control<QAction>(second.main(), "Obnovitalbum1")->trigger();
        QCOMPARE(albumView(second.main()).position, QStringLiteral("1")); // the cursor as it was at the exit
        QCOMPARE(albumView(second.main()).total, QStringLiteral("z 2"));
    }

    // The state file damaged between two sessions.
    const QString kept = state.file(QStringLiteral("kadelo/album.tif"));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Cutting the file to a third of its size makes the kept album unreadable.
    file.resize(file.size() / 3);
    file.close();
    Started third(nullptr, state.path());
    auto *restore = control<QAction>(third.main(), "Obnovitalbum1");
    // A look is stored first, so the album is not empty, yet the refusal still comes before any
    // question.
    third.store();
    restore->trigger();
    const QStringList errors = third.dialogs.texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("Album z minula nelze obnovit")), qPrintable(errors.at(0)));
    QVERIFY(third.dialogs.texts(QStringLiteral("question")).isEmpty()); // refused before any question
    QCOMPARE(third.main().album().count(), 1);
    // After the refusal, nothing is left to restore, so the action is disabled.
    QVERIFY(!restore->isEnabled());
    const QStringList aside =
        QDir(state.file(QStringLiteral("kadelo"))).entryList({QStringLiteral("last-album.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The error names the file that was set aside.
    QVERIFY(errors.at(0).contains(aside.at(0)));
}

QTEST_MAIN(AlbumWindowTest)
#include "AlbumWindowTest.moc"
