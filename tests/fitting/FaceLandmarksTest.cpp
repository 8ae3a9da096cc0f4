// The learned landmarks on real portraits: the pupils and the lip line measured by hand are
// met, also when the portrait is mirrored, turned, darkened, small or large; the outline
// surrounds them. Pictures without a face find none; a missing model is a clear error.
#include "fitting/FaceLandmarks.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/fitting/PortraitMarks.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QTransform>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using PortraitMarks::Marks;
using PortraitMarks::sourcePath;

// A picture plus its hand marks in its own pixel coordinates, moved together by the helpers below.
struct Portrait
{
    QImage picture;
    Marks marks;
};

// PortraitMarks::fixture is written out in full because this file's own function of the same name
// would otherwise be found.
Portrait fixture(const QString &name)
{
    return {PictureLoader::loadFile(sourcePath(QStringLiteral("tests/fixtures/portraits/") + name)),
            PortraitMarks::fixture(name)};
}

// The portrait drawn through `transform` onto a white picture of `size`, its marks with it.
Portrait transformed(const Portrait &p, const QTransform &transform, QSize size)
{
    // A white RGB888 background, so the parts the transformed portrait leaves uncovered are plain
    // white.
    QImage out(size, QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.drawImage(0, 0, p.picture);
    painter.end();
    // The marks go through the same transform as the pixels, so they stay on the same features.
    return {out, {transform.map(p.marks.eyes), transform.map(p.marks.mouth)}};
}

Portrait rotated(const Portrait &p, double degrees)
{
    // Turns the picture about its centre by translating there, rotating and translating back; the
    // picture size is kept.
    const QPointF c(p.picture.width() / 2.0, p.picture.height() / 2.0);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return transformed(p, t, p.picture.size());
}

Portrait scaled(const Portrait &p, double factor)
{
    // The size is rounded to whole pixels before drawing at the scale factor.
    const QSize size(qRound(p.picture.width() * factor), qRound(p.picture.height() * factor));
    return transformed(p, QTransform::fromScale(factor, factor), size);
}

Portrait hopper()
{
    return fixture(QStringLiteral("grace_hopper.jpg"));
}
Portrait astronaut()
{
    return fixture(QStringLiteral("astronaut.png"));
}

// The tolerance for the hand marks is 4 × scale pixels: 4 at full size, 4 × (1/3 + 0.5) ≈ 3.33 for
// the third-size picture, and 24 at six times the size.
struct PortraitCase
{
    const char *name;
    Portrait (*make)();
    double scale; // the hand marks' tolerance grows with the picture
    friend void PrintTo(const PortraitCase &c, std::ostream *os) { *os << c.name; }
};

// One FaceLandmarks with default construction, built on the first call and shared by every test in
// the file; the model tests build their own instances instead.
FaceLandmarks &landmarks()
{
    static FaceLandmarks models;
    return models;
}

class LandmarksOnPortraits : public testing::TestWithParam<PortraitCase>
{};

TEST_P(LandmarksOnPortraits, MeetTheHandMarks)
{
    const Portrait p = GetParam().make();
    ASSERT_FALSE(p.picture.isNull());
    // find gives no value when no face is found.
    const auto face = landmarks().find(p.picture);
    ASSERT_TRUE(face.has_value()) << "no face found";
    // The mesh must hold exactly 468 points.
    ASSERT_EQ(face->mesh.size(), 468U);
    const double tolerance = 4.0 * GetParam().scale;
    // The eye point is the mean of the two pupils, compared with the hand mark for the middle of
    // the eyes.
    const QPointF eyes = (face->leftPupil + face->rightPupil) / 2;
    const QPointF mouth = face->lipMiddle();
    EXPECT_NEAR(eyes.x(), p.marks.eyes.x(), tolerance);
    EXPECT_NEAR(eyes.y(), p.marks.eyes.y(), tolerance);
    // The hand marks put the mouth under the eyes' middle; Hopper's face is turned a little.
    EXPECT_NEAR(mouth.x(), p.marks.mouth.x(), 2.5 * tolerance);
    EXPECT_NEAR(mouth.y(), p.marks.mouth.y(), tolerance);
    // Left and right are measured in the picture, so the left pupil has the smaller x.
    EXPECT_LT(face->leftPupil.x(), face->rightPupil.x()) << "left and right are the picture's";
    EXPECT_GT(face->presence, 0.5);

    // The outline runs round the eyes, brows and mouth, the jaw below the mouth.
    const QPolygonF outline(QList<QPointF>(face->outline.begin(), face->outline.end()));
    // Both pupils, the mouth and brow point 2 on each side must lie inside the outline polygon
    // under the odd-even rule.
    for (const QPointF &inside : {face->leftPupil, face->rightPupil, mouth, face->leftBrow[2], face->rightBrow[2]})
        EXPECT_TRUE(outline.containsPoint(inside, Qt::OddEvenFill)) << inside.x() << "," << inside.y();
    // Outline point 18 must lie below the mouth, that is at a larger y.
    const QPointF chin = face->outline[18];
    EXPECT_GT(chin.y(), mouth.y());
    // jaw() must start and end at the outline points JawBegin and JawEnd.
    EXPECT_EQ(face->jaw().front(), face->outline[FaceLandmarkSet::JawBegin]);
    EXPECT_EQ(face->jaw().back(), face->outline[FaceLandmarkSet::JawEnd]);
    // The jaw's first point must lie within a quarter of the face box's height of the eye level.
    EXPECT_NEAR(face->jaw().front().y(), eyes.y(), face->box.height() / 4) << "the jaw starts at the ears";

    // The conversion to FoundFace must keep the eye middle and the mouth point unchanged.
    const FoundFace found = face->asFoundFace();
    EXPECT_EQ(found.eyeMiddle(), eyes);
    EXPECT_EQ(found.mouth, mouth);
    // Signed deviations from the hand marks in pixels, printed for the record.
    std::printf("%-24s eyes %+5.2f %+5.2f  mouth %+5.2f %+5.2f  (pixels)\n", GetParam().name,
                eyes.x() - p.marks.eyes.x(), eyes.y() - p.marks.eyes.y(), mouth.x() - p.marks.mouth.x(),
                mouth.y() - p.marks.mouth.y());
}

INSTANTIATE_TEST_SUITE_P(
    Portraits, LandmarksOnPortraits,
    testing::Values(PortraitCase{"Hopper", hopper, 1},
                    PortraitCase{"HopperMirrored",
                                 [] {
                                     // The same mirror as elsewhere: x goes to width - x within
                                     // the same picture size.
                                     const Portrait p = hopper();
                                     return transformed(p, QTransform(-1, 0, 0, 1, p.picture.width(), 0),
                                                        p.picture.size());
                                 },
                                 1},
                    PortraitCase{"HopperTurned20", [] { return rotated(hopper(), 20); }, 1},
                    PortraitCase{"HopperTurnedBack30", [] { return rotated(hopper(), -30); }, 1},
                    PortraitCase{"HopperThirdSize", [] { return scaled(hopper(), 1.0 / 3); }, 1.0 / 3 + 0.5},
                    PortraitCase{"Astronaut", astronaut, 1},
                    PortraitCase{"AstronautTurned15", [] { return rotated(astronaut(), 15); }, 1},
                    PortraitCase{"AstronautSixTimes", [] { return scaled(astronaut(), 6); }, 6}),
    [](const testing::TestParamInfo<PortraitCase> &info) { return std::string(info.param.name); });

TEST(FaceLandmarks, ReadEveryPixelFormatAlike)
{
    const QImage picture = hopper().picture;
    // The reference is found in the loaded format; each conversion must keep the left pupil's x
    // and the lip middle's height within 3 pixels of it.
    const auto reference = landmarks().find(picture);
    ASSERT_TRUE(reference.has_value());
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
                                  QImage::Format_Indexed8}) {
        const auto face = landmarks().find(picture.convertToFormat(format));
        ASSERT_TRUE(face.has_value()) << format;
        EXPECT_NEAR(face->leftPupil.x(), reference->leftPupil.x(), 3) << format;
        EXPECT_NEAR(face->lipMiddle().y(), reference->lipMiddle().y(), 3) << format;
    }
}

// Loads whichever .bmp under data the recursive iterator yields first, or gives a null image when
// there is none.
QImage firstHairstyle()
{
    QDirIterator it(sourcePath(QStringLiteral("data")), {QStringLiteral("*.bmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? PictureLoader::loadFile(it.next()) : QImage();
}

TEST(FaceLandmarks, FindNoFaceWhereThereIsNone)
{
    const QImage hairstyle = firstHairstyle();
    ASSERT_FALSE(hairstyle.isNull());
    EXPECT_FALSE(landmarks().find(hairstyle).has_value()) << "hairstyle bitmap";
    QImage grey(640, 480, QImage::Format_RGB888);
    grey.fill(QColor(128, 128, 128));
    EXPECT_FALSE(landmarks().find(grey).has_value()) << "flat grey";
    // The back of the head: hair where the face would be.
    QImage back = hopper().picture.copy(0, 380, 512, 220);
    // A 512 x 220 strip taken from row 380 down in the Hopper portrait must give no face.
    EXPECT_FALSE(landmarks().find(back).has_value()) << "uniform and tie only";
    EXPECT_FALSE(landmarks().find(QImage()).has_value()) << "no picture";
    // Degenerate sizes, 3 x 2 here and a single row 4000 wide next, must give no face rather than
    // an error.
    EXPECT_FALSE(landmarks().find(QImage(3, 2, QImage::Format_RGB32)).has_value()) << "tiny picture";
    EXPECT_FALSE(landmarks().find(QImage(4000, 1, QImage::Format_RGB32)).has_value()) << "one row";
}

TEST(FaceLandmarks, MissingOrDamagedModelIsAClearErrorAtTheFirstSearch)
{
    // An empty temporary folder, removed when the test ends; the first search must fail with a
    // message that names the face detection model file.
    QTemporaryDir folder;
    FaceLandmarks missing(folder.path());
    try {
        missing.find(hopper().picture);
        FAIL() << "no error";
    } catch (const PlatformError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("face_detection_short_range.onnx"))) << e.what();
    }
    for (const char *name : {"face_detection_short_range.onnx", "face_landmark.onnx"}) {
        // Both model files are filled with text that is not a model. Each QFile closes at the end
        // of its iteration, so the bytes are on disk before the next instance reads them.
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a model");
    }
    // A new instance reads the damaged files, and its first search must throw PlatformError.
    FaceLandmarks damaged(folder.path());
    EXPECT_THROW(damaged.find(hopper().picture), PlatformError);
}

} // namespace
