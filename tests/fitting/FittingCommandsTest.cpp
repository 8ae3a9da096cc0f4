// The fitting commands without a window: the layers' rectangles are plain values here.
#include "fitting/FittingCommands.h"
#include "fitting/GuideLines.h"
#include "platform/PlatformError.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// FittingLayers over plain fields, starting at the start rectangles and upright; any layer other
// than Photo reads and writes the hairstyle field.
struct PlainLayers : FittingLayers
{
    LayerRect photo = LayerGeometry::PhotoStart;
    LayerRect hairstyle = LayerGeometry::HairstyleStart;
    LayerRect layerRect(FittingLayer which) const override { return which == FittingLayer::Photo ? photo : hairstyle; }
    void setLayerRect(FittingLayer which, const LayerRect &rect) override
    {
        (which == FittingLayer::Photo ? photo : hairstyle) = rect;
    }
    double degrees = 0;
    double photoDegrees() const override { return degrees; }
    void setPhotoDegrees(double d) override { degrees = d; }
};

// One row: the command sequence to run and the rectangles both layers must have afterwards.
struct CommandRow
{
    const char *name;
    void (*run)(FittingCommands &);
    LayerRect photo;
    LayerRect hairstyle;
};

class FittingCommandTest : public testing::TestWithParam<CommandRow>
{};

// Each command once, from the start rectangles (photo 17, 9, 228 x 312; hairstyle 17, 9, 229 x 312).
TEST_P(FittingCommandTest, MovesOrSizesItsLayer)
{
    // Each row gets fresh layers at the start rectangles.
    PlainLayers layers;
    FittingCommands commands(layers);
    GetParam().run(commands);
    EXPECT_EQ(layers.photo, GetParam().photo);
    EXPECT_EQ(layers.hairstyle, GetParam().hairstyle);
}

// Short names for rows in which a layer must stay at its start rectangle.
constexpr LayerRect Photo = LayerGeometry::PhotoStart;
constexpr LayerRect Hair = LayerGeometry::HairstyleStart;

// Moves go 2 pixels. Enlarging takes 2 from left and top and adds 4 to width and height, so the
// photo goes from 17, 9, 228 x 312 to 15, 7, 232 x 316; shrinking does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Fitting, FittingCommandTest,
    testing::Values(
        CommandRow{"PhotoLeft", [](FittingCommands &c) { c.movePhoto(-2, 0); }, {15, 9, 228, 312}, Hair},
        CommandRow{"PhotoDown", [](FittingCommands &c) { c.movePhoto(0, 2); }, {17, 11, 228, 312}, Hair},
        CommandRow{"PhotoDefaultPosition",
                   [](FittingCommands &c) {
                       // The default position is 18, 9, one pixel right of the start, and the size
                       // is kept.
                       c.movePhoto(-2, 2);
                       c.photoToDefaultPosition();
                   },
                   {18, 9, 228, 312},
                   Hair},
        CommandRow{"EnlargePhoto", [](FittingCommands &c) { c.enlargePhoto(); }, {15, 7, 232, 316}, Hair},
        CommandRow{"ShrinkPhoto", [](FittingCommands &c) { c.shrinkPhoto(); }, {19, 11, 224, 308}, Hair},
        CommandRow{"EnlargeHairstyle", [](FittingCommands &c) { c.enlargeHairstyle(); }, Photo, {15, 7, 233, 316}},
        CommandRow{"ShrinkHairstyle", [](FittingCommands &c) { c.shrinkHairstyle(); }, Photo, {19, 11, 225, 308}},
        CommandRow{"HairstyleDefault", [](FittingCommands &c) { c.hairstyleToDefault(); }, Photo, {18, 9, 228, 312}},
        // The photo's remembered size before any photo is opened is 57 x 73.
        CommandRow{"PhotoDefaultSizeFits",
                   [](FittingCommands &c) {
                       // The default size keeps the hairstyle's width of 229 and takes the height
                       // from 57 x 73: 229 × 73 / 57 = 293.3, which gives 293. The photo goes to
                       // 17, 9.
                       c.movePhoto(-2, 0);
                       c.photoToDefaultSize();
                   },
                   {17, 9, 229, 293},
                   Hair},
        CommandRow{"FitTakesTheHairstylesWidthOrHeight",
                   [](FittingCommands &c) {
                       // After enlarging, the hairstyle is 233 x 316. Since 233 × 73 / 57 = 298.4
                       // fits under 316, the width wins and the height is 298; the photo keeps 17,
                       // 9.
                       c.enlargeHairstyle();
                       c.fitPhotoToHairstyle();
                   },
                   {17, 9, 233, 298},
                   {15, 7, 233, 316}}),
    [](const testing::TestParamInfo<CommandRow> &info) { return std::string(info.param.name); });

// Turning the photo: a degree at a time either way, the rectangles untouched, whole degrees
// kept whole over many steps, within (-180, 180], and a new photo starts upright.
TEST(FittingCommands, TurnsThePhotoByWholeDegrees)
{
    // One turn series: the starting angle, the step, the number of steps and the angle expected
    // after them.
    struct Turn
    {
        double start;
        double by;
        int times;
        double expected;
    };
    // 179 + 1 stays at 180, the upper end; 180 + 1 wraps to -179; -179.5 - 1 wraps to 179.5;
    // thirty steps of 0.1 add up to 3 within 1e-9.
    for (const Turn &t :
         {Turn{0, 1, 1, 1}, Turn{0, -1, 1, -1}, Turn{0, 1, 90, 90}, Turn{179, 1, 1, 180}, Turn{180, 1, 1, -179},
          Turn{-179.5, -1, 1, 179.5}, Turn{2.6, -1, 3, -0.4}, Turn{0, 0.1, 30, 3}}) {
        PlainLayers layers;
        layers.degrees = t.start;
        FittingCommands commands(layers);
        for (int i = 0; i < t.times; ++i)
            commands.turnPhoto(t.by);
        EXPECT_NEAR(layers.degrees, t.expected, 1e-9) << t.start << " by " << t.by << " x" << t.times;
        // Turning changes only the angle, never a rectangle.
        EXPECT_EQ(layers.photo, LayerGeometry::PhotoStart);
        EXPECT_EQ(layers.hairstyle, LayerGeometry::HairstyleStart);
    }
    PlainLayers layers;
    FittingCommands commands(layers);
    for (int i = 0; i < 37; ++i)
        commands.turnPhoto(1);
    // After 37 whole steps the angle compares exactly, with no drift from rounding.
    EXPECT_EQ(layers.degrees, 37.0) << "whole degrees stay exact";
    // photoUpright sets the angle back to 0.
    commands.photoUpright();
    EXPECT_EQ(layers.degrees, 0.0);
}

TEST(FittingCommands, TogglesStartOffAndResetClearsThem)
{
    PlainLayers layers;
    FittingCommands commands(layers);
    // Both toggles start off, and each call flips one of them.
    EXPECT_FALSE(commands.guideLinesShown());
    EXPECT_FALSE(commands.dragPhoto());
    commands.toggleGuideLines();
    commands.toggleDragPhoto();
    EXPECT_TRUE(commands.guideLinesShown());
    EXPECT_TRUE(commands.dragPhoto());
    commands.toggleGuideLines();
    EXPECT_FALSE(commands.guideLinesShown());
    // reset turns drag-photo mode off.
    commands.reset();
    EXPECT_FALSE(commands.dragPhoto());
}

TEST(FittingCommands, DragPhotoModeMovesThePhotoFromAHairstylePress)
{
    for (bool dragPhoto : {false, true}) {
        PlainLayers layers;
        FittingCommands commands(layers);
        if (dragPhoto)
            commands.toggleDragPhoto();
        // press names the layer that captures the drag; in drag-photo mode, a press on the
        // hairstyle hands the drag to the photo.
        const FittingLayer captor = commands.press(FittingLayer::Hairstyle, 50, 40);
        EXPECT_EQ(captor, dragPhoto ? FittingLayer::Photo : FittingLayer::Hairstyle);
        // The captor reports the moves in its own coordinates: the pointer went by (+4, +6).
        commands.move(captor, 54, 46);
        // The captor moves by the pointer's difference, (4, 6) here.
        EXPECT_EQ(layers.layerRect(captor), LayerGeometry::moved(captor == FittingLayer::Photo ? Photo : Hair, 4, 6));
        // The first release ends the capture and answers true; a second one, with nothing pressed,
        // answers false.
        EXPECT_TRUE(commands.release(captor));
        EXPECT_FALSE(commands.release(captor));
    }
}

TEST(FittingCommands, OpenedPhotoSizeIsRememberedAndARefusedOneChangesNothing)
{
    TempFolder folder;
    // The working folder is saved because opening a photo can change it; it is set back at the
    // end.
    const QString current = QDir::currentPath();
    PlainLayers layers;
    FittingCommands commands(layers);
    ScriptedDialogs dialogs;

    const QString damaged = folder.writeFile(QStringLiteral("photo.bmp"), QByteArray("BM and nothing more"));
    dialogs.fileAnswers.push_back({true, damaged, 0});
    // A damaged bitmap throws PlatformError and leaves the remembered size at 57 x 73.
    EXPECT_THROW(commands.openPhoto(dialogs), PlatformError);
    EXPECT_EQ(commands.photoSize(), QSize(57, 73));

    QImage wide(640, 480, QImage::Format_RGB888);
    wide.fill(Qt::darkGreen);
    const QString path = folder.file(QStringLiteral("wide.png"));
    ASSERT_TRUE(wide.save(path));
    dialogs.fileAnswers.push_back({true, path, 0});
    // openPhoto returns the picture, and its size of 640 x 480 becomes the remembered size.
    EXPECT_EQ(commands.openPhoto(dialogs).size(), QSize(640, 480));
    EXPECT_EQ(commands.photoSize(), QSize(640, 480));
    EXPECT_EQ(layers.photo, Photo); // the fit is the command's next step
    commands.fitPhotoToHairstyle();
    // The fit takes the hairstyle's width of 229 and a height of 229 × 480 / 640 = 171.75, rounded
    // to 172.
    EXPECT_EQ(layers.photo, (LayerRect{17, 9, 229, 172}));

    EXPECT_TRUE(commands.openPhoto(dialogs).isNull()); // cancelled
    // The cancelled open keeps the remembered size.
    EXPECT_EQ(commands.photoSize(), QSize(640, 480));
    QDir::setCurrent(current);
}

TEST(GuideLines, StandForTheHairstylesEyeMouthAndCentre)
{
    using namespace GuideLines;
    // The hairstyle at its start rectangle: each line's middle pixel over the named row.
    EXPECT_EQ(EyeLine.top + 1 - LayerGeometry::HairstyleStart.top, 160);
    // The lines are three pixels thick, so top + 1 is the middle row: a mouth line at top 226 over
    // a hairstyle at top 9 gives 226 + 1 - 9 = 218.
    EXPECT_EQ(MouthLine.top + 1 - LayerGeometry::HairstyleStart.top, 218);
    EXPECT_EQ(CentreLine.left + 1 - LayerGeometry::HairstyleStart.left, 115);
    // The named constants must agree with the lines' middles.
    EXPECT_EQ(EyeRow, 160);
    EXPECT_EQ(MouthRow, 218);
    EXPECT_EQ(CentreColumn, 115);
}

} // namespace
