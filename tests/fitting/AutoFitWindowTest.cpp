// "Přizpůsobit fotku automaticky" on the main window: its button and menu item, the fit with a
// stand-in finder and with the real one after opening a photo and after "Výchozí fotka", and
// the message when there is no face.
#include "app/TFrmMain.h"
#include "fitting/FittingArea.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/PictureBox.h"
#include "tests/fitting/PortraitMarks.h"
#include "tests/support/Controls.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace PortraitMarks;

namespace {

// Answers every search with the face it is given; records what it was asked.
class StandInFinder : public FaceFinder
{
public:
    std::optional<FoundFace> answer;
    QSize asked;
    int searches = 0;
    std::optional<FoundFace> find(const QImage &picture) override
    {
        asked = picture.size();
        ++searches;
        return answer;
    }
};

FoundFace faceAt(QPointF left, QPointF right, double mouthY)
{
    FoundFace face;
    face.leftEye = left;
    face.rightEye = right;
    face.mouth = QPointF((left.x() + right.x()) / 2, mouthY);
    return face;
}

} // namespace

class AutoFitWindowTest : public QObject
{
    Q_OBJECT

private:
    struct Started : StartedProgram
    {
        Started() { dialogs.clear(); }
        LayerRect photo() { return control<FittingArea>(main(), "Panel3")->photoRect(); }
        LayerRect hairstyle() { return control<FittingArea>(main(), "Panel3")->hairstyleRect(); }
        void click(const QString &button) { main().findChild<QToolButton *>(button)->click(); }
        void open(const QString &path)
        {
            FileDialogResult answer;
            answer.accepted = true;
            answer.fileName = path;
            dialogs.fileAnswers.push_back(answer);
            click(QStringLiteral("ToolButton18"));
        }
        StandInFinder *standIn()
        {
            auto finder = std::make_unique<StandInFinder>();
            StandInFinder *raw = finder.get();
            main().photoAutoFit.setFinder(std::move(finder));
            return raw;
        }
        void verifyOnLines(const Marks &marks)
        {
            // The fit turns the photo to level the eyes: the marks are read where it puts them.
            const QSize size = control<PictureBox>(main(), "ImgFoto")->picture().size();
            const double degrees = control<FittingArea>(main(), "Panel3")->photoDegrees();
            const QPointF eyes = pictureToArea(marks.eyes, size, photo(), degrees);
            const QPointF mouth = pictureToArea(marks.mouth, size, photo(), degrees);
            const Offsets off{eyes.y() - lines().eyeY, mouth.y() - lines().mouthY, eyes.x() - lines().centreX};
            QVERIFY2(std::abs(off.eyes) <= Tolerance, qPrintable(QString::number(off.eyes)));
            QVERIFY2(std::abs(off.mouth) <= Tolerance, qPrintable(QString::number(off.mouth)));
            QVERIFY2(std::abs(off.centre) <= Tolerance, qPrintable(QString::number(off.centre)));
        }
    };

private Q_SLOTS:
    void buttonAndMenuItem()
    {
        Started s;
        QToolButton *button = control<QToolButton>(s.main(), "btnAutoFoto");
        QCOMPARE(button->parentWidget(), control<QToolBar>(s.main(), "ToolBar2"));
        QCOMPARE(button->toolTip(), QStringLiteral("Přizpůsobit fotku automaticky"));
        QVERIFY(!button->icon().isNull());
        // After the calibration group, below its last button, inside the bar.
        QVERIFY(button->geometry().top() > control<QToolButton>(s.main(), "btnPosuvImg")->geometry().bottom());
        QVERIFY(button->geometry().bottom() < control<QToolBar>(s.main(), "ToolBar2")->height());

        const QList<QAction *> items = s.main().menuBar()->findChild<QMenu *>(QStringLiteral("Soubor1"))->actions();
        const int open = static_cast<int>(items.indexOf(control<QAction>(s.main(), "Otevt1")));
        QCOMPARE(items.value(open + 1), control<QAction>(s.main(), "Pizpsobitfotkuautomaticky1"));
        QCOMPARE(withoutMnemonic(control<QAction>(s.main(), "Pizpsobitfotkuautomaticky1")->text()),
                 QStringLiteral("Přizpůsobit fotku automaticky"));
        QCOMPARE(control<QAction>(s.main(), "Pizpsobitfotkuautomaticky1")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_F));
    }

    // The button and the menu item run the same command.
    void fitsWithTheFoundFace_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }

    void fitsWithTheFoundFace()
    {
        QFETCH(bool, fromMenu);
        Started s;
        StandInFinder *finder = s.standIn();
        // The start-up photo is 228 x 314; a face with its eyes 29 pixels above the mouth is
        // drawn at twice the size.
        finder->answer = faceAt({100, 120}, {130, 120}, 149);
        const LayerRect hairstyle = s.hairstyle();
        if (fromMenu)
            control<QAction>(s.main(), "Pizpsobitfotkuautomaticky1")->trigger();
        else
            s.click(QStringLiteral("btnAutoFoto"));
        QCOMPARE(finder->asked, QSize(228, 314));
        // 456 x 628 with (115, 120) at (132.5, 169.5): left 132.5 - 230 = -97.5, top 169.5 - 240.
        QCOMPARE(s.photo(), (LayerRect{-98, -71, 456, 628}));
        QCOMPARE(s.hairstyle(), hairstyle);
        QVERIFY(s.dialogs.shown.isEmpty());
        // The photo commands go on from the fitted rectangle.
        s.click(QStringLiteral("ToolButton11"));
        QCOMPARE(s.photo(), (LayerRect{-100, -73, 460, 632}));
    }

    void noFaceTellsAndChangesNothing()
    {
        Started s;
        StandInFinder *finder = s.standIn();
        s.click(QStringLiteral("ToolButton11"));
        const LayerRect photo = s.photo();
        const LayerRect hairstyle = s.hairstyle();
        const QImage picture = control<PictureBox>(s.main(), "ImgFoto")->picture();
        s.click(QStringLiteral("btnAutoFoto"));
        QCOMPARE(finder->searches, 1);
        QCOMPARE(s.photo(), photo);
        QCOMPARE(s.hairstyle(), hairstyle);
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->picture(), picture);
        QCOMPARE(s.dialogs.shown.size(), 1);
        QCOMPARE(s.dialogs.shown.at(0).kind, QStringLiteral("message"));
        QCOMPARE(s.dialogs.shown.at(0).text, QStringLiteral("Na fotografii nebyla nalezena tvář."));
        QCOMPARE(s.dialogs.shown.at(0).icon, MessageIcon::Information);
    }

    // The real finder: a photo without pixels, a picture without a face.
    void realFinderWithoutAFace_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::newRow("no pixels") << QImage();
        QImage grey(300, 400, QImage::Format_RGB888);
        grey.fill(QColor(128, 128, 128));
        QTest::newRow("flat grey") << grey;
    }

    void realFinderWithoutAFace()
    {
        QFETCH(QImage, picture);
        Started s;
        showPhoto(s.main(), picture);
        const LayerRect photo = s.photo();
        s.click(QStringLiteral("btnAutoFoto"));
        QCOMPARE(s.photo(), photo);
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Na fotografii nebyla nalezena tvář.")});
    }

    void realFinderAfterOpeningAPhoto()
    {
        Started s;
        s.open(sourcePath(QStringLiteral("tests/fixtures/portraits/astronaut.png")));
        QCOMPARE(control<PictureBox>(s.main(), "ImgFoto")->picture().size(), QSize(512, 512));
        const LayerRect hairstyle = s.hairstyle();
        s.click(QStringLiteral("btnAutoFoto"));
        QVERIFY(s.dialogs.texts(QStringLiteral("message")).isEmpty());
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).isEmpty());
        s.verifyOnLines(fixture(QStringLiteral("astronaut.png")));
        QCOMPARE(s.hairstyle(), hairstyle);
    }

    // "Přizpůsobit účes": the hairstyle layer moves and sizes to the face; the photo stays. The
    // photo fitted first is searched once for both.
    void fitsTheHairstyle_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }

    void fitsTheHairstyle()
    {
        QFETCH(bool, fromMenu);
        Started s;
        StandInFinder *finder = s.standIn();
        finder->answer = faceAt({100, 120}, {130, 120}, 149);
        s.click(QStringLiteral("btnAutoFoto"));
        const LayerRect photo = s.photo();
        auto *hairLayer = control<PictureBox>(s.main(), "ImgUces");
        s.main().lookCommands().loadHairstyle(QImage(sourcePath(QStringLiteral("data/Dámské/Mikádo.bmp"))));
        QVERIFY(!hairLayer->picture().isNull());
        const auto expected = s.main().photoAutoFit.hairstyleRectFor(
            control<PictureBox>(s.main(), "ImgFoto")->picture(), photo, hairLayer->picture(), hairLayer->keyColour());
        QVERIFY(expected);
        if (fromMenu) {
            QAction *item = control<QAction>(s.main(), "PrizpusobitUces1");
            QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
            item->trigger();
        } else {
            s.click(QStringLiteral("btnPrizpusobitUces"));
        }
        QCOMPARE(finder->searches, 1);
        QCOMPARE(s.photo(), photo);
        QCOMPARE(s.hairstyle(), *expected);
        // Eyes 30 pixels apart drawn at twice the size are a face of the size the hairstyles are
        // drawn for: the hairstyle about as large as at its default.
        QVERIFY2(std::abs(s.hairstyle().width - 228) < 0.2 * 228, qPrintable(QString::number(s.hairstyle().width)));
        QVERIFY(s.dialogs.shown.isEmpty());
    }

    void hairstyleFitWithoutAFaceTells()
    {
        Started s;
        s.standIn();
        const LayerRect hairstyle = s.hairstyle();
        control<QAction>(s.main(), "PrizpusobitUces1")->trigger();
        QCOMPARE(s.hairstyle(), hairstyle);
        QCOMPARE(s.dialogs.texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Na fotografii nebyla nalezena tvář.")});
    }

    // A portrait whose head nearly touches the top, fitted and levelled by the real finder:
    // the area shows the photo's backdrop continued, no row or column of the workspace grey.
    void fittedAreaShowsNoEmptyBand()
    {
        Started s;
        s.open(sourcePath(QStringLiteral("tests/fixtures/portraits/grace_hopper.jpg")));
        s.click(QStringLiteral("btnAutoFoto"));
        auto *area = control<FittingArea>(s.main(), "Panel3");
        QVERIFY(s.photo().top > 0);
        QVERIFY(area->photoDegrees() != 0);
        s.main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.main()));
        control<PictureBox>(s.main(), "ImgUces")->setPicture(QImage());
        const QImage shot = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("KADELO_SHOT_DIR"))
            shot.save(qEnvironmentVariable("KADELO_SHOT_DIR") + QStringLiteral("/fitted-area.png"));
        const QRgb grey = qRgb(171, 171, 171);
        for (int y = 0; y < shot.height(); ++y) {
            int greys = 0;
            for (int x = 0; x < shot.width(); ++x)
                greys += shot.pixel(x, y) == grey;
            QVERIFY2(greys < shot.width() / 4, qPrintable(QStringLiteral("row %1").arg(y)));
        }
        for (int x = 0; x < shot.width(); ++x) {
            int greys = 0;
            for (int y = 0; y < shot.height(); ++y)
                greys += shot.pixel(x, y) == grey;
            QVERIFY2(greys < shot.height() / 4, qPrintable(QStringLiteral("column %1").arg(x)));
        }
    }

    void realFinderAfterTheDefaultPhoto()
    {
        Started s;
        s.click(QStringLiteral("ToolButton1"));
        s.click(QStringLiteral("ToolButton12"));
        s.click(QStringLiteral("ToolButton19"));
        s.click(QStringLiteral("btnAutoFoto"));
        QVERIFY(s.dialogs.shown.isEmpty());
        s.verifyOnLines(shipped(s.main().lookCommands().defaultPhoto().size()));
    }
};

QTEST_MAIN(AutoFitWindowTest)
#include "AutoFitWindowTest.moc"
