// "Přidat účes z fotky..." on the main window: the hairstyle cut out of a real portrait goes
// into a new or an existing category, shows in its strip at once, chosen, and seats on the
// start-up portrait as the shipped ones do; a replaced name is asked about; a photo without a
// face is refused and the catalogue stays as it was.
#include "app/TFrmMain.h"
#include "catalogue/HairstyleFromPhotoDialog.h"
#include "catalogue/HairstyleMaster.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "fitting/FittingArea.h"
#include "fitting/HairstyleOpening.h"
#include "platform/PictureBox.h"
#include "tests/support/CatalogueFolder.h"
#include "tests/support/Controls.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(KADELO_SOURCE_DIR "/tests/fixtures/portraits/") + QLatin1String(name);
}

void existingCategory(const TempFolder &folder)
{
    CatalogueFolder::writeCategory(folder, QStringLiteral("Dámské"), {QStringLiteral("Bob.jpg")});
}

// Every file below `root` with its bytes.
QMap<QString, QByteArray> tree(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(path, it.fileInfo().isDir() ? QByteArray("<folder>") : readAll(path));
    }
    return out;
}

} // namespace

class HairstyleFromPhotoWindowTest : public QObject
{
    Q_OBJECT

private:
    struct Started : StartedProgram
    {
        Started() : StartedProgram(existingCategory) { dialogs.clear(); }
        QAction *item() { return control<QAction>(main(), "PridatUcesZFotky1"); }
        // Chooses `photo` in the open dialog and answers the form with `answer` as it shows.
        bool add(const QString &photo, const std::function<void(HairstyleFromPhotoDialog &)> &answer)
        {
            FileDialogResult chosen;
            chosen.accepted = true;
            chosen.fileName = photo;
            dialogs.fileAnswers.push_back(chosen);
            bool shown = false;
            QTimer::singleShot(0, &main(), [&] {
                auto *form = qobject_cast<HairstyleFromPhotoDialog *>(QApplication::activeModalWidget());
                if (!form)
                    return;
                shown = true;
                answer(*form);
            });
            item()->trigger();
            return shown;
        }
        QString shownCategory() { return control<QComboBox>(main(), "ComboBox")->currentText(); }
        QStringList captions()
        {
            QStringList out;
            for (ThumbnailTile *tile : main().thumbnailStrip()->tiles())
                out << tile->fileName();
            return out;
        }
    };

    static void save(HairstyleFromPhotoDialog &form, const QString &category, const QString &name)
    {
        form.Kategorie->setCurrentText(category);
        form.Nazev->setText(name);
        form.Ulozit->click();
    }

private Q_SLOTS:
    void itemInTheFileMenu()
    {
        Started s;
        const QList<QAction *> items = s.main().menuBar()->findChild<QMenu *>(QStringLiteral("Soubor1"))->actions();
        QVERIFY(items.contains(s.item()));
        QCOMPARE(withoutMnemonic(s.item()->text()), QStringLiteral("Přidat účes z fotky..."));
    }

    void addsToANewCategoryShownChosenAndSeatedLikeTheShippedOnes()
    {
        Started s;
        QString suggested;
        bool previewShown = false;
        QVERIFY(s.add(fixture("astronaut.png"), [&](HairstyleFromPhotoDialog &form) {
            suggested = form.Nazev->text();
            previewShown = !form.Nahled->pixmap().isNull();
            QCOMPARE(form.Kategorie->currentText(), QStringLiteral("Dámské"));
            save(form, QStringLiteral("Z fotek"), QStringLiteral("Krátký"));
        }));
        QCOMPARE(suggested, QStringLiteral("astronaut"));
        QVERIFY(previewShown);
        QCOMPARE(s.dialogs.texts(QStringLiteral("error")), QStringList());
        QCOMPARE(s.dialogs.texts(QStringLiteral("warning")), QStringList());

        // The strip of the new category shows it, chosen, and the hairstyle layer holds it.
        QCOMPARE(s.shownCategory(), QStringLiteral("Z fotek"));
        QCOMPARE(s.captions(), QStringList{QStringLiteral("Krátký.jpg")});
        QCOMPARE(s.main().thumbnailStrip()->selectedIndex(), 0);
        const QString bitmapPath = s.folder.file(QStringLiteral("data/Z fotek/Krátký.bmp"));
        const QImage written(bitmapPath);
        QCOMPARE(written.size(), QSize(229, 312));
        const QString difference = compareImages(control<PictureBox>(s.main(), "ImgUces")->picture(), written);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QVERIFY(!HairstyleMaster::loadMaster(bitmapPath).isNull());
        // The other category is still there.
        QVERIFY(control<QComboBox>(s.main(), "ComboBox")->findText(QStringLiteral("Dámské")) >= 0);

        // Seated on the start-up portrait by "Přizpůsobit účes", it stays near where it lies by
        // default, as every shipped hairstyle drawn for the guide lines does.
        QVERIFY(measureHairstyleOpening(written, written.pixel(0, written.height() - 1)).has_value());
        control<QAction>(s.main(), "PrizpusobitUces1")->trigger();
        const LayerRect seated = control<FittingArea>(s.main(), "Panel3")->hairstyleRect();
        const LayerRect byDefault = LayerGeometry::HairstyleDefault;
        QVERIFY2(std::abs(seated.width - byDefault.width) <= byDefault.width * 0.12,
                 qPrintable(QString::number(seated.width)));
        QVERIFY2(std::abs(seated.left - byDefault.left) <= 18, qPrintable(QString::number(seated.left)));
        QVERIFY2(std::abs(seated.top - byDefault.top) <= 18, qPrintable(QString::number(seated.top)));
    }

    // A name that exists is asked about: No keeps the form open, Storno then leaves everything.
    void aNameThatExistsIsAskedAbout()
    {
        Started s;
        const auto before = tree(s.folder.path());
        int saves = 0;
        QVERIFY(s.add(fixture("astronaut.png"), [&](HairstyleFromPhotoDialog &form) {
            save(form, QStringLiteral("dámské"), QStringLiteral("bob"));
            ++saves;
            QVERIFY(form.isVisible());
            form.Storno->click();
        }));
        QCOMPARE(saves, 1);
        QCOMPARE(s.dialogs.texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Účes „bob“ v kategorii „Dámské“ už existuje. Nahradit ho?")});
        QCOMPARE(tree(s.folder.path()), before);

        s.dialogs.answers.push_back(true);
        QVERIFY(s.add(fixture("astronaut.png"), [&](HairstyleFromPhotoDialog &form) {
            save(form, QStringLiteral("Dámské"), QStringLiteral("Bob"));
        }));
        QCOMPARE(QImage(s.folder.file(QStringLiteral("data/Dámské/Bob.bmp"))).size(), QSize(229, 312));
        QCOMPARE(s.captions(), QStringList{QStringLiteral("Bob.jpg")});
    }

    // No face, no form: the refusal is told and nothing is written.
    void aPhotoWithoutAFaceIsRefused()
    {
        Started s;
        QImage grey(400, 500, QImage::Format_RGB888);
        grey.fill(QColor(128, 128, 128));
        const QString photo = s.folder.file(QStringLiteral("šedá.png"));
        QVERIFY(grey.save(photo));
        const auto before = tree(s.folder.path());
        QVERIFY(!s.add(photo, [](HairstyleFromPhotoDialog &form) { form.Ulozit->click(); }));
        QCOMPARE(s.dialogs.texts(QStringLiteral("error")).size(), 1);
        QVERIFY(s.dialogs.texts(QStringLiteral("error")).constFirst().contains(QStringLiteral("obličej")));
        QCOMPARE(tree(s.folder.path()), before);
        QCOMPARE(s.shownCategory(), QStringLiteral("Dámské"));
    }
};

QTEST_MAIN(HairstyleFromPhotoWindowTest)
#include "HairstyleFromPhotoWindowTest.moc"
