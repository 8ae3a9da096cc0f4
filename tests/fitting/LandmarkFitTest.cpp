// The automatic fit as the program runs it, on face landmarks, over real portraits turned,
// mirrored, darkened, resized, with a drawn moustache and with an open mouth: the pupils'
// middle lands on the eye line and the centre line, the lips' line on the mouth line, and
// the eyes end up level.
#include "fitting/FaceFit.h"
#include "fitting/FaceLandmarks.h"
#include "fitting/PhotoAutoFit.h"
#include "platform/PictureLoader.h"
#include "tests/fitting/PortraitMarks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using namespace PortraitMarks;

struct Portrait
{
    QImage picture;
    Marks marks;
    double turn = 0; // how far the portrait was turned, clockwise
};

Portrait fixturePortrait(const char *name)
{
    const QString file = QString::fromLatin1(name);
    return {PictureLoader::loadFile(sourcePath(QStringLiteral("tests/fixtures/portraits/") + file)), fixture(file)};
}

Portrait hopper()
{
    return fixturePortrait("grace_hopper.jpg");
}

Portrait astronaut()
{
    return fixturePortrait("astronaut.png");
}

Portrait transformed(const Portrait &p, const QTransform &transform, QSize size, double turn = 0)
{
    QImage out(size, QImage::Format_RGB888);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.drawImage(0, 0, p.picture);
    painter.end();
    return {out, {transform.map(p.marks.eyes), transform.map(p.marks.mouth)}, p.turn + turn};
}

Portrait mirrored(const Portrait &p)
{
    Portrait m = transformed(p, QTransform(-1, 0, 0, 1, p.picture.width(), 0), p.picture.size());
    m.turn = -p.turn;
    return m;
}

Portrait turned(const Portrait &p, double degrees)
{
    const QPointF c(p.picture.width() / 2.0, p.picture.height() / 2.0);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(degrees);
    t.translate(-c.x(), -c.y());
    return transformed(p, t, p.picture.size(), degrees);
}

Portrait resized(const Portrait &p, double factor)
{
    const QSize size(qRound(p.picture.width() * factor), qRound(p.picture.height() * factor));
    return transformed(p, QTransform::fromScale(factor, factor), size);
}

Portrait darkened(Portrait p)
{
    QImage out = p.picture.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < out.width() * 3; ++x)
            line[x] = static_cast<uchar>(line[x] * 2 / 5);
    }
    p.picture = out;
    return p;
}

// The distance from the eyes' middle to the lips' line sizes what is drawn on the face.
double span(const Portrait &p)
{
    return p.marks.mouth.y() - p.marks.eyes.y();
}

// A dark moustache over the upper lip, its lower edge just above the lips' line: the row a
// search for the darkest band between the lips would take.
Portrait withMoustache(Portrait p)
{
    QPainter painter(&p.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 28, 22));
    const double s = span(p);
    painter.drawEllipse(QPointF(p.marks.mouth.x(), p.marks.mouth.y() - 0.2 * s), 0.42 * s, 0.12 * s);
    return p;
}

// An open mouth: a dark opening between the lips with a row of teeth at its top. The lips'
// line is the opening's middle.
Portrait withOpenMouth(Portrait p)
{
    QPainter painter(&p.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double s = span(p);
    const QPointF m = p.marks.mouth;
    painter.setBrush(QColor(60, 20, 20));
    painter.drawEllipse(m, 0.3 * s, 0.13 * s);
    painter.setBrush(QColor(235, 230, 220));
    painter.drawChord(QRectF(m.x() - 0.26 * s, m.y() - 0.12 * s, 0.52 * s, 0.14 * s), 0, 180 * 16);
    return p;
}

struct FitCase
{
    const char *name;
    Portrait (*make)();
};

class LandmarkFit : public testing::TestWithParam<FitCase>
{
protected:
    static PhotoAutoFit &fit()
    {
        static PhotoAutoFit fit(PhotoAutoFit::programFinder());
        return fit;
    }
    // The turn the untouched portrait takes: the sitter's own tilt.
    static double ownTilt(Portrait (*make)())
    {
        const auto f = fit().fitFor(make().picture);
        return f ? f->degrees : 0;
    }
};

TEST_P(LandmarkFit, PutsPupilsAndLipsOnTheLinesAndLevelsTheEyes)
{
    const Portrait p = GetParam().make();
    ASSERT_FALSE(p.picture.isNull());
    const auto f = fit().fitFor(p.picture);
    ASSERT_TRUE(f) << "no face found";
    const QPointF eyes = pictureToArea(p.marks.eyes, p.picture.size(), f->rect, f->degrees);
    const QPointF mouth = pictureToArea(p.marks.mouth, p.picture.size(), f->rect, f->degrees);
    EXPECT_NEAR(eyes.y(), lines().eyeY, 2.0) << "eyes";
    EXPECT_NEAR(eyes.x(), lines().centreX, 2.0) << "centre";
    // The astronaut smiles with her teeth bared: the lips' line is the middle of an opening
    // 8 pixels high, which the landmarks put 2 pixels higher than the hand-measured mark.
    const bool openSmile = std::string(GetParam().name).rfind("Astronaut", 0) == 0;
    EXPECT_NEAR(mouth.y(), lines().mouthY, openSmile ? 3.5 : 3.0) << "lips";
    // The portrait turned by a known angle is turned back by it, within a degree of the turn
    // its untouched sitter takes.
    const bool fromHopper = std::string(GetParam().name).rfind("Hopper", 0) == 0;
    const double base = ownTilt(fromHopper ? hopper : astronaut);
    const double expected =
        (p.turn == 0 && std::string(GetParam().name).find("Mirrored") != std::string::npos) ? -base : base - p.turn;
    EXPECT_NEAR(f->degrees, expected, 1.0) << "levelling turn";
    std::printf("%-26s eyes %+5.2f  centre %+5.2f  lips %+5.2f  turn %+6.2f\n", GetParam().name,
                eyes.y() - lines().eyeY, eyes.x() - lines().centreX, mouth.y() - lines().mouthY, f->degrees);
}

INSTANTIATE_TEST_SUITE_P(
    Portraits, LandmarkFit,
    testing::Values(FitCase{"Hopper", hopper}, FitCase{"HopperMirrored", [] { return mirrored(hopper()); }},
                    FitCase{"HopperTurned8", [] { return turned(hopper(), 8); }},
                    FitCase{"HopperTurnedBack12", [] { return turned(hopper(), -12); }},
                    FitCase{"HopperDarkened", [] { return darkened(hopper()); }},
                    FitCase{"HopperHalfSize", [] { return resized(hopper(), 0.5); }},
                    FitCase{"HopperThreeTimes", [] { return resized(hopper(), 3); }},
                    FitCase{"HopperMoustache", [] { return withMoustache(hopper()); }},
                    FitCase{"HopperOpenMouth", [] { return withOpenMouth(hopper()); }}, FitCase{"Astronaut", astronaut},
                    FitCase{"AstronautMirrored", [] { return mirrored(astronaut()); }},
                    FitCase{"AstronautTurned12", [] { return turned(astronaut(), 12); }},
                    FitCase{"AstronautTurnedBack6", [] { return turned(astronaut(), -6); }},
                    FitCase{"AstronautDarkened", [] { return darkened(astronaut()); }},
                    FitCase{"AstronautHalfSize", [] { return resized(astronaut(), 0.5); }},
                    FitCase{"AstronautMoustache", [] { return withMoustache(astronaut()); }},
                    FitCase{"AstronautOpenMouth", [] { return withOpenMouth(astronaut()); }},
                    FitCase{"AstronautMoustacheTurned", [] { return turned(withMoustache(astronaut()), 7); }}),
    [](const testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// The turn and the geometry behind it: a face found turned is fitted as the turned picture
// shows it, so the eyes land level on the eye line.
TEST(LevelledFit, TurnsAboutThePictureCentre)
{
    FoundFace face;
    face.leftEye = {100, 110};
    face.rightEye = {140, 100}; // the right eye 14 degrees higher
    face.mouth = {125, 160};
    const double degrees = levellingDegrees(face);
    EXPECT_NEAR(degrees, std::atan2(10.0, 40.0) * 180 / std::numbers::pi, 1e-9);
    const FoundFace level = turnedFace(face, {120, 150}, degrees);
    EXPECT_NEAR(level.leftEye.y(), level.rightEye.y(), 1e-9);
    EXPECT_NEAR(std::hypot(level.rightEye.x() - level.leftEye.x(), 0), std::hypot(40.0, 10.0), 1e-9);
    // A point drawn at a turned rectangle lands where the turned picture puts it.
    const LayerRect rect{10, 20, 240, 300};
    const QPointF centre = pictureToArea({120, 150}, {240, 300}, rect, 30);
    EXPECT_NEAR(centre.x(), 130, 1e-9);
    EXPECT_NEAR(centre.y(), 170, 1e-9);
    const QPointF corner = pictureToArea({240, 150}, {240, 300}, rect, 90);
    EXPECT_NEAR(corner.x(), 130, 1e-9);
    EXPECT_NEAR(corner.y(), 290, 1e-9);
}

} // namespace
