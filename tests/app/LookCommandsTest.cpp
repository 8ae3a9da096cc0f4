// Every command that changes the look, without a window: applied to a look, undone and
// redone, compared whole with operator==. The command tables' rows must each be one of
// these or named as a command that leaves the look alone.
#include "app/LookCommands.h"
#include "app/FrmMainCommands.h"
#include "app/TFrmMain.h"
#include "platform/PlatformError.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <utility>

// Resources of a static library are registered by hand, outside any namespace.
static void initResources()
{
    Q_INIT_RESOURCE(kadelo);
}

namespace {

QImage portrait()
{
    return QImage(QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/grace-hopper-aligned.png"))
        .convertToFormat(QImage::Format_RGB32);
}

// A hairstyle on a magenta key, its right half darker, so that mirroring shows.
QImage hairstyle()
{
    QImage bitmap(229, 312, QImage::Format_RGB888);
    bitmap.fill(qRgb(255, 0, 255));
    for (int y = 20; y < 150; ++y)
        for (int x = 40; x < 190; ++x)
            bitmap.setPixel(x, y, x < 115 ? qRgb(120, 80, 40) : qRgb(60, 40, 20));
    return bitmap;
}

struct Fixture
{
    TempFolder folder;
    ScriptedDialogs dialogs;
    LookOwner owner{LookCommands::startLook()};
    LookCommands commands{owner, dialogs};

    Fixture()
    {
        commands.loadHairstyle(hairstyle());
        owner.edit([](Look &look) {
            look.photo.opened = look.photo.shown = portrait();
            look.photo.naturalSize = look.photo.opened.size();
            look.choice.category = QStringLiteral("Dámské");
        });
    }
};

struct LookCommand
{
    const char *handler; // as the command tables name it
    std::function<void(Fixture &)> run;
    std::function<void(Fixture &)> setUp = [](Fixture &) {}; // what the look is before, with no step
};

// A colour picked in the box first.
void pickedColour(Fixture &f)
{
    f.commands.pickColour({30, 80, 90, {229, 160, 46}});
}

// The photo layer lies elsewhere first.
void photoElsewhere(Fixture &f)
{
    f.owner.edit([](Look &look) { look.placement.photo = {40, 30, 200, 280}; });
}

// The hairstyle layer lies elsewhere first.
void hairstyleElsewhere(Fixture &f)
{
    f.owner.edit([](Look &look) { look.placement.hairstyle = {10, 5, 150, 200}; });
}

void PrintTo(const LookCommand &command, std::ostream *out)
{
    *out << command.handler;
}

const std::vector<LookCommand> &lookCommands()
{
    static const std::vector<LookCommand> table{
        {"ToolButton1Click", [](Fixture &f) { f.commands.movePhoto(-2, 0); }},
        {"ToolButton4Click", [](Fixture &f) { f.commands.movePhoto(2, 0); }},
        {"ToolButton6Click", [](Fixture &f) { f.commands.movePhoto(0, -2); }},
        {"ToolButton7Click", [](Fixture &f) { f.commands.movePhoto(0, 2); }},
        {"ToolButton5Click", [](Fixture &f) { f.commands.photoToDefaultPosition(); }, photoElsewhere},
        {"ToolButton11Click", [](Fixture &f) { f.commands.enlargePhoto(); }},
        {"ToolButton12Click", [](Fixture &f) { f.commands.shrinkPhoto(); }},
        {"ToolButton14Click", [](Fixture &f) { f.commands.photoToDefaultSize(); }, photoElsewhere},
        {"btnUcesPlusClick", [](Fixture &f) { f.commands.enlargeHairstyle(); }},
        {"btnUcesMinusClick", [](Fixture &f) { f.commands.shrinkHairstyle(); }},
        {"ToolButton13Click", [](Fixture &f) { f.commands.hairstyleToDefault(); }},
        {"btnAutoFotoClick", [](Fixture &f) { f.commands.autoFitPhoto(); }, photoElsewhere},
        {"PrizpusobitUces1Click", [](Fixture &f) { f.commands.fitHairstyle(); }, hairstyleElsewhere},
        {"OtocitFotkuDoleva1Click", [](Fixture &f) { f.commands.turnPhoto(-1); }},
        {"OtocitFotkuDoprava1Click", [](Fixture &f) { f.commands.turnPhoto(1); }},
        {"ToolButton18Click",
         [](Fixture &f) {
             QImage photo(300, 400, QImage::Format_RGB32);
             photo.fill(qRgb(90, 140, 200));
             f.dialogs.fileAnswers.push_back(
                 {true, f.folder.writeFile(QStringLiteral("photo.png"), CatalogueFolder::encoded(photo, "PNG")), 0});
             f.commands.openPhoto();
         }},
        {"Vyfotitkamerou1Click",
         [](Fixture &f) {
             QImage shot(640, 480, QImage::Format_RGB32);
             shot.fill(qRgb(30, 60, 90));
             f.commands.takePhoto(shot);
         }},
        {"ToolButton19Click", [](Fixture &f) { f.commands.showDefaultPhoto(); }},
        {"SkrytVlasy1Click",
         [](Fixture &f) {
             f.commands.fitting().toggleGuideLines(); // the portrait lies on the guide lines
             f.commands.toggleOwnHair();
         }},
        {"BarvitVlasy1Click",
         [](Fixture &f) {
             f.commands.fitting().toggleGuideLines();
             f.commands.toggleOwnHairColour();
         },
         pickedColour},
        {"UpravitMasku1Click",
         [](Fixture &f) {
             f.commands.startMaskStroke({120, 60}, true);
             f.commands.moveMaskStroke({160, 90});
             f.commands.finishMaskStroke();
         },
         [](Fixture &f) {
             f.commands.fitting().toggleGuideLines();
             f.commands.toggleMaskEditing();
         }},
        {"RxSpeedButton3Click", [](Fixture &f) { f.commands.resetColour(); }, pickedColour},
        {"Pirozenbarven1Click", [](Fixture &f) { f.commands.setNatural(true); }, pickedColour},
        {"ZrcadlitUces1Click", [](Fixture &f) { f.commands.mirrorHairstyle(); }},
        {"HairColoursClick",
         [](Fixture &f) { f.commands.chooseNamedColour(QStringLiteral("měděná"), qRgb(150, 70, 30)); }},
        {"HSVBoxChange",
         [](Fixture &f) {
             f.commands.startPick();
             f.commands.pickColour({10, 50, 50, {127, 74, 64}});
             f.commands.pickColour({200, 90, 60, {15, 66, 153}});
             f.commands.finishPick();
         }},
        {"ControlMouseDown",
         [](Fixture &f) {
             f.commands.press(FittingLayer::Hairstyle, 50, 50);
             f.commands.move(FittingLayer::Hairstyle, 60, 45);
             f.commands.move(FittingLayer::Hairstyle, 70, 40);
             f.commands.release(FittingLayer::Hairstyle);
         }},
        {"ThumbnailClick",
         [](Fixture &f) {
             f.commands.chooseHairstyle(QStringLiteral("Dámské"), QStringLiteral("B.jpg"), hairstyle().mirrored());
         }},
    };
    return table;
}

// Rows of the command tables that leave the look alone: the album, output, help, the
// view's modes, and undo and redo themselves.
const QSet<QString> &commandsOutsideTheLook()
{
    static const QSet<QString> names{
        QStringLiteral("ToolButton20Click"),
        QStringLiteral("ToolButton21Click"),
        QStringLiteral("ToolButton23Click"),
        QStringLiteral("TiskClick"),
        QStringLiteral("ToolButton3Click"),
        QStringLiteral("ToolButton9Click"),
        QStringLiteral("Porovnat1Click"),
        QStringLiteral("Otevritalbum1Click"),
        QStringLiteral("Ulozitalbum1Click"),
        QStringLiteral("Konec1Click"),
        QStringLiteral("Zpet1Click"),
        QStringLiteral("Znovu1Click"),
        QStringLiteral("Npovda2Click"),
        QStringLiteral("Oprogramu1Click"),
        QStringLiteral("btnKalibraceClick"),
        QStringLiteral("btnPosuvImgClick"),
        QStringLiteral("UkazatKlientce1Click"),
        QStringLiteral("ExportovatVelkyObrazek1Click"),
        QStringLiteral("Obnovitalbum1Click"),
        QStringLiteral("TisknoutVelkyObrazek1Click"),
        // Adds to the catalogue, then chooses the new tile through ThumbnailClick's command.
        QStringLiteral("PridatUcesZFotky1Click"),
    };
    return names;
}

class LookCommandsTest : public ::testing::TestWithParam<LookCommand>
{
protected:
    static void SetUpTestSuite() { initResources(); }
};

TEST_P(LookCommandsTest, OneStepThatUndoAndRedoWalkExactly)
{
    Fixture f;
    GetParam().setUp(f);
    const int stepsBefore = f.owner.history().count();
    const Look before = f.owner.look();
    GetParam().run(f);
    const Look after = f.owner.look();

    ASSERT_FALSE(after == before) << "the command changed nothing";
    ASSERT_EQ(f.owner.history().count(), stepsBefore + 1);
    for (const ScriptedDialogs::Shown &shown : f.dialogs.shown)
        EXPECT_TRUE(shown.kind == QLatin1String("open")) << shown.text.toStdString();
    f.owner.history().undo();
    EXPECT_TRUE(f.owner.look() == before);
    f.owner.history().redo();
    EXPECT_TRUE(f.owner.look() == after);
    f.owner.history().undo();
    EXPECT_TRUE(f.owner.look() == before);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, LookCommandsTest, ::testing::ValuesIn(lookCommands()),
                         [](const auto &info) { return std::string(info.param.handler); });

TEST(LookCommandsTable, EveryRowOfTheCommandTablesIsAccountedFor)
{
    QSet<QString> inTable;
    for (const LookCommand &command : lookCommands())
        inTable.insert(QLatin1String(command.handler));
    QStringList handlers;
    for (const auto *bar : {&FrmMainCommands::toolBar1(), &FrmMainCommands::toolBar2(), &FrmMainCommands::toolBar4()})
        for (const auto &row : *bar)
            if (row.handler.member)
                handlers << QLatin1String(row.handler.name);
    for (const auto &menu : FrmMainCommands::menuBar())
        for (const auto &item : menu.items)
            if (item.handler.member)
                handlers << QLatin1String(item.handler.name);
    ASSERT_FALSE(handlers.isEmpty());
    for (const QString &handler : handlers)
        EXPECT_TRUE(inTable.contains(handler) || commandsOutsideTheLook().contains(handler))
            << handler.toStdString() << " changes the look or not: add it to one of the lists";
}

// A step undone after other steps changed other parts puts back only its own part.
TEST(LookOwner, UndoPutsBackOnlyThePartsItsStepChanged)
{
    initResources();
    Fixture f;
    f.commands.mirrorHairstyle();
    f.commands.movePhoto(2, 0);
    const Look moved = f.owner.look();
    f.owner.edit([](Look &look) { look.choice = {QStringLiteral("Pánské"), QString()}; }); // no step
    f.owner.history().undo();                                                              // the move
    f.owner.history().undo();                                                              // the mirror
    EXPECT_FALSE(f.owner.look().hairstyle.mirrored);
    EXPECT_EQ(f.owner.look().placement.photo, LayerGeometry::PhotoStart);
    EXPECT_EQ(f.owner.look().choice.category, QStringLiteral("Pánské"));
    f.owner.history().redo();
    f.owner.history().redo();
    EXPECT_TRUE(f.owner.look().placement == moved.placement);
    EXPECT_TRUE(f.owner.look().hairstyle == moved.hairstyle);
}

// Colouring the own hair: every change of colour re-tints the photo in the same step, the
// hairstyle is left out of the snapshot, hiding switches it off, a new photo ends it.
TEST(OwnHairColouring, FollowsTheColourAndExcludesHiding)
{
    initResources();
    Fixture f;
    pickedColour(f);
    f.commands.fitting().toggleGuideLines();
    const QImage withHairstyle = f.commands.snapshot();
    f.commands.toggleOwnHairColour();
    const Look coloured = f.owner.look();
    ASSERT_TRUE(coloured.photo.ownHairColoured);
    ASSERT_FALSE(coloured.photo.hairMask.isNull());
    EXPECT_EQ(coloured.photo.hairMask.size(), coloured.photo.opened.size());
    EXPECT_NE(coloured.photo.shown, coloured.photo.opened);
    EXPECT_FALSE(coloured.showsHairstyle());

    // The snapshot is the photo layer alone: where the hairstyle lay over the backdrop, the
    // photo shows through.
    Look bare = coloured;
    bare.photo.ownHairColoured = false;
    f.owner.show(bare);
    const QImage photoAndHairstyle = f.commands.snapshot();
    f.owner.show(coloured);
    EXPECT_NE(f.commands.snapshot(), photoAndHairstyle);
    EXPECT_NE(f.commands.snapshot(), withHairstyle);

    const struct
    {
        const char *what;
        std::function<void()> change;
    } changes[] = {
        {"pick",
         [&] {
             f.commands.startPick();
             f.commands.pickColour({220, 80, 70, {36, 71, 178}});
             f.commands.finishPick();
         }},
        {"named colour", [&] { f.commands.chooseNamedColour(QStringLiteral("měděná"), qRgb(150, 70, 30)); }},
        {"reset", [&] { f.commands.resetColour(); }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.what);
        const Look before = f.owner.look();
        const int steps = f.owner.history().count();
        change.change();
        EXPECT_EQ(f.owner.history().count(), steps + 1);
        EXPECT_NE(f.owner.look().photo.shown.cacheKey(), before.photo.shown.cacheKey());
        f.owner.history().undo();
        EXPECT_TRUE(f.owner.look() == before);
        f.owner.history().redo();
    }
    // Reset leaves the hair its own colour, colouring still on.
    EXPECT_TRUE(f.owner.look().photo.ownHairColoured);
    EXPECT_EQ(f.owner.look().photo.shown, f.owner.look().photo.opened);
    // The same colour again (a mirrored hairstyle) keeps the photo as it is.
    f.commands.chooseNamedColour(QStringLiteral("měděná"), qRgb(150, 70, 30));
    const QImage copper = f.owner.look().photo.shown;
    f.commands.mirrorHairstyle();
    EXPECT_EQ(f.owner.look().photo.shown.cacheKey(), copper.cacheKey());

    f.commands.toggleOwnHair();
    EXPECT_TRUE(f.owner.look().photo.ownHairHidden);
    EXPECT_FALSE(f.owner.look().photo.ownHairColoured);
    EXPECT_TRUE(f.owner.look().showsHairstyle());
    f.commands.toggleOwnHairColour();
    EXPECT_FALSE(f.owner.look().photo.ownHairHidden);
    EXPECT_EQ(f.owner.look().photo.shown, copper);

    f.commands.showDefaultPhoto();
    EXPECT_FALSE(f.owner.look().photo.ownHairColoured);
    EXPECT_TRUE(f.owner.look().photo.hairMask.isNull());
}

// A photo without a face is refused with the reason, and the look stays as it was.
TEST(OwnHairColouring, APhotoWithoutAFaceIsRefused)
{
    initResources();
    Fixture f;
    f.owner.edit([](Look &look) {
        QImage wall(228, 312, QImage::Format_RGB32);
        wall.fill(qRgb(180, 170, 160));
        look.photo.opened = look.photo.shown = wall;
    });
    const Look before = f.owner.look();
    f.commands.toggleOwnHairColour();
    EXPECT_TRUE(f.owner.look() == before);
    EXPECT_EQ(f.owner.history().count(), 0);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown.front().text, OwnHairSwitch::refusalText());
}

// The search in the background: the commands wait for it, and its result comes as the step
// the command would have made.
struct Background
{
    std::function<void()> work;
    std::function<void()> done;
    QList<bool> busy;

    explicit Background(LookCommands &commands)
    {
        commands.setBackground(
            [this](std::function<void()> w, std::function<void()> d) {
                work = std::move(w);
                done = std::move(d);
            },
            [this](bool b) { busy << b; });
    }
    void finish()
    {
        auto w = std::exchange(work, nullptr);
        auto d = std::exchange(done, nullptr);
        w();
        d();
    }
};

TEST(OwnHairSearch, RunsInTheBackgroundAndComesAsOneStep)
{
    initResources();
    Fixture f;
    f.commands.fitting().toggleGuideLines();
    Background background(f.commands);
    const Look before = f.owner.look();
    f.commands.toggleOwnHair();
    ASSERT_TRUE(background.work);
    EXPECT_TRUE(f.commands.searching());
    EXPECT_EQ(background.busy, QList<bool>{true});
    EXPECT_TRUE(f.owner.look() == before);
    // Meanwhile the own-hair commands wait.
    f.commands.toggleOwnHairColour();
    f.commands.toggleOwnHair();
    EXPECT_EQ(f.owner.history().count(), 0);

    background.finish();
    EXPECT_FALSE(f.commands.searching());
    EXPECT_EQ(background.busy, (QList<bool>{true, false}));
    EXPECT_TRUE(f.owner.look().photo.ownHairHidden);
    EXPECT_EQ(f.owner.history().count(), 1);
    // Found once: colouring needs no search.
    f.commands.toggleOwnHairColour();
    EXPECT_FALSE(background.work);
    EXPECT_TRUE(f.owner.look().photo.ownHairColoured);
    f.owner.history().undo();
    f.owner.history().undo();
    EXPECT_TRUE(f.owner.look() == before);
}

TEST(OwnHairSearch, AResultForAnotherPhotoIsDroppedAFailureIsReported)
{
    initResources();
    Fixture f;
    Background background(f.commands);
    f.commands.toggleOwnHairColour();
    ASSERT_TRUE(background.work);
    f.commands.showDefaultPhoto();
    const Look other = f.owner.look();
    background.finish();
    EXPECT_TRUE(f.owner.look() == other);
    EXPECT_EQ(f.owner.history().count(), 1);
    EXPECT_TRUE(f.dialogs.shown.empty());

    f.commands.hideOwnHair().setFinder([](const QImage &) -> std::optional<OwnHairMasks> {
        throw PlatformError(QStringLiteral("Model nelze přečíst"));
    });
    // Another photo object: searched afresh.
    f.owner.edit([](Look &look) { look.photo.opened = look.photo.shown = portrait(); });
    f.commands.toggleOwnHair();
    ASSERT_TRUE(background.work);
    EXPECT_THROW(background.finish(), PlatformError);
    EXPECT_FALSE(f.commands.searching());
    EXPECT_EQ(background.busy.last(), false);
    EXPECT_FALSE(f.owner.look().photo.ownHairHidden);
}

// A stroke of the mask brush is one step; the hidden and the coloured photo follow the mask.
TEST(MaskBrush, HidingAndColouringFollowTheCorrectedMask)
{
    initResources();
    Fixture f;
    pickedColour(f);
    f.commands.fitting().toggleGuideLines();
    EXPECT_FALSE(f.commands.maskEditing());
    const Look start = f.owner.look();
    f.commands.startMaskStroke({100, 100}, true); // not editing: nothing
    f.commands.finishMaskStroke();
    EXPECT_TRUE(f.owner.look() == start);
    f.commands.toggleMaskEditing();
    ASSERT_TRUE(f.commands.maskEditing());
    f.commands.toggleOwnHair();
    const Look hidden = f.owner.look();
    ASSERT_TRUE(hidden.photo.ownHairHidden);

    // A stroke that takes away the hair at the top of the head: the topmost row of full hair
    // in the middle, in the area's coordinates.
    const QImage &found = hidden.photo.hairMask;
    QPoint hair(found.width() / 2, 0);
    while (hair.y() < found.height() - 1 && found.constScanLine(hair.y())[hair.x()] < 255)
        hair.ry() += 1;
    hair.ry() += 4;
    const LayerRect &rect = hidden.placement.photo;
    const QPointF area(rect.left + hair.x() * double(rect.width) / found.width(),
                       rect.top + hair.y() * double(rect.height) / found.height());
    const int steps = f.owner.history().count();
    f.commands.startMaskStroke(area - QPointF(20, 0), false);
    f.commands.moveMaskStroke(area + QPointF(20, 0));
    f.commands.finishMaskStroke();
    const Look corrected = f.owner.look();
    EXPECT_EQ(f.owner.history().count(), steps + 1);
    EXPECT_NE(corrected.photo.hairMask, hidden.photo.hairMask);
    EXPECT_TRUE(corrected.photo.ownHairHidden);
    EXPECT_NE(corrected.photo.ownHairless, hidden.photo.ownHairless);
    EXPECT_EQ(corrected.photo.shown, corrected.photo.ownHairless);
    // Where the hair was taken away, the photo is as opened.
    const QPointF top = HairMaskBrush::toPhoto(area, corrected.placement.photo, 0, corrected.photo.opened.size());
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    const QPoint at = top.toPoint();
    EXPECT_LE(apart(corrected.photo.ownHairless.pixel(at), corrected.photo.opened.pixel(at)), 3);
    EXPECT_GT(apart(hidden.photo.ownHairless.pixel(at), hidden.photo.opened.pixel(at)), 10);
    f.owner.history().undo();
    EXPECT_TRUE(f.owner.look() == hidden);
    f.owner.history().redo();

    // Coloured: a stroke that adds hair re-tints.
    f.commands.toggleOwnHairColour();
    const Look coloured = f.owner.look();
    f.commands.startMaskStroke(area, true);
    f.commands.finishMaskStroke();
    EXPECT_NE(f.owner.look().photo.shown.cacheKey(), coloured.photo.shown.cacheKey());
    EXPECT_TRUE(f.owner.look().photo.ownHairColoured);

    // A new photo ends the editing.
    f.commands.showDefaultPhoto();
    EXPECT_FALSE(f.commands.maskEditing());
}

// A failing edit changes nothing and adds no step; a command that fails after changing the
// look leaves that change as a step.
TEST(LookOwner, FailingCommands)
{
    LookOwner owner;
    EXPECT_THROW(owner.change(QStringLiteral("x"),
                              [](Look &look) {
                                  look.hairstyle.mirrored = true;
                                  throw std::runtime_error("refused");
                              }),
                 std::runtime_error);
    EXPECT_TRUE(owner.look() == Look());
    EXPECT_EQ(owner.history().count(), 0);

    EXPECT_THROW(owner.runAsStep(QStringLiteral("y"),
                                 [&] {
                                     owner.edit([](Look &look) { look.hairstyle.mirrored = true; });
                                     throw std::runtime_error("late");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(owner.history().count(), 1);
    owner.history().undo();
    EXPECT_TRUE(owner.look() == Look());
}

} // namespace
