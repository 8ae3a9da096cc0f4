// The camera window with frames pushed through a video sink and with stand-in cameras.
#include "fitting/CameraWindow.h"
#include "fitting/QtCameraSource.h"
#include "platform/PlatformError.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QtTest>

namespace {

// A picture whose pixels tell where they are.
QImage codedPicture(QSize size)
{
    // Red holds x's low byte, green y's low byte, and blue x's high bits in the upper nibble and
    // y's in the lower. Point (300, 10) gives (44, 10, 16). Every pixel is distinct for widths and
    // heights up to 4096.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8)));
    return image;
}

QVideoFrame videoFrameOf(const QImage &picture)
{
    // ARGB32 is stored as B, G, R, A bytes on little-endian machines, which matches BGRA8888, so
    // rows can be copied without reordering.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QVideoFrame frame(QVideoFrameFormat(source.size(), QVideoFrameFormat::Format_BGRA8888));
    frame.map(QVideoFrame::WriteOnly);
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), source.constScanLine(y), size_t(source.width()) * 4);
    frame.unmap();
    return frame;
}

// Cameras that exist only in the test: it says which were started and fails on request.
class StandInCameras : public CameraSource
{
public:
    // This is what cameras() reports, in this order.
    QList<Camera> attached;
    // Each id passed to start(), in call order; stop() records nothing.
    QList<QByteArray> started;
    QImage frame;

    QList<Camera> cameras() const override { return attached; }
    void start(const QByteArray &id) override { started.append(id); }
    void stop() override {}
    QImage currentFrame() const override { return frame; }

    // Stores the frame before emitting, so a window reacting to frameChanged reads the new picture
    // through currentFrame().
    void show(const QImage &picture)
    {
        frame = picture;
        Q_EMIT frameChanged();
    }
    void fail(const QString &camera, const QString &reason) { Q_EMIT failed(camera, reason); }
};

// Looks the button up by object name and returns null if there is none.
QPushButton *button(const QWidget &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class CameraWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vyfotitTakesExactlyTheFrameOfTheSink()
    {
        // The real source is used without any camera device; frames are fed straight into its
        // video sink.
        QtCameraSource source;
        ScriptedDialogs dialogs;
        CameraWindow window(source, dialogs, {});
        window.show();
        QVERIFY(!button(window, "Vyfotit")->isEnabled()); // nothing to take yet

        const QImage picture = codedPicture(QSize(640, 480));
        source.videoSink()->setVideoFrame(videoFrameOf(picture));
        QVERIFY(button(window, "Vyfotit")->isEnabled());
        QTest::mouseClick(button(window, "Vyfotit"), Qt::LeftButton);

        QCOMPARE(window.result(), int(QDialog::Accepted));
        // compareImages returns an empty string when the images match and a description otherwise.
        const QString difference = compareImages(window.shot(), picture);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void withoutACameraSaysSoAndOpensNothing()
    {
        StandInCameras cameras;
        ScriptedDialogs dialogs;
        // With no attached cameras, takePhoto returns a null image, shows one message and never
        // calls start().
        const QImage shot = CameraWindow::takePhoto(cameras, dialogs, {}, nullptr);
        QVERIFY(shot.isNull());
        QCOMPARE(dialogs.texts(QStringLiteral("message")), QStringList{QStringLiteral("Není připojena žádná kamera.")});
        QVERIFY(cameras.started.isEmpty());
    }

    void listsTheDefaultFirstAndStartsTheChosenOne()
    {
        StandInCameras cameras;
        cameras.attached = {{"video0", QStringLiteral("Vestavěná kamera")}, {"video2", QStringLiteral("USB kamera")}};
        ScriptedDialogs dialogs;
        CameraWindow window(cameras, dialogs, {});
        auto *list = window.findChild<QComboBox *>(QStringLiteral("Kamery"));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(0), QStringLiteral("Vestavěná kamera"));
        // The first listed camera is started as soon as the window is built.
        QCOMPARE(cameras.started, QList<QByteArray>{"video0"});
        list->setCurrentIndex(1);
        // Choosing another entry starts that camera, appending its id after the first.
        QCOMPARE(cameras.started, (QList<QByteArray>{"video0", "video2"}));
    }

    void aFailingCameraIsToldAndTheWindowStaysUsable()
    {
        StandInCameras cameras;
        cameras.attached = {{"video0", QStringLiteral("Vestavěná kamera")}, {"video2", QStringLiteral("USB kamera")}};
        ScriptedDialogs dialogs;
        CameraWindow window(cameras, dialogs, {});
        window.show();
        cameras.show(codedPicture(QSize(40, 30)));
        cameras.fail(QStringLiteral("Vestavěná kamera"), QStringLiteral("Zařízení bylo odpojeno."));

        const QStringList messages = dialogs.texts(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).contains(QStringLiteral("Vestavěná kamera")));
        QVERIFY(messages.at(0).contains(QStringLiteral("Zařízení bylo odpojeno.")));
        QVERIFY(window.isVisible());
        // The failure disables taking a photo even though a frame had been shown before it.
        QVERIFY(!button(window, "Vyfotit")->isEnabled());

        // Another camera can be chosen, and its frames can be taken.
        window.findChild<QComboBox *>(QStringLiteral("Kamery"))->setCurrentIndex(1);
        cameras.show(codedPicture(QSize(50, 40)));
        QTest::mouseClick(button(window, "Vyfotit"), Qt::LeftButton);
        // The shot is the new camera's 50 × 40 frame, not the 40 × 30 one shown before the
        // failure.
        QCOMPARE(window.shot().size(), QSize(50, 40));
    }

    void savingHandsTheCurrentFrameOverAndReportsAFailedWrite()
    {
        StandInCameras cameras;
        cameras.attached = {{"video0", QStringLiteral("Kamera")}};
        ScriptedDialogs dialogs;
        QImage saved;
        bool failNext = false;
        // The save callback gets the current frame; a PlatformError thrown from it must come back
        // as one error dialog while the window stays open.
        CameraWindow window(cameras, dialogs, [&](const QImage &frame) {
            if (failNext)
                throw PlatformError(QStringLiteral("Cannot create file \"/x.jpg\". No space left on device"));
            saved = frame;
        });
        window.show();
        cameras.show(codedPicture(QSize(64, 48)));
        QTest::mouseClick(button(window, "UlozitSnimek"), Qt::LeftButton);
        QCOMPARE(saved.size(), QSize(64, 48));
        QVERIFY(window.isVisible());

        failNext = true;
        QTest::mouseClick(button(window, "UlozitSnimek"), Qt::LeftButton);
        QCOMPARE(dialogs.texts(QStringLiteral("error")).size(), 1);
        QVERIFY(window.isVisible());
    }

    void guideLinesKeepTheFittingAreaProportions()
    {
        // A picture of twice the area's size, with a margin: the lines double and shift.
        const QList<QRectF> lines = CameraWindow::guideLinesOver(QRectF(100, 0, 530 + 200, 654));
        // Three rectangles are returned; the test checks the eye line at index 0 and the centre
        // line at index 2.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QRectF(200 + 16, 336, 498, 6)); // eye line
        QCOMPARE(lines.at(2), QRectF(200 + 262, 10, 6, 642)); // centre line
    }
};

QTEST_MAIN(CameraWindowTest)
#include "CameraWindowTest.moc"
