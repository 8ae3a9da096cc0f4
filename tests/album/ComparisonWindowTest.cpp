// The comparison window driven by real mouse clicks.
#include "album/ComparisonWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Every pixel but the top-left corner holds a colour derived from the number. The corner holds
// (number, 0, 0), so the block a scaled-up corner covers names the snapshot drawn there.
QImage snapshot(int number)
{
    QImage image(229, 312, QImage::Format_RGB888);
    image.fill(qRgb(25 * number, 200 - 20 * number, 60));
    image.setPixel(0, 0, qRgb(number, 0, 0)); // the corner that tells a snapshot's own pixel
    return image;
}

// The snapshots are numbered from 1, so window index i holds snapshot(i + 1). A count of zero
// gives an empty list.
QList<QImage> album(int count)
{
    QList<QImage> pictures;
    for (int i = 1; i <= count; ++i)
        pictures.append(snapshot(i));
    return pictures;
}

// Looks the button up by object name and returns null if none has it. The tests use the result
// directly, so the window must use exactly these names.
QPushButton *button(const ComparisonWindow &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

// The rectangle is read from the layout at the moment of the click, so after the window re-lays
// out (as VedleSebe does) the click lands on the new place.
void clickSnapshot(ComparisonWindow &window, int index)
{
    QTest::mouseClick(window.grid(), Qt::LeftButton, {}, window.layout().snapshotRect(index).center());
}

// The look behind snapshot(number): a photo twice the snapshot's pixels in that colour, and a
// hairstyle of nothing but key, named after its number.
QList<ShownLook> looks(int count)
{
    QList<ShownLook> result;
    for (int i = 1; i <= count; ++i) {
        // The 456 x 624 photo is drawn into a 228 x 312 rectangle at (17, 9). The hairstyle is
        // nothing but the key colour, so each rendered look shows only the photo's fill, the same
        // colour as snapshot(i) away from its corner.
        QImage photo(456, 624, QImage::Format_RGB888);
        photo.fill(qRgb(25 * i, 200 - 20 * i, 60));
        QImage hair(229, 312, QImage::Format_RGB888);
        hair.fill(qRgb(255, 0, 255));
        LookLayers layers;
        layers.photo = {photo, 17, 9, 228, 312, std::nullopt};
        layers.hairstyle = {hair, 17, 9, 229, 312, qRgb(255, 0, 255)};
        result.append({layers, photo, QStringLiteral("Účes %1, barva %1").arg(i)});
    }
    return result;
}

} // namespace

class ComparisonWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksFillAMaximisedWindowWithTheirNames()
    {
        ComparisonWindow window(album(3), {});
        window.setLooks(looks(3));
        window.resize(1280, 1000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.drawsLooks());
        const ComparisonLayout layout = window.layout();
        const QImage grab = window.grid()->grab().toImage();
        for (int index = 0; index < 3; ++index) {
            const QRect place = layout.snapshotRect(index);
            // Three across a 1280-pixel window: far beyond 229 x 312, not a whole multiple.
            QVERIFY2(place.height() > 312 * 1.5, qPrintable(QString::number(place.height())));
            // The look keeps the snapshot's proportions to within a pixel. For example, a height
            // of 800 expects a width of 800 * 229 / 312 = 587 in integer arithmetic.
            QVERIFY(qAbs(place.width() - place.height() * 229 / 312) <= 1);
            QCOMPARE(QColor(grab.pixel(place.center())).rgb(), QColor(snapshot(index + 1).pixel(100, 100)).rgb());
            // A caption is "č. N: " followed by the look's own text.
            QCOMPARE(window.caption(index), QStringLiteral("č. %1: Účes %1, barva %1").arg(index + 1));
        }
        QVERIFY(layout.snapshotRect(2).right() < window.grid()->width());

        // The two side by side, larger again.
        clickSnapshot(window, 0);
        clickSnapshot(window, 2);
        // The layout captured before the clicks is the three-across one. This is the height the
        // two-shown layout must exceed.
        const int heightOfThree = layout.snapshotRect(0).height();
        QTest::mouseClick(button(window, "VedleSebe"), Qt::LeftButton);
        // The two shown are listed in album order, 0 then 2.
        QCOMPARE(window.shown(), (QList<int>{0, 2}));
        QVERIFY(window.layout().snapshotRect(0).height() > heightOfThree);
    }

    void looksExportAtTheirLargeHeight()
    {
        QImage sheet;
        ComparisonWindow window(album(4), [&sheet](const QImage &made) { sheet = made; });
        window.setLooks(looks(4));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button(window, "ExportovatPrehled"), Qt::LeftButton);
        // Two by two, each look 880 x 1200 with its caption.
        QVERIFY2(sheet.height() >= 2 * 1200 && sheet.width() >= 2 * 880,
                 qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
        // A quarter of the width and height lies inside the first of the four cells. Pixel (9, 9)
        // is the snapshot's fill, not its corner.
        QCOMPARE(QColor(sheet.pixel(sheet.width() / 4, sheet.height() / 4)).rgb(),
                 QColor(snapshot(1).pixel(9, 9)).rgb());
        QCOMPARE(QColor(sheet.pixel(3 * sheet.width() / 4, 3 * sheet.height() / 4 - 20)).rgb(),
                 QColor(snapshot(4).pixel(9, 9)).rgb());
    }

    // Looks whose count differs from the album's are dropped. The caption then falls back to the
    // bare number, with no colon.
    void looksOfAnotherCountAreIgnored()
    {
        ComparisonWindow window(album(3), {});
        window.setLooks(looks(2));
        // Nothing has been shown or exposed here, yet drawsLooks is already false.
        QVERIFY(!window.drawsLooks());
        QCOMPARE(window.caption(0), QStringLiteral("č. 1"));
    }

    void emptyAlbumShowsOnlyItsText()
    {
        ComparisonWindow window({}, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Porovnání fotografií"));
        const auto *text = window.findChild<QLabel *>(QStringLiteral("EmptyAlbum"));
        QVERIFY(text);
        QCOMPARE(text->text(), QStringLiteral("Album je prázdné."));
        QVERIFY(window.findChildren<QPushButton *>().isEmpty());
        // An empty album has no buttons and no grid, so button() and clickSnapshot() cannot be
        // used on it.
        QCOMPARE(window.grid(), nullptr);
    }

    void showsEverySnapshotAtAnIntegerScale()
    {
        ComparisonWindow window(album(5), {});
        window.resize(1300, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ComparisonLayout layout = window.layout();
        QCOMPARE(layout.count(), 5);
        QVERIFY(layout.scale() >= 1);
        const QImage shown = window.grid()->grab().toImage();
        for (int index = 0; index < 5; ++index) {
            const QRect place = layout.snapshotRect(index);
            // With an integer scale s, each place is exactly (229 s) x (312 s). For s = 2 the s x
            // s block checked below is 2 x 2.
            QCOMPARE(place.size(), QSize(229, 312) * layout.scale());
            // Nearest-neighbour: the whole first block is the snapshot's corner pixel.
            for (int dy = 0; dy < layout.scale(); ++dy)
                for (int dx = 0; dx < layout.scale(); ++dx)
                    QCOMPARE(QColor(shown.pixel(place.topLeft() + QPoint(dx, dy))).rgb(), qRgb(index + 1, 0, 0));
        }
    }

    void clickingSelectsAndZobrazitChoosesTheClickedOne()
    {
        ComparisonWindow window(album(4), {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Zobrazit stays disabled until something is selected.
        QVERIFY(!button(window, "Zobrazit")->isEnabled());

        clickSnapshot(window, 2);
        QCOMPARE(window.selection(), QList<int>{2});
        clickSnapshot(window, 0);
        QCOMPARE(window.selection(), (QList<int>{0, 2}));
        // The selection is reported in ascending index order whatever the click order, as {0, 2}
        // above shows.
        clickSnapshot(window, 0); // a second click deselects
        QCOMPARE(window.selection(), QList<int>{2});

        QTest::mouseClick(button(window, "Zobrazit"), Qt::LeftButton);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // chosen() stays 0 although 0 was deselected and the selection holds only 2, so it follows
        // the last click rather than the selection.
        QCOMPARE(window.chosen(), 0); // the snapshot clicked last
    }

    void vedleSebeShowsJustTheTwoSelected()
    {
        ComparisonWindow window(album(6), {});
        window.resize(1000, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPushButton *sideBySide = button(window, "VedleSebe");
        // VedleSebe is disabled until two snapshots are selected.
        QVERIFY(!sideBySide->isEnabled());
        clickSnapshot(window, 1);
        clickSnapshot(window, 4);
        QVERIFY(sideBySide->isEnabled());
        const int scaleOfAll = window.layout().scale();

        QTest::mouseClick(sideBySide, Qt::LeftButton);
        QCOMPARE(window.shown(), (QList<int>{1, 4}));
        QCOMPARE(window.layout().count(), 2);
        QVERIFY(window.layout().scale() >= scaleOfAll);
        const QImage shown = window.grid()->grab().toImage();
        // In the two-shown layout, place 1 holds album index 4, i.e. snapshot(5), whose corner is
        // (5, 0, 0).
        QCOMPARE(QColor(shown.pixel(window.layout().snapshotRect(1).topLeft())).rgb(), qRgb(5, 0, 0));

        // A second press toggles back to the whole album.
        QTest::mouseClick(sideBySide, Qt::LeftButton);
        QCOMPARE(window.shown().size(), 6);
    }

    void exportHandsOverTheSelectedInAlbumOrder()
    {
        QImage sheet;
        ComparisonWindow window(album(3), [&sheet](const QImage &made) { sheet = made; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button(window, "ExportovatPrehled"), Qt::LeftButton);
        // Without a selection all snapshots are exported. Three give 8 + 3 * 237 = 719 by 348, 20
        // of which is the number strip.
        QCOMPARE(sheet.size(), QSize(8 + 3 * (229 + 8), 8 + 312 + 20 + 8)); // all three

        clickSnapshot(window, 2);
        // The clicks go 2 then 0, but the sheet follows album order.
        clickSnapshot(window, 0);
        QTest::mouseClick(button(window, "ExportovatPrehled"), Qt::LeftButton);
        QCOMPARE(sheet.size(), QSize(8 + 2 * (229 + 8), 8 + 312 + 20 + 8));
        // The sheet's cell corner at (8, 8) is the snapshot's own corner pixel, so its red value
        // is the album number.
        QCOMPARE(QColor(sheet.pixel(8, 8)).rgb(), qRgb(1, 0, 0));           // number 1 first
        QCOMPARE(QColor(sheet.pixel(8 + 229 + 8, 8)).rgb(), qRgb(3, 0, 0)); // then number 3
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ComparisonWindowTest)
#include "ComparisonWindowTest.moc"
