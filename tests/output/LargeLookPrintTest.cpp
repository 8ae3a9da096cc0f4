// A look printed large: where it goes on the page, and the one job that puts it there.
#include "output/LargeLookPrint.h"
#include "output/PrintJob.h"
#include "tests/output/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cmath>

namespace {

using namespace LargeLookPrint;

// The caption is text, and text needs the fonts of a running application.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "large_look_print_test";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

struct LayoutCase
{
    const char *what;
    QSize printable;
    int resolutionX;
    int resolutionY;
    QRect look;
};

class LargeLookLayout : public ::testing::TestWithParam<LayoutCase>
{};

TEST_P(LargeLookLayout, FillsTheWidthUpToEighteenCentimetresHigh)
{
    const LayoutCase &c = GetParam();
    const Layout layout = LargeLookPrint::layout(c.printable, c.resolutionX, c.resolutionY, QSize(229, 312));
    EXPECT_EQ(layout.look, c.look);
    if (c.look.isEmpty())
        return;
    // The caption line lies under the look, as wide, inside the printable area.
    EXPECT_EQ(layout.caption.left(), layout.look.left());
    EXPECT_EQ(layout.caption.width(), layout.look.width());
    EXPECT_GT(layout.caption.top(), layout.look.bottom());
    EXPECT_LE(layout.caption.bottom(), c.printable.height() - 1);
    // The look keeps its shape on paper, in centimetres.
    const double widthCm = layout.look.width() * 2.54 / c.resolutionX;
    const double heightCm = layout.look.height() * 2.54 / c.resolutionY;
    EXPECT_NEAR(heightCm / widthCm, 312.0 / 229.0, 0.01);
    EXPECT_LE(heightCm, MaxLookHeightCm + 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pages, LargeLookLayout,
                         ::testing::Values(
                             // A4 upright, 5 mm margins: 18 cm high, centred across the width.
                             LayoutCase{"a4_600dpi", QSize(4724, 6780), 600, 600, QRect(801, 0, 3121, 4252)},
                             // A4 on its side: the height left under the caption line still allows 18 cm.
                             LayoutCase{"a4_landscape", QSize(6780, 4724), 600, 600, QRect(1829, 0, 3121, 4252)},
                             // A narrow roll: as wide as the roll, shorter than 18 cm.
                             LayoutCase{"roll_8cm", QSize(1890, 20000), 600, 600, QRect(0, 0, 1890, 2575)},
                             // Pixels twice as tall as wide: half as many rows for the same centimetres.
                             LayoutCase{"non_square_pixels", QSize(4724, 3390), 600, 300, QRect(801, 0, 3121, 2126)},
                             // A label too small for the caption line: nothing to print.
                             LayoutCase{"tiny_label", QSize(400, 200), 600, 600, QRect()},
                             LayoutCase{"no_printer_area", QSize(), 600, 600, QRect()}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST(LargeLookPrint, OneJobOfOnePageWithTheLookAndItsCaption)
{
    ensureGuiApplication();
    RecordingCanvas canvas(600);
    const Layout layout = LargeLookPrint::layout(canvas.printableSize(), 600, 600, QSize(229, 312));
    QImage look(layout.look.size(), QImage::Format_RGB32);
    look.fill(qRgb(120, 80, 50));
    const QImage caption = captionPicture(layout.caption.size(), QStringLiteral("Mikádo, měděná"), QDate(2026, 12, 13));
    ASSERT_EQ(caption.size(), layout.caption.size());
    // Dark text on white: the date at the right end, the caption at the left.
    const auto inked = [&](int fromX, int toX) {
        for (int y = 0; y < caption.height(); ++y)
            for (int x = fromX; x < toX; ++x)
                if (qGray(caption.pixel(x, y)) < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, caption.width() / 4));
    EXPECT_TRUE(inked(caption.width() * 3 / 4, caption.width()));
    EXPECT_FALSE(inked(caption.width() * 2 / 5, caption.width() * 3 / 5));

    print(canvas, layout, look, caption);
    EXPECT_EQ(canvas.calls, QStringList({"title", "begin", "draw", "draw", "end"}));
    EXPECT_EQ(canvas.title, PrintDocumentTitle());
    ASSERT_EQ(canvas.draws.size(), 2);
    EXPECT_EQ(canvas.draws.at(0).target, layout.look);
    EXPECT_EQ(canvas.draws.at(0).picture, look);
    EXPECT_EQ(canvas.draws.at(1).target, layout.caption);
}

TEST(LargeLookPrint, APrinterThatRefusesTheJobEndsItWithItsError)
{
    RecordingCanvas canvas(600);
    canvas.failBegin = true;
    const Layout layout = LargeLookPrint::layout(canvas.printableSize(), 600, 600, QSize(229, 312));
    EXPECT_THROW(print(canvas, layout, QImage(), QImage()), PlatformError);
    EXPECT_TRUE(canvas.draws.isEmpty());
}

} // namespace
