// The real dialogs: Qt's own texts in Czech, the file dialogs opening outside the catalogue
// with a picture preview beside them, and the preview decoding small or not at all.
#include "platform/PictureLoader.h"
#include "platform/PicturePreviewPane.h"
#include "platform/QtTranslations.h"
#include "platform/QtUserDialogs.h"
#include "tests/platform/PictureFixtures.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>

namespace {

// Runs `inspect` on the modal dialog that the next exec() opens, then closes it.
void whenModalOpens(const std::function<void(QWidget *)> &inspect)
{
    QTimer::singleShot(0, [inspect] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        inspect(dialog);
        if (auto *box = qobject_cast<QDialog *>(dialog))
            box->reject();
    });
}

// A Windows bitmap header announcing width x height, 24-bit, with no pixels behind it.
QByteArray bitmapHeader(qint32 width, qint32 height)
{
    QByteArray data(54, '\0');
    auto *bytes = reinterpret_cast<uchar *>(data.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes + 10);
    qToLittleEndian<quint32>(40, bytes + 14);
    qToLittleEndian<qint32>(width, bytes + 18);
    qToLittleEndian<qint32>(height, bytes + 22);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(24, bytes + 28);
    return data;
}

} // namespace

class QtDialogsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(installCzechQtTranslations(*QCoreApplication::instance())); }

    void qtTextsAreCzech()
    {
        QMessageBox question(QMessageBox::Question, QStringLiteral("Smazat"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ano"));
        QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("&Ne"));

        QFileDialog save;
        save.setOption(QFileDialog::DontUseNativeDialog);
        save.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(save.windowTitle(), QStringLiteral("Uložit jako"));
        QCOMPARE(save.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->text(),
                 QStringLiteral("&Uložit"));
        QCOMPARE(save.findChild<QLabel *>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Hledat v:"));
        // The question before a file is replaced.
        QCOMPARE(QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("a.jpg")),
                 QStringLiteral("Soubor a.jpg již existuje.\nChcete jej nahradit?"));

        QPrinter printer;
        QPrintDialog print(&printer);
        QCOMPARE(print.windowTitle(), QStringLiteral("Tisk"));
    }

    void fileDialogsOpenOutsideTheCatalogueWithAPreview_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void fileDialogsOpenOutsideTheCatalogueWithAPreview()
    {
        QFETCH(bool, save);
        TempFolder folder;
        const QString catalogue = folder.makeFolder(QStringLiteral("data/Dámské/Náhled"));
        const QString pictures = folder.makeFolder(QStringLiteral("home/Pictures"));
        const QString photo = folder.writeFile(QStringLiteral("home/Pictures/portrét.jpg"),
                                               PictureFixtures::encode(PictureFixtures::halves(640, 480), "JPEG"));
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", folder.file(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", folder.file(QStringLiteral("home/.config")).toLocal8Bit());
        QtUserDialogs dialogs;
        dialogs.setApplicationFolder(folder.path());
        qputenv("HOME", home);
        config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
        QDir::setCurrent(catalogue); // where listing the catalogue leaves it

        FileDialogRequest request;
        request.filters = {QStringLiteral("JPG (*.jpg)")};
        QString shownFolder;
        PicturePreviewPane *preview = nullptr;
        whenModalOpens([&](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            QVERIFY(dialog != nullptr);
            shownFolder = dialog->directory().absolutePath();
            preview = dialog->findChild<PicturePreviewPane *>();
            QVERIFY(preview != nullptr);
            QVERIFY(preview->isVisible());
            // The file under the cursor is previewed.
            Q_EMIT dialog->currentChanged(photo);
            QVERIFY(!preview->picture().isNull());
            QVERIFY(preview->picture().width() <= PicturePreviewPane::PictureSide);
        });
        const FileDialogResult result = save ? dialogs.saveFile(request) : dialogs.openFile(request);
        QVERIFY(!result.accepted);
        QCOMPARE(shownFolder, pictures);
    }

    void previewDecodesSmallOrNotAtAll_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("shown"); // 0 x 0: nothing shown

        QTest::newRow("large JPEG, decoded scaled")
            << QStringLiteral("velká.jpg") << PictureFixtures::encode(PictureFixtures::halves(3200, 2400), "JPEG")
            << QSize(160, 120);
        QTest::newRow("PNG fitted into the box")
            << QStringLiteral("a.png") << PictureFixtures::encode(PictureFixtures::halves(100, 400), "PNG")
            << QSize(40, 160);
        QTest::newRow("small picture kept")
            << QStringLiteral("malá.bmp") << PictureFixtures::encode(PictureFixtures::halves(20, 10), "BMP3")
            << QSize(20, 10);
        QTest::newRow("bitmap cut after its header")
            << QStringLiteral("obří.bmp") << bitmapHeader(5000, 4000) << QSize(0, 0);
        QTest::newRow("PNG above the preview's file size, never read")
            << QStringLiteral("obří.png") << QByteArray(int(PictureLoader::PreviewMaxFileBytes) + 1, 'x')
            << QSize(0, 0);
        QTest::newRow("damaged JPEG") << QStringLiteral("vadná.jpg") << QByteArray("\xff\xd8\xff\xe0 nothing", 12)
                                      << QSize(0, 0);
        QTest::newRow("not a picture") << QStringLiteral("text.txt") << QByteArray("hello") << QSize(0, 0);
    }

    void previewDecodesSmallOrNotAtAll()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QSize, shown);
        TempFolder folder;
        PicturePreviewPane pane;
        pane.showFile(folder.writeFile(name, content));
        QCOMPARE(pane.picture().size(), shown);
    }
};

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
