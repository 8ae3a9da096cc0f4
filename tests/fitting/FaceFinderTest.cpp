// The real face finder on real portraits: after the automatic fit the marks measured by hand
// lie on the guide lines, also when the portrait is mirrored, turned, darkened or small.
// Pictures without a face find none.
#include "fitting/FaceFit.h"
#include "fitting/OpenCvFaceFinder.h"
#include "fitting/PhotoAutoFit.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/fitting/PortraitMarks.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QPainter>
#include <QTransform>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

using namespace PortraitMarks;

// A picture together with the hand-measured eye and mouth marks, both in that picture's own pixel
// coordinates; each helper below that changes the geometry moves the marks by the same transform,
// so the pair stays consistent.
struct Portrait
{
    QImage picture;
    Marks marks;
};

// The marks come from PortraitMarks::fixture, looked up by the same file name as the picture
// loaded from tests/fixtures/portraits.
Portrait fixturePortrait(const QString &name)
{
    return {PictureLoader::loadFile(sourcePath(QStringLiteral("tests/fixtures/portraits/") + name)), fixture(name)};
}

Portrait shippedPortrait(const QString &name)
{
    // The picture is loaded first because the marks of a shipped photo are derived from nothing
    // but its size.
    const QImage picture = PictureLoader::loadFile(sourcePath(QStringLiteral("resources/photos/") + name));
    return {picture, shipped(picture.size())};
}

// The portrait drawn through `transform` onto a white picture of `size`, its marks with it.
Portrait transformed(const Portrait &p, const QTransform &transform, QSize size)
{
    // RGB888 with a white fill, so any part the transformed portrait leaves uncovered, such as the
    // corners left by a rotation, is plain white rather than uninitialised memory.
    QImage out(size, QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.drawImage(0, 0, p.picture);
    // Ending the painter finishes the drawing before the image is copied into the result.
    painter.end();
    // The marks go through the same transform as the pixels, so they stay on the same features.
    return {out, {transform.map(p.marks.eyes), transform.map(p.marks.mouth)}};
}

Portrait mirrored(const Portrait &p)
{
    // The matrix maps x to width - x and keeps y, a left-right flip within the same size: with a
    // width of 512, x 100 goes to 412.
    return transformed(p, QTransform(-1, 0, 0, 1, p.picture.width(), 0), p.picture.size());
}

Portrait rotated(const Portrait &p, double degrees)
{
    const QPointF c(p.picture.width() / 2.0, p.picture.height() / 2.0);
    // Translating to the centre, rotating and translating back turns the picture about its centre;
    // in Qt's y-down coordinates positive degrees turn clockwise on screen, and the output keeps
    // the original size, so the corners are cut off.
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return transformed(p, t, p.picture.size());
}

Portrait scaled(const Portrait &p, double factor)
{
    // The output size is rounded to whole pixels: a width of 100 scaled by 1/3 gives 33.
    const QSize size(qRound(p.picture.width() * factor), qRound(p.picture.height() * factor));
    return transformed(p, QTransform::fromScale(factor, factor), size);
}

Portrait darkened(const Portrait &p)
{
    // Converting to RGB888 makes every pixel three bytes, so the loop over width * 3 bytes covers
    // each channel and skips any padding at the end of a scan line.
    QImage out = p.picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y) {
        uchar *line = out.scanLine(y);
        // Each channel becomes two fifths in int arithmetic, so nothing overflows: 255 gives 102
        // and 200 gives 80. The geometry is unchanged, so the marks are kept as they are.
        for (int x = 0; x < out.width() * 3; ++x)
            line[x] = static_cast<uchar>(line[x] * 2 / 5);
    }
    return {out, p.marks};
}

// One test case; make builds the portrait only when the test runs, so loading and transforming
// happen inside the test body, where ASSERT can report a failure.
struct PortraitCase
{
    const char *name;
    Portrait (*make)();
    // Lets gtest print a case by its name instead of its raw bytes.
    friend void PrintTo(const PortraitCase &c, std::ostream *os) { *os << c.name; }
};

class AutoFitOnPortraits : public testing::TestWithParam<PortraitCase>
{
protected:
    // One PhotoAutoFit over an OpenCvFaceFinder, built on the first call and shared by every case
    // of the suite, so the finder is set up only once.
    static PhotoAutoFit &fit()
    {
        static PhotoAutoFit fit(std::make_unique<OpenCvFaceFinder>());
        return fit;
    }
};

TEST_P(AutoFitOnPortraits, PutsTheMarksOnTheGuideLines)
{
    const Portrait p = GetParam().make();
    ASSERT_FALSE(p.picture.isNull());
    // fitFor gives no value when no face is found; otherwise rect and degrees say where the photo
    // lies in the fitting area and how far it is turned.
    const auto f = fit().fitFor(p.picture);
    ASSERT_TRUE(f.has_value()) << "no face found";
    // The fit turns the photo to level the eyes; the marks are read where the turn puts them.
    const QPointF eyes = pictureToArea(p.marks.eyes, p.picture.size(), f->rect, f->degrees);
    const QPointF mouth = pictureToArea(p.marks.mouth, p.picture.size(), f->rect, f->degrees);
    // Offsets in area pixels: the eye height against the eye line, the mouth height against the
    // mouth line, and the eyes' x against the centre line. All three must lie within Tolerance of
    // zero.
    const Offsets off{eyes.y() - lines().eyeY, mouth.y() - lines().mouthY, eyes.x() - lines().centreX};
    EXPECT_NEAR(off.eyes, 0, Tolerance) << "eyes";
    EXPECT_NEAR(off.mouth, 0, Tolerance) << "mouth";
    EXPECT_NEAR(off.centre, 0, Tolerance) << "centre";
    // The measured accuracy, for the record.
    std::printf("%-28s eyes %+5.2f  mouth %+5.2f  centre %+5.2f  (area pixels)\n", GetParam().name, off.eyes, off.mouth,
                off.centre);
}

// Plain functions with the signature of PortraitCase::make; the capture-less lambdas in the table
// convert to the same pointer type.
Portrait hopper()
{
    return fixturePortrait(QStringLiteral("grace_hopper.jpg"));
}
Portrait astronaut()
{
    return fixturePortrait(QStringLiteral("astronaut.png"));
}

// The last argument names each instantiated test after its case, so the names must stay unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Portraits, AutoFitOnPortraits,
    testing::Values(PortraitCase{"Hopper", hopper}, PortraitCase{"HopperMirrored", [] { return mirrored(hopper()); }},
                    PortraitCase{"HopperTurned5", [] { return rotated(hopper(), 5); }},
                    PortraitCase{"HopperTurnedBack10", [] { return rotated(hopper(), -10); }},
                    PortraitCase{"HopperDarkened", [] { return darkened(hopper()); }},
                    PortraitCase{"HopperThirdSize", [] { return scaled(hopper(), 1.0 / 3); }},
                    PortraitCase{"Astronaut", astronaut},
                    PortraitCase{"AstronautMirrored", [] { return mirrored(astronaut()); }},
                    PortraitCase{"AstronautTurnedBack5", [] { return rotated(astronaut(), -5); }},
                    PortraitCase{"AstronautTurned10", [] { return rotated(astronaut(), 10); }},
                    PortraitCase{"AstronautDarkened", [] { return darkened(astronaut()); }},
                    PortraitCase{"AstronautThirdSize", [] { return scaled(astronaut(), 1.0 / 3); }},
                    PortraitCase{"AstronautFourTimes", [] { return scaled(astronaut(), 4); }},
                    PortraitCase{"ShippedStartup", [] { return shippedPortrait(QStringLiteral("startup.jpg")); }},
                    PortraitCase{"ShippedDefault", [] { return shippedPortrait(QStringLiteral("default.jpg")); }}),
    [](const testing::TestParamInfo<PortraitCase> &info) { return std::string(info.param.name); });

// Searches data and its subfolders for .bmp files and loads whichever one the iterator yields
// first; with none it returns a null image, which the test's ASSERT stops on.
QImage firstHairstyle()
{
    QDirIterator it(sourcePath(QStringLiteral("data")), {QStringLiteral("*.bmp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? PictureLoader::loadFile(it.next()) : QImage();
}

TEST(FaceFinder, FindsNoFaceWhereThereIsNone)
{
    OpenCvFaceFinder finder;
    const QImage hairstyle = firstHairstyle();
    ASSERT_FALSE(hairstyle.isNull());
    EXPECT_FALSE(finder.find(hairstyle).has_value()) << "hairstyle bitmap";

    // A flat grey picture, an empty QImage and a 3 x 2 picture must each give no value rather than
    // throw.
    QImage grey(640, 480, QImage::Format_RGB888);
    grey.fill(QColor(128, 128, 128));
    EXPECT_FALSE(finder.find(grey).has_value()) << "flat grey";
    EXPECT_FALSE(finder.find(QImage()).has_value()) << "no picture";
    EXPECT_FALSE(finder.find(QImage(3, 2, QImage::Format_RGB32)).has_value()) << "tiny picture";
}

TEST(FaceFinder, ReadsEveryPixelFormatAlike)
{
    OpenCvFaceFinder finder;
    const QImage picture = hopper().picture;
    // The reference is found in the picture's loaded format; each conversion must put the eye
    // middle and the mouth height within 3 pixels of it.
    const auto reference = finder.find(picture);
    ASSERT_TRUE(reference.has_value());
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8,
                                  QImage::Format_Indexed8, QImage::Format_RGB16}) {
        const auto face = finder.find(picture.convertToFormat(format));
        ASSERT_TRUE(face.has_value()) << format;
        EXPECT_NEAR(face->eyeMiddle().x(), reference->eyeMiddle().x(), 3) << format;
        EXPECT_NEAR(face->eyeMiddle().y(), reference->eyeMiddle().y(), 3) << format;
        EXPECT_NEAR(face->mouthY(), reference->mouthY(), 3) << format;
    }
}

TEST(FaceFinder, MissingCascadesAreAClearErrorAtTheFirstSearchNotBefore)
{
    // Constructing with a folder that does not exist must not throw; the error is expected only
    // from find.
    OpenCvFaceFinder finder(QStringLiteral("/nonexistent-cascades"));
    try {
        finder.find(hopper().picture);
        // Reached only if find returns normally, which fails the test.
        FAIL() << "no error";
    } catch (const PlatformError &e) {
        // The message must name the full path of the face cascade file inside the given folder.
        EXPECT_TRUE(e.message().contains(QLatin1String("/nonexistent-cascades/haarcascade_frontalface_default.xml")))
            << e.what();
    }
}

} // namespace
