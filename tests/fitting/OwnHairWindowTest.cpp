// "Skrýt vlastní vlasy" and "Barvit vlastní vlasy" on the main window: on, off, reset by a new
// photo, refused with a reason, what the snapshot shows, and undo.
#include "app/TFrmMain.h"
#include "colour/NamedHairColours.h"
#include "fitting/FittingArea.h"
#include "fitting/OwnHairSwitch.h"
#include "platform/PictureBox.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

QString portrait(const char *name)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/") + QLatin1String(name);
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

class OwnHairWindowTest : public QObject
{
    Q_OBJECT

private:
    struct Started : StartedProgram
    {
        Started() { dialogs.clear(); }
        QAction *item() { return main().findChild<QAction *>(QStringLiteral("SkrytVlasy1")); }
        void click(const QString &button) { main().findChild<QToolButton *>(button)->click(); }
        // The own hair is searched on a worker thread: its result has come.
        bool settled()
        {
            return QTest::qWaitFor([&] { return !main().lookCommands().searching(); }, 60000);
        }
        void open(const char *name)
        {
            FileDialogResult answer;
            answer.accepted = true;
            answer.fileName = portrait(name);
            dialogs.fileAnswers.push_back(answer);
            click(QStringLiteral("ToolButton18"));
        }
        QImage shown() { return rgb(control<PictureBox>(main(), "ImgFoto")->picture()); }
        QImage store()
        {
            control<QToolButton>(main(), "ToolButton20")->click();
            return main().album().store().picture(main().album().count() - 1);
        }
    };

private Q_SLOTS:
    void itemInTheEditMenuOffAtStart()
    {
        Started s;
        QAction *item = s.item();
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QCOMPARE(withoutMnemonic(item->text()), QStringLiteral("Skrýt vlastní vlasy"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QStringList menus;
        for (QAction *menu : s.main().menuBar()->actions())
            menus << withoutMnemonic(menu->text());
        QCOMPARE(menus.mid(0, 2), (QStringList{QStringLiteral("Soubor"), QStringLiteral("Úpravy")}));
        QCOMPARE(menus.last(), QStringLiteral("Nápověda"));
        // Its button under the fitting area follows the item.
        auto *button = s.main().findChild<QToolButton *>(QStringLiteral("btnSkrytVlasy"));
        QVERIFY(button);
        QVERIFY(button->isCheckable());
        QCOMPARE(button->toolTip(), withoutMnemonic(item->text()));
    }

    void onShowsThePhotoWithoutHerHairOffShowsItAgain()
    {
        Started s;
        s.open("astronaut-aligned.png");
        s.click(QStringLiteral("btnKalibrace")); // aligned to the guide lines
        const QImage opened = s.shown();
        const LayerRect rect = control<FittingArea>(s.main(), "Panel3")->photoRect();
        const QSize natural = control<PictureBox>(s.main(), "ImageSize")->size();
        const QImage before = s.store();

        s.item()->trigger();

        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")) + s.dialogs.texts(QStringLiteral("error")), QStringList());
        QVERIFY(s.item()->isChecked());
        const QImage hidden = s.shown();
        QCOMPARE(hidden.size(), opened.size());
        QVERIFY(hidden != opened);
        // Her hair above the forehead is gone; her eyes are as they were.
        QVERIFY(hidden.pixel(120, 70) != opened.pixel(120, 70));
        QCOMPARE(hidden.pixel(93, 163), opened.pixel(93, 163));
        // The fit and the natural size stay.
        QCOMPARE(control<FittingArea>(s.main(), "Panel3")->photoRect().width, rect.width);
        QCOMPARE(control<FittingArea>(s.main(), "Panel3")->photoRect().height, rect.height);
        QCOMPARE(control<PictureBox>(s.main(), "ImageSize")->size(), natural);

        // The snapshot shows what the photo layer shows.
        const QImage after = s.store();
        QCOMPARE(rgb(after).pixel(120, 70), hidden.pixel(120, 70));
        QVERIFY(rgb(before).pixel(120, 70) != rgb(after).pixel(120, 70));

        s.click(QStringLiteral("btnSkrytVlasy"));

        QVERIFY(s.settled());
        QVERIFY(!s.item()->isChecked());
        QCOMPARE(compareImages(s.shown(), opened), QString());
        QCOMPARE(compareImages(rgb(s.store()), rgb(before)), QString());

        // Back on without computing again: the same picture.
        s.item()->trigger();
        QVERIFY(s.settled());
        QCOMPARE(compareImages(s.shown(), hidden), QString());
    }

    void aNewPhotoSwitchesItOff()
    {
        Started s;
        s.open("astronaut-aligned.png");
        s.click(QStringLiteral("btnKalibrace"));
        s.item()->trigger();
        QVERIFY(s.settled());
        QVERIFY(s.item()->isChecked());
        s.open("grace-hopper-aligned.png");
        QVERIFY(!s.item()->isChecked());
        QCOMPARE(compareImages(s.shown(), rgb(QImage(portrait("grace-hopper-aligned.png")))), QString());

        // So does the default photo.
        s.item()->trigger();
        QVERIFY(s.settled());
        QVERIFY(s.item()->isChecked());
        s.click(QStringLiteral("ToolButton19"));
        QVERIFY(!s.item()->isChecked());
        QCOMPARE(compareImages(s.shown(), rgb(s.main().lookCommands().defaultPhoto())), QString());
    }

    void refusesOnlyAPhotoWithoutAFace()
    {
        Started s;
        // A bald head is hidden as any other: nothing to ask.
        s.open("bald.jpg");
        s.item()->trigger();
        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")) + s.dialogs.texts(QStringLiteral("error")), QStringList());
        QVERIFY(s.item()->isChecked());
        s.item()->trigger();
        QVERIFY(s.settled());

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("wall.png"));
        QImage wall(228, 312, QImage::Format_RGB888);
        wall.fill(QColor(180, 170, 160));
        QVERIFY(wall.save(path));
        FileDialogResult answer;
        answer.accepted = true;
        answer.fileName = path;
        s.dialogs.fileAnswers.push_back(answer);
        s.click(QStringLiteral("ToolButton18"));
        const QImage opened = s.shown();
        s.dialogs.clear();
        s.item()->trigger();
        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")), QStringList{OwnHairSwitch::refusalText()});
        QCOMPARE(s.dialogs.shown.first().icon, MessageIcon::Information);
        QVERIFY(!s.item()->isChecked());
        QCOMPARE(compareImages(s.shown(), opened), QString());
    }
    // Her hair takes the named colours, the hairstyle is not drawn, the snapshot shows it,
    // hiding and colouring exclude each other, and undo walks it all back.
    void colouringTheOwnHairThroughTheMenuWithUndo()
    {
        Started s;
        QAction *colour = s.main().findChild<QAction *>(QStringLiteral("BarvitVlasy1"));
        QVERIFY(colour);
        QVERIFY(colour->isCheckable());
        QCOMPARE(withoutMnemonic(colour->text()), QStringLiteral("Barvit vlastní vlasy"));
        QCOMPARE(colour->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
        QVERIFY(!colour->isChecked());

        s.open("astronaut-aligned.png");
        s.click(QStringLiteral("btnKalibrace"));
        QList<int> named;
        for (int i = 0; i < int(namedHairColours().size()); ++i)
            if (namedHairColours().at(i).colour)
                named << i;
        QVERIFY(named.size() >= 2);
        s.main().runCommand([&] { s.main().HairColoursClick(named.first()); });
        auto *hairstyle = control<PictureBox>(s.main(), "ImgUces");
        QVERIFY(hairstyle->isVisibleTo(&s.main()));
        const QImage opened = s.shown();
        const QImage before = rgb(s.store());

        colour->trigger();

        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")) + s.dialogs.texts(QStringLiteral("error")), QStringList());
        QVERIFY(colour->isChecked());
        const QImage first = s.shown();
        QCOMPARE(first.size(), opened.size());
        // Her hair above the forehead changed; her eyes are as they were.
        QVERIFY(first.pixel(120, 70) != opened.pixel(120, 70));
        QCOMPARE(first.pixel(93, 163), opened.pixel(93, 163));
        // The hairstyle is not drawn: the snapshot is the photo layer alone.
        QVERIFY(!hairstyle->isVisibleTo(&s.main()));
        const QImage stored = rgb(s.store());
        QVERIFY(stored != before);

        // Another colour recolours her hair at once.
        s.main().runCommand([&] { s.main().HairColoursClick(named.last()); });
        const QImage second = s.shown();
        QVERIFY(second.pixel(120, 70) != first.pixel(120, 70));

        // Hiding switches the colouring off and brings the hairstyle back, and the other way.
        s.item()->trigger();
        QVERIFY(s.settled());
        QVERIFY(s.item()->isChecked());
        QVERIFY(!colour->isChecked());
        QVERIFY(hairstyle->isVisibleTo(&s.main()));
        colour->trigger();
        QVERIFY(s.settled());
        QVERIFY(!s.item()->isChecked());
        QVERIFY(colour->isChecked());
        QCOMPARE(compareImages(s.shown(), second), QString());

        colour->trigger();

        QVERIFY(s.settled());
        QVERIFY(!colour->isChecked());
        QCOMPARE(compareImages(s.shown(), opened), QString());
        QVERIFY(hairstyle->isVisibleTo(&s.main()));

        // Undo: coloured, hidden, the second colour, the first, the snapshot, off.
        auto *undo = s.main().findChild<QAction *>(QStringLiteral("Zpet1"));
        undo->trigger();
        QVERIFY(colour->isChecked());
        QVERIFY(!hairstyle->isVisibleTo(&s.main()));
        QCOMPARE(compareImages(s.shown(), second), QString());
        undo->trigger();
        QVERIFY(s.item()->isChecked());
        QVERIFY(!colour->isChecked());
        undo->trigger();
        QVERIFY(colour->isChecked());
        QCOMPARE(compareImages(s.shown(), second), QString());
        undo->trigger();
        QCOMPARE(compareImages(s.shown(), first), QString());
        undo->trigger(); // the snapshot stored
        undo->trigger();
        QVERIFY(!colour->isChecked());
        QCOMPARE(compareImages(s.shown(), opened), QString());
        QVERIFY(hairstyle->isVisibleTo(&s.main()));

        // A photo without a face is refused as hiding is.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("wall.png"));
        QImage wall(228, 312, QImage::Format_RGB888);
        wall.fill(QColor(180, 170, 160));
        QVERIFY(wall.save(path));
        s.dialogs.fileAnswers.push_back({true, path, 0});
        s.click(QStringLiteral("ToolButton18"));
        s.dialogs.clear();
        colour->trigger();
        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")), QStringList{OwnHairSwitch::refusalText()});
        QVERIFY(!colour->isChecked());
        QVERIFY(hairstyle->isVisibleTo(&s.main()));
    }

    // The search runs on a worker thread: the window stays responsive with a busy cursor and
    // the own-hair commands disabled, and the result comes as one step.
    void theSearchRunsBesideTheWindow()
    {
        Started s;
        s.open("astronaut-aligned.png");
        s.click(QStringLiteral("btnKalibrace"));
        const QImage opened = s.shown();
        QAction *colour = s.main().findChild<QAction *>(QStringLiteral("BarvitVlasy1"));
        const int steps = s.main().lookCommands().owner().history().count();
        s.item()->trigger();
        QVERIFY(s.main().lookCommands().searching());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(!s.item()->isEnabled());
        QVERIFY(!colour->isEnabled());
        QVERIFY(!s.main().findChild<QToolButton *>(QStringLiteral("btnSkrytVlasy"))->isEnabled());
        // The window goes on painting and answering meanwhile; the photo is as it was.
        QCOMPARE(compareImages(s.shown(), opened), QString());
        QVERIFY(s.settled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(s.item()->isEnabled());
        QVERIFY(colour->isEnabled());
        QVERIFY(s.item()->isChecked());
        QVERIFY(s.shown() != opened);
        QCOMPARE(s.main().lookCommands().owner().history().count(), steps + 1);
    }

    // A new photo while the search runs: its result is dropped. A window closed while it runs
    // waits for it and leaves no busy cursor.
    void aNewPhotoOrAClosedWindowDropsTheResult()
    {
        {
            Started s;
            s.open("astronaut-aligned.png");
            s.item()->trigger();
            QVERIFY(s.main().lookCommands().searching());
            s.open("grace-hopper-aligned.png");
            const QImage grace = s.shown();
            QVERIFY(s.settled());
            QVERIFY(!s.item()->isChecked());
            QCOMPARE(compareImages(s.shown(), grace), QString());
            QVERIFY(!QApplication::overrideCursor());

            s.item()->trigger();
            QVERIFY(s.main().lookCommands().searching());
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    // "Upravit masku vlasů": the mask shown as a tint, the right button takes hair away and the
    // hidden photo follows, the wheel sizes the brush, undo puts the mask back.
    void paintingTheMaskThroughTheMenuWithUndo()
    {
        Started s;
        s.open("astronaut-aligned.png");
        s.click(QStringLiteral("btnKalibrace"));
        QAction *edit = s.main().findChild<QAction *>(QStringLiteral("UpravitMasku1"));
        QVERIFY(edit);
        QVERIFY(edit->isCheckable());
        QCOMPARE(withoutMnemonic(edit->text()), QStringLiteral("Upravit masku vlasů"));
        const QImage opened = s.shown();
        edit->trigger();
        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")) + s.dialogs.texts(QStringLiteral("error")), QStringList());
        QVERIFY(edit->isChecked());
        LookCommands &commands = s.main().lookCommands();
        QVERIFY(!commands.look().photo.hairMask.isNull());

        auto *photo = control<PictureBox>(s.main(), "ImgFoto");
        // Her hair shows red, her eyes as they were.
        const auto widgetPoint = [&](QPoint inPhoto) {
            return QPoint(inPhoto.x() * photo->width() / opened.width(),
                          inPhoto.y() * photo->height() / opened.height());
        };
        const QImage tinted = rgb(photo->picture().scaled(opened.size()));
        QVERIFY(qRed(tinted.pixel(120, 70)) > qRed(opened.pixel(120, 70)) + 20);

        s.item()->trigger();
        QVERIFY(s.settled());
        QVERIFY(s.item()->isChecked());
        const QImage hidden = rgb(commands.look().photo.shown);
        QVERIFY(hidden.pixel(120, 70) != opened.pixel(120, 70));

        // The wheel makes the brush larger.
        const int radius = s.main().lookCommands().brush().radius();
        QWheelEvent wheel(QPointF(10, 10), photo->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(photo, &wheel);
        QCOMPARE(s.main().lookCommands().brush().radius(), radius + 2);

        // A stroke with the right button: her hair there is hers again, one step.
        const int steps = commands.owner().history().count();
        QTest::mousePress(photo, Qt::RightButton, {}, widgetPoint({120, 70}));
        QTest::mouseRelease(photo, Qt::RightButton, {}, widgetPoint({120, 70}));
        QCOMPARE(commands.owner().history().count(), steps + 1);
        QCOMPARE(commands.look().photo.hairMask.pixelColor(120, 70).value(), 0);
        QCOMPARE(rgb(commands.look().photo.shown).pixel(120, 70), opened.pixel(120, 70));

        s.main().findChild<QAction *>(QStringLiteral("Zpet1"))->trigger();
        QVERIFY(commands.look().photo.hairMask.pixelColor(120, 70).value() > 128);
        QCOMPARE(compareImages(rgb(commands.look().photo.shown), hidden), QString());

        // Off: the photo layer shows the look's photo again.
        QCOMPARE(photo->cursor().shape(), Qt::CrossCursor);
        edit->trigger();
        QVERIFY(!edit->isChecked());
        QCOMPARE(compareImages(s.shown(), hidden), QString());
        QCOMPARE(photo->cursor().shape(), Qt::DragMoveCursor);
    }

    void findsTheFaceItselfWithoutTheGuideLines()
    {
        Started s;
        s.open("astronaut-aligned.png");
        // Moved off the guide lines: the face finder locates her face in the picture itself.
        s.click(QStringLiteral("ToolButton4"));
        s.click(QStringLiteral("ToolButton7"));
        const QImage opened = s.shown();
        s.item()->trigger();
        QVERIFY(s.settled());
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")) + s.dialogs.texts(QStringLiteral("error")), QStringList());
        QVERIFY(s.item()->isChecked());
        QVERIFY(s.shown().pixel(120, 70) != opened.pixel(120, 70));
    }
};

QTEST_MAIN(OwnHairWindowTest)
#include "OwnHairWindowTest.moc"
