// The presentation driven by real key presses and mouse drags.
#include "album/PresentationWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QtTest>

namespace {

// A look whose photo is one flat colour and whose hairstyle is a key-framed square of
// another, so the screen tells before from after and one look from the next.
ShownLook shownLook(QRgb photoColour, QRgb hairColour, const QString &caption)
{
    // The photo is one flat colour over its whole 228 by 312 area, so any sampled point of it
    // gives back exactly photoColour.
    QImage photo(228, 312, QImage::Format_RGB888);
    photo.fill(photoColour);
    // The hairstyle starts as magenta, the colour also passed as the hairstyle layer's last field;
    // only rows 21 to 289 get the hair colour, so a band at the top and bottom stays magenta.
    QImage hair(229, 312, QImage::Format_RGB888);
    hair.fill(qRgb(255, 0, 255));
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x)
            if (y > 20 && y < 290)
                hair.setPixel(x, y, hairColour);
    // The before image is the photo colour halved per channel: the shared photo colour (200, 180,
    // 160) becomes (100, 90, 80), the value the tests expect on the before side.
    QImage before(228, 312, QImage::Format_RGB888);
    before.fill(qRgb(qRed(photoColour) / 2, qGreen(photoColour) / 2, qBlue(photoColour) / 2));
    LookLayers layers;
    layers.photo = {photo, 17, 9, 228, 312, std::nullopt};
    layers.hairstyle = {hair, 17, 9, 229, 312, qRgb(255, 0, 255)};
    return {layers, before, caption};
}

// All three looks share one photo colour and differ only in hair colour and caption, so a step
// between looks shows up only as a change of hair colour.
QList<ShownLook> threeLooks()
{
    return {shownLook(qRgb(200, 180, 160), qRgb(90, 40, 20), QStringLiteral("Mikádo, tmavě kaštanová")),
            shownLook(qRgb(200, 180, 160), qRgb(220, 190, 100), QStringLiteral("Vlny, medová blond")),
            shownLook(qRgb(200, 180, 160), qRgb(20, 20, 20), QStringLiteral("Kudrny, černá"))};
}

// Samples the grabbed window at a fraction across the look rectangle, on its middle row, which
// falls inside the hair band; masking to the low 24 bits compares RGB only, and the callers mask
// their expected qRgb values the same way.
QRgb shownAt(QWidget &window, double across)
{
    const QRect look = Presentation::lookRect(window.size());
    const QImage grab = window.grab().toImage();
    return grab.pixel(look.left() + int(across * look.width()), look.center().y()) & 0xffffffu;
}

} // namespace

class PresentationWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensFullScreenWithTheDividerInTheMiddle()
    {
        // Escape is expected to destroy the window, so it lives on the heap and is watched by a
        // QPointer, which turns null once the object is deleted.
        auto *window = new PresentationWindow(threeLooks(), 0, QGuiApplication::primaryScreen());
        QPointer<PresentationWindow> alive(window);
        window->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->isFullScreen());
        QCOMPARE(window->presentation().show(), Presentation::Show::Split);
        // Before on the left (the photo as opened), after on the right (the hairstyle).
        QCOMPARE(shownAt(*window, 0.25), qRgb(100, 90, 80) & 0xffffffu);
        QCOMPARE(shownAt(*window, 0.75), qRgb(90, 40, 20) & 0xffffffu);
        QTest::keyClick(window, Qt::Key_Escape);
        // QTRY_VERIFY keeps polling while the event loop runs, so a deletion that happens later
        // than the key press still passes.
        QTRY_VERIFY(alive.isNull());
    }

    void keysMoveTheDividerSwapAndStep_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("look");
        QTest::addColumn<int>("show");
        QTest::addColumn<double>("divider");
        using S = Presentation::Show;
        // Each Right moves the divider 0.05, so two presses take it from 0.5 to 0.6.
        QTest::newRow("right twice") << QList<int>{Qt::Key_Right, Qt::Key_Right} << 0 << int(S::Split) << 0.6;
        // Twelve Left steps would reach -0.1, so this row checks that the divider stops at 0.0.
        QTest::newRow("left past the end") << QList<int>(12, Qt::Key_Left) << 0 << int(S::Split) << 0.0;
        // Space swaps between whole-after and whole-before without moving the divider from 0.5.
        QTest::newRow("space: whole after") << QList<int>{Qt::Key_Space} << 0 << int(S::After) << 0.5;
        QTest::newRow("space twice: whole before")
            << QList<int>{Qt::Key_Space, Qt::Key_Space} << 0 << int(S::Before) << 0.5;
        // A Left from whole-before goes back to split with the divider one step short of the right
        // end, at 0.95.
        QTest::newRow("from whole before, left")
            << QList<int>{Qt::Key_Space, Qt::Key_Space, Qt::Key_Left} << 0 << int(S::Split) << 0.95;
        // With three looks the last index is 2, so the third step down cannot go past it.
        QTest::newRow("down, page down, down: last")
            << QList<int>{Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Down} << 2 << int(S::Split) << 0.5;
        QTest::newRow("down then up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << 0 << int(S::Split) << 0.5;
        QTest::newRow("page up at the first") << QList<int>{Qt::Key_PageUp} << 0 << int(S::Split) << 0.5;
        QTest::newRow("other keys do nothing") << QList<int>{Qt::Key_A, Qt::Key_Return} << 0 << int(S::Split) << 0.5;
    }

    void keysMoveTheDividerSwapAndStep()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, look);
        QFETCH(int, show);
        QFETCH(double, divider);
        PresentationWindow window(threeLooks(), 0, QGuiApplication::primaryScreen());
        // The window is on the stack here, so delete-on-close is switched off to keep close from
        // deleting it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const int key : keys)
            QTest::keyClick(&window, Qt::Key(key));
        QCOMPARE(window.presentation().current(), look);
        QCOMPARE(int(window.presentation().show()), show);
        QVERIFY(qAbs(window.presentation().divider() - divider) < 1e-9);
        // None of the keys in these rows close the window; only Escape and F11 do.
        QVERIFY(window.isVisible());
    }

    void stepsShowEachLookAndItsCaption()
    {
        PresentationWindow window(threeLooks(), 0, QGuiApplication::primaryScreen());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // In whole-after, both 0.1 and 0.9 across show the hairstyle colour.
        QTest::keyClick(&window, Qt::Key_Space); // whole after
        const QRgb colours[] = {qRgb(90, 40, 20), qRgb(220, 190, 100), qRgb(20, 20, 20)};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(window.presentation().caption(), threeLooks().at(i).caption);
            QCOMPARE(shownAt(window, 0.1), colours[i] & 0xffffffu);
            QCOMPARE(shownAt(window, 0.9), colours[i] & 0xffffffu);
            QTest::keyClick(&window, Qt::Key_Down);
        }
    }

    void dragPutsTheDividerUnderTheMouse()
    {
        PresentationWindow window(threeLooks(), 0, QGuiApplication::primaryScreen());
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect look = Presentation::lookRect(window.size());
        // The press starts on the divider at half the width and moves to a fifth of it, so the
        // divider should land near 0.2.
        const QPoint from(look.left() + look.width() / 2, look.center().y());
        const QPoint to(look.left() + look.width() / 5, look.center().y());
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        // The move event is built by hand so that it reports the left button as held during the
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), window.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &move);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to);
        QVERIFY(qAbs(window.presentation().divider() - 0.2) < 0.01);
        // Left of the divider at 0.2 shows the before colour, and right of it shows the hair
        // colour.
        QCOMPARE(shownAt(window, 0.1), qRgb(100, 90, 80) & 0xffffffu);
        QCOMPARE(shownAt(window, 0.3), qRgb(90, 40, 20) & 0xffffffu);
    }

    void f11ClosesToo()
    {
        // The window opens at look 1, which checks that the starting index is used, and F11 must
        // close and delete it just like Escape.
        auto *window = new PresentationWindow(threeLooks(), 1, QGuiApplication::primaryScreen());
        QPointer<PresentationWindow> alive(window);
        window->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->presentation().current(), 1);
        QTest::keyClick(window, Qt::Key_F11);
        QTRY_VERIFY(alive.isNull());
    }
};

QTEST_MAIN(PresentationWindowTest)
#include "PresentationWindowTest.moc"
