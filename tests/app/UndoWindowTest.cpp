// Undo and redo on the main window: sequences of commands, each undone and redone, must
// bring back exactly the look before and after each step; the mirror keeps the key colour.
#include "album/SnapshotComposer.h"
#include "app/TFrmMain.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "fitting/FaceFinder.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

namespace {

// Everything a user sees of the look, and the history's two items.
struct Shown
{
    LayerRect photoRect;
    LayerRect hairstyleRect;
    QImage photo;
    QImage hairstyle;
    // Part of the equality below, so a mirror or tint that changes the key colour without changing
    // the pixels still counts as a different look.
    QRgb hairstyleKey = 0;
    HsvBoxModel::Colour box;
    QList<QImage> album;
    int albumCursor = 0;
    QString counter;
    QString total;
    QImage albumShown;
    // Starts at -1 only here; shown() always fills it from the strip's selectedIndex.
    int selectedTile = -1;
    bool ownHairHidden = false;
    double photoDegrees = 0;

    // Compares every member, so two looks are equal only when all pictures, rectangles, labels and
    // flags match; difference() then names which groups failed.
    friend bool operator==(const Shown &, const Shown &) = default;
};

// What differs between two looks, for the failure message.
QString difference(const Shown &a, const Shown &b)
{
    // Groups the members into named parts and joins those that differ; two equal looks give an
    // empty string.
    QStringList parts;
    if (a.photoRect != b.photoRect || a.hairstyleRect != b.hairstyleRect)
        parts << QStringLiteral("rectangles");
    if (a.photoDegrees != b.photoDegrees)
        parts << QStringLiteral("photo turn");
    if (a.photo != b.photo)
        parts << QStringLiteral("photo");
    if (a.hairstyle != b.hairstyle || a.hairstyleKey != b.hairstyleKey)
        parts << QStringLiteral("hairstyle");
    if (!(a.box == b.box))
        parts << QStringLiteral("colour box");
    if (a.album != b.album || a.albumShown != b.albumShown)
        parts << QStringLiteral("album pictures");
    if (a.albumCursor != b.albumCursor || a.counter != b.counter || a.total != b.total)
        parts << QStringLiteral("album cursor or labels");
    if (a.selectedTile != b.selectedTile)
        parts << QStringLiteral("selected tile");
    if (a.ownHairHidden != b.ownHairHidden)
        parts << QStringLiteral("own hair");
    return parts.join(QStringLiteral(", "));
}

struct Started : StartedProgram
{
    Started()
        : StartedProgram([](const TempFolder &folder) {
              // The catalogue holds one category, "Cat", with three thumbnails, so tiles 0 to 2
              // exist for the choose commands.
              CatalogueFolder::writeCategory(
                  folder, QStringLiteral("Cat"),
                  {QStringLiteral("A.jpg"), QStringLiteral("B.jpg"), QStringLiteral("C.jpg")});
          })
    {}

    template <class T> T *get(const char *name) { return control<T>(main(), name); }

    Shown shown()
    {
        // Every item is read from the live widgets and the album, so a comparison checks what the
        // window shows after each command.
        const AlbumBrowser &album = main().album();
        auto *area = get<FittingArea>("Panel3");
        return {area->photoRect(),
                area->hairstyleRect(),
                get<PictureBox>("ImgFoto")->picture(),
                get<PictureBox>("ImgUces")->picture(),
                get<PictureBox>("ImgUces")->keyColour(),
                get<HSVBox>("HSVBox")->colour(),
                album.store().pictures(),
                album.cursor(),
                get<QLabel>("LbPocet")->text(),
                get<QLabel>("fmax")->text(),
                get<PictureBox>("SaveImage")->picture(),
                main().thumbnailStrip()->selectedIndex(),
                get<QAction>("SkrytVlasy1")->isChecked(),
                area->photoDegrees()};
    }

    void run(void (TFrmMain::*handler)())
    {
        // Runs the handler through runCommand, the same way the window runs its own commands.
        main().runCommand([&] { (main().*handler)(); });
    }

    static void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // The event's button is always LeftButton; only the held-buttons mask varies, and it is
        // NoButton on release.
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // A press at `from`, moves to `to` in two steps, a release there.
    static void drag(QWidget *widget, QPoint from, QPoint to)
    {
        send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The midpoint gives one move between press and end; for dragU, from (50,50) to (61,57),
        // QPoint's rounding division puts it at (56,54).
        send(widget, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(widget, QEvent::MouseMove, to, Qt::LeftButton);
        send(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    void choose(int tile)
    {
        // The tile is looked up before runCommand and captured by reference, and the handler gets
        // that tile's pointer.
        ThumbnailTile *chosen = main().thumbnailStrip()->tileAt(tile);
        main().runCommand([&] { main().ThumbnailClick(chosen); });
    }

    QString writePhoto()
    {
        // A solid 300×400 picture is written into the test folder as PNG; the returned path
        // becomes a file-dialog answer.
        QImage photo(300, 400, QImage::Format_RGB32);
        photo.fill(qRgb(90, 140, 200));
        return folder.writeFile(QStringLiteral("photo.png"), CatalogueFolder::encoded(photo, "PNG"));
    }

    // Runs one command of the table; returns whether it is a command that may add a step.
    bool command(const QString &name)
    {
        auto *hairstyle = get<PictureBox>("ImgUces");
        if (name == QLatin1String("dragU")) {
            // Drags the hairstyle layer by (11,7).
            drag(hairstyle, {50, 50}, {61, 57});
        } else if (name == QLatin1String("dragP")) {
            run(&TFrmMain::btnPosuvImgClick);
            // The drag runs between two runs of btnPosuvImgClick, so the button is clicked the
            // same number of times before and after it.
            drag(hairstyle, {40, 60}, {33, 71});
            run(&TFrmMain::btnPosuvImgClick);
        } else if (name == QLatin1String("click")) {
            // A press and release at one point with no real movement; it returns false, so the
            // caller demands that no step be added.
            drag(hairstyle, {50, 50}, {50, 50});
            return false;
        } else if (name == QLatin1String("guides")) {
            run(&TFrmMain::btnKalibraceClick);
            // The guides command is expected never to add a step.
            return false;
        } else if (name == QLatin1String("plusU")) {
            run(&TFrmMain::btnUcesPlusClick);
        } else if (name == QLatin1String("moveP")) {
            run(&TFrmMain::ToolButton4Click);
        } else if (name == QLatin1String("hairReset")) {
            run(&TFrmMain::ToolButton13Click);
        } else if (name == QLatin1String("colour")) {
            drag(get<HSVBox>("HSVBox"), {40, 20}, {90, 35});
        } else if (name == QLatin1String("hue")) {
            drag(get<HSVBox>("HSVBox"), {165, 10}, {165, 30});
        } else if (name == QLatin1String("reset")) {
            run(&TFrmMain::RxSpeedButton3Click);
        } else if (name.startsWith(QLatin1String("choose"))) {
            // Takes the tile number from the last character only, so "choose1" picks tile 1 and
            // two-digit tiles cannot be named.
            choose(name.back().digitValue());
        } else if (name == QLatin1String("mirror")) {
            get<QAction>("ZrcadlitUces1")->trigger();
        } else if (name == QLatin1String("natural")) {
            get<QAction>("Pirozenbarven1")->trigger();
        } else if (name == QLatin1String("store")) {
            run(&TFrmMain::ToolButton20Click);
        } else if (name == QLatin1String("delete")) {
            // Queues a yes answer before the handler runs, for the confirmation the delete asks.
            dialogs.answers.push_back(true);
            run(&TFrmMain::ToolButton23Click);
        } else if (name == QLatin1String("prev")) {
            run(&TFrmMain::Button1Click);
            return false;
        } else if (name == QLatin1String("open")) {
            // The answer accepts the dialog with the freshly written photo; the trailing 0 is
            // passed through as it stands.
            dialogs.fileAnswers.push_back({true, writePhoto(), 0});
            run(&TFrmMain::ToolButton18Click);
        } else if (name == QLatin1String("portrait")) {
            // A portrait whose face lies on the guide lines as it is fitted.
            dialogs.fileAnswers.push_back(
                {true, QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/astronaut-aligned.png"), 0});
            run(&TFrmMain::ToolButton18Click);
        } else if (name == QLatin1String("defaultPhoto")) {
            run(&TFrmMain::ToolButton19Click);
        } else if (name == QLatin1String("ownHair")) {
            get<QAction>("SkrytVlasy1")->trigger();
            // The hair is searched on a worker thread the first time.
            if (!QTest::qWaitFor([&] { return !main().lookCommands().searching(); }, 60000))
                qFatal("the own hair's search did not end");
        } else if (name == QLatin1String("autofit")) {
            run(&TFrmMain::btnAutoFotoClick);
        } else if (name == QLatin1String("fitHair")) {
            get<QAction>("PrizpusobitUces1")->trigger();
        } else if (name == QLatin1String("turnL")) {
            get<QAction>("OtocitFotkuDoleva1")->trigger();
        } else if (name == QLatin1String("turnR")) {
            get<QAction>("OtocitFotkuDoprava1")->trigger();
        } else {
            // Any unknown name aborts, so a typo in a data row fails loudly instead of silently
            // doing nothing.
            qFatal("unknown command %s", qPrintable(name));
        }
        // Every remaining command may add a step; whether it did is decided by comparing the look
        // before and after.
        return true;
    }
};

} // namespace

class UndoWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequencesUndoAndRedoExactly_data();
    void sequencesUndoAndRedoExactly();
    void itemsNameTheStepsAndAreDisabledWithNothingToDo();
    void mirrorKeepsTheLoadedKeyAndTheColourPicked();
    void mirroredSnapshotIsTheCompositionOfTheMirroredBitmap();
    void anotherHairstyleComesUnmirrored();
};

void UndoWindowTest::sequencesUndoAndRedoExactly_data()
{
    // Each row is a space-separated list of names that command() knows, plus undo and redo.
    QTest::addColumn<QString>("commands");
    QTest::newRow("a drag of the hairstyle") << "dragU undo redo undo";
    QTest::newRow("a drag of the photo") << "dragP undo redo";
    QTest::newRow("undo past a hairstyle change") << "dragU colour choose1 hue undo undo undo undo redo redo redo redo";
    QTest::newRow("a delete in the middle of the album")
        << "store dragU store dragU store prev delete undo redo undo undo undo";
    QTest::newRow("a new step after undo drops the redo branch") << "plusU moveP undo mirror redo undo undo redo";
    // Every command here is either reported as adding no step or expected to leave the look
    // unchanged, so both undos stay at state 0.
    QTest::newRow("commands that change nothing add no step") << "click guides hairReset hairReset reset undo undo";
    QTest::newRow("mirror, pick and reset") << "mirror colour reset undo undo undo redo redo redo";
    QTest::newRow("natural colouring and a new photo") << "natural colour open undo undo undo redo redo redo";
    QTest::newRow("choosing the same hairstyle again") << "choose1 choose1 undo redo";
    QTest::newRow("the own hair hidden, shown, and a new photo")
        << "portrait guides ownHair ownHair ownHair defaultPhoto undo undo undo redo undo undo undo redo";
    QTest::newRow("the automatic fit") << "moveP autofit autofit undo undo redo";
    QTest::newRow("the hairstyle fitted") << "choose1 plusU fitHair fitHair moveP fitHair undo undo undo redo";
    QTest::newRow("the photo turned and a new photo upright")
        << "turnL turnL turnR autofit open undo undo undo redo undo undo undo redo redo";
}

// Every state reached by a step is kept; undo must show the one before exactly, redo the
// one after. A command that changes nothing, or browses, adds no step; browsing is only
// followed by a step of the album here, whose states include the browsing.
void UndoWindowTest::sequencesUndoAndRedoExactly()
{
    QFETCH(QString, commands);
    Started s;
    // The look after each step, with index 0 the starting look; at is the index of the look now
    // shown.
    QList<Shown> states{s.shown()};
    qsizetype at = 0;
    for (const QString &name : commands.split(QLatin1Char(' '))) {
        // History size before the command, for checking that a no-step command really added
        // nothing.
        const int stepsBefore = s.main().history().count();
        if (name == QLatin1String("undo") || name == QLatin1String("redo")) {
            const bool undo = name == QLatin1String("undo");
            s.get<QAction>(undo ? "Zpet1" : "Znovu1")->trigger();
            // Keeps at between 0 and the last state, so an undo with nothing to undo expects the
            // look unchanged; "dragU undo redo undo" moves at 1, 0, 1, 0 over states [S0, S1].
            at = undo ? std::max<qsizetype>(at - 1, 0) : std::min(at + 1, states.size() - 1);
            const Shown now = s.shown();
            // The message names the item, the state index and the groups that differ.
            QVERIFY2(now == states.at(at), qPrintable(name + QStringLiteral(" to state %1 differs in: ").arg(at) +
                                                      difference(now, states.at(at))));
            continue;
        }
        const Shown before = s.shown();
        const bool mayStep = s.command(name);
        const Shown after = s.shown();
        // Browsing commands and commands that leave the look unchanged must not grow the history.
        if (!mayStep || before == after) {
            QVERIFY2(s.main().history().count() == stepsBefore, qPrintable(name + QStringLiteral(" added a step")));
            // The current state becomes the new look, so a browse such as prev is what a later
            // undo or redo back to this index must show.
            states[at] = after;
            continue;
        }
        // A new step must leave nothing to redo.
        QVERIFY2(!s.main().history().canRedo(), qPrintable(name));
        // Drops the states past at, matching the dropped redo branch; in "plusU moveP undo mirror"
        // states go from [S0,S1,S2] at 1 to [S0,S1,S3] at 2, so the next redo stays at 2.
        states.resize(at + 1);
        states.append(after);
        ++at;
    }
    // No message dialog may appear anywhere in the sequence.
    QVERIFY2(s.dialogs.texts(QStringLiteral("message")).isEmpty(), "a command was refused");
}

void UndoWindowTest::itemsNameTheStepsAndAreDisabledWithNothingToDo()
{
    Started s;
    auto *undo = s.get<QAction>("Zpet1");
    auto *redo = s.get<QAction>("Znovu1");
    // A fresh start has nothing to undo or redo.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // withoutMnemonic strips the mnemonic marker, so only the visible text is compared.
    QCOMPARE(withoutMnemonic(undo->text()), QStringLiteral("Zpět"));
    QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(redo->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    QCOMPARE(s.get<QAction>("ZrcadlitUces1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));

    s.command(QStringLiteral("dragU"));
    QVERIFY(undo->isEnabled());
    // Once a step exists, the undo item's text names it after a colon.
    QCOMPARE(withoutMnemonic(undo->text()), QStringLiteral("Zpět: posun účesu"));
    s.command(QStringLiteral("store"));
    QCOMPARE(withoutMnemonic(undo->text()), QStringLiteral("Zpět: vložení fotografie"));
    undo->trigger();
    // After an undo, redo names the step just undone and undo names the one before it.
    QCOMPARE(withoutMnemonic(redo->text()), QStringLiteral("Znovu: vložení fotografie"));
    QCOMPARE(withoutMnemonic(undo->text()), QStringLiteral("Zpět: posun účesu"));
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    // With nothing left to undo, the item goes back to its bare text.
    QCOMPARE(withoutMnemonic(undo->text()), QStringLiteral("Zpět"));
}

void UndoWindowTest::mirrorKeepsTheLoadedKeyAndTheColourPicked()
{
    Started s;
    // The bottom-left pixel is the key; the bottom-right one is hair, not the key.
    QImage bitmap(40, 30, QImage::Format_RGB888);
    // The left half stays green, which holds the bottom-left key pixel; the loop paints the right
    // half brown.
    bitmap.fill(qRgb(0, 128, 0));
    for (int x = 20; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            bitmap.setPixel(x, y, qRgb(120, 60, 20));
    s.main().showHairstyle(bitmap);
    auto *layer = s.get<PictureBox>("ImgUces");
    // The key is the green of the bottom-left pixel.
    QCOMPARE(layer->keyColour(), qRgb(0, 128, 0));

    s.command(QStringLiteral("mirror"));
    // mirrored(true, false) flips left to right only.
    QCOMPARE(layer->picture(), bitmap.mirrored(true, false));
    QCOMPARE(layer->keyColour(), qRgb(0, 128, 0));

    // A pick tints the mirrored hairstyle; the key follows the tint of the loaded key.
    s.command(QStringLiteral("colour"));
    const QImage tinted = layer->picture();
    // After the mirror, the original bottom-left key pixel sits at (39,29), and the tinted pixel
    // there must equal the key.
    QCOMPARE(tinted.pixel(39, 29), layer->keyColour());
    // Pixel (0,29) now holds the brown hair, which must differ from the key.
    QVERIFY(tinted.pixel(0, 29) != layer->keyColour());

    // The reset shows the loaded colours, still mirrored; mirroring again, the original.
    s.command(QStringLiteral("reset"));
    QCOMPARE(layer->picture(), bitmap.mirrored(true, false));
    s.command(QStringLiteral("mirror"));
    QCOMPARE(layer->picture(), bitmap);
    QCOMPARE(layer->keyColour(), qRgb(0, 128, 0));
}

void UndoWindowTest::mirroredSnapshotIsTheCompositionOfTheMirroredBitmap()
{
    Started s;
    QImage bitmap(60, 50, QImage::Format_RGB888);
    bitmap.fill(qRgb(255, 255, 255));
    // Only the block x 30–59, y 10–39 is coloured, with shades varying by position on a white
    // ground, so any flip shows up in the composition.
    for (int y = 10; y < 40; ++y)
        for (int x = 30; x < 60; ++x)
            bitmap.setPixel(x, y, qRgb(200, 30 + x, 10 + y));
    s.main().showHairstyle(bitmap);
    s.command(QStringLiteral("mirror"));
    s.command(QStringLiteral("store"));

    auto *area = s.get<FittingArea>("Panel3");
    const LayerRect photo = area->photoRect();
    const LayerRect hair = area->hairstyleRect();
    const QImage expected = SnapshotComposer::compose(
        {s.get<PictureBox>("ImgFoto")->picture(), photo.left, photo.top, photo.width, photo.height, std::nullopt},
        {bitmap.mirrored(true, false), hair.left, hair.top, hair.width, hair.height, qRgb(255, 255, 255)});
    // compareImages returns an empty string when the pictures match.
    QCOMPARE(compareImages(s.main().album().store().picture(0), expected), QString());
}

void UndoWindowTest::anotherHairstyleComesUnmirrored()
{
    Started s;
    s.command(QStringLiteral("mirror"));
    QVERIFY(s.main().look().hairstyle.mirrored);
    s.command(QStringLiteral("choose2"));
    QVERIFY(!s.main().look().hairstyle.mirrored);
    // The newly chosen hairstyle shows its loaded bitmap as it is.
    QCOMPARE(compareImages(s.get<PictureBox>("ImgUces")->picture(), s.main().look().hairstyle.loaded), QString());
    // Undo brings back the mirrored one before it.
    s.get<QAction>("Zpet1")->trigger();
    QVERIFY(s.main().look().hairstyle.mirrored);
}

QTEST_MAIN(UndoWindowTest)
#include "UndoWindowTest.moc"
