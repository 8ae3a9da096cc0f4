#include "album/ComparisonSheet.h"
#include "tests/support/ImageCompare.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

// The numbers are text, and text needs the fonts of a running application.
void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "comparison_sheet_test";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    Q_UNUSED(application);
}

QImage snapshot(int number)
{
    QImage image(229, 312, QImage::Format_RGB888);
    image.fill(qRgb(20 * number, 255 - 20 * number, 90));
    image.setPixel(228, 311, qRgb(1, 2, number)); // the corner that shows a cut-off copy
    return image;
}

struct SheetCase
{
    int count;
    QSize size;
    QPoint lastSnapshot; // where the last snapshot's top-left corner lies
};

class ComparisonSheetLayout : public testing::TestWithParam<SheetCase>
{};

TEST_P(ComparisonSheetLayout, PlacesEachSnapshotUnscaledWithItsNumberBelow)
{
    ensureGuiApplication();
    const int count = GetParam().count;
    QList<QImage> snapshots;
    QList<int> numbers;
    for (int i = 0; i < count; ++i) {
        snapshots.append(snapshot(i + 1));
        numbers.append(i + 1);
    }
    const QImage sheet = ComparisonSheet::compose(snapshots, numbers);
    ASSERT_EQ(sheet.size(), GetParam().size);
    EXPECT_EQ(ComparisonSheet::snapshotRect(count - 1, count).topLeft(), GetParam().lastSnapshot);

    for (int i = 0; i < count; ++i) {
        const QRect place = ComparisonSheet::snapshotRect(i, count);
        const QString difference = compareImages(sheet.copy(place), snapshots.at(i));
        EXPECT_TRUE(difference.isEmpty()) << "snapshot " << i << ": " << difference.toStdString();

        // The number is written inside its strip, in black on white.
        const QRect label = ComparisonSheet::labelRect(i, count);
        EXPECT_EQ(label.top(), place.bottom() + 1);
        int ink = 0;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                ink += qGray(sheet.pixel(x, y)) < 128;
        EXPECT_GT(ink, 10) << "no number under snapshot " << i;
    }
    // The margins stay white.
    EXPECT_EQ(sheet.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(sheet.pixel(sheet.width() - 1, sheet.height() - 1), qRgb(255, 255, 255));
}

// Cells of 229 x (312 + 20) with 8-pixel margins: one row up to three, 2 x 2 for four,
// rows of three from five on.
INSTANTIATE_TEST_SUITE_P(Counts, ComparisonSheetLayout,
                         testing::Values(SheetCase{1, {245, 348}, {8, 8}}, SheetCase{2, {482, 348}, {245, 8}},
                                         SheetCase{4, {482, 688}, {245, 348}}, SheetCase{5, {719, 688}, {245, 348}},
                                         SheetCase{9, {719, 1028}, {482, 688}}));

TEST(ComparisonSheet, KeepsTheGivenOrderAndNumbers)
{
    ensureGuiApplication();
    // The selection 2 and 7 of an album: sheet positions 0 and 1, numbered as in the album.
    const QImage sheet = ComparisonSheet::compose({snapshot(2), snapshot(7)}, {2, 7});
    EXPECT_TRUE(compareImages(sheet.copy(ComparisonSheet::snapshotRect(1, 2)), snapshot(7)).isEmpty());
    EXPECT_TRUE(compareImages(sheet.copy(ComparisonSheet::snapshotRect(0, 2)), snapshot(2)).isEmpty());
}

} // namespace
