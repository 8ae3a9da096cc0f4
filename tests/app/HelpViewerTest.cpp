// Help and about: the help viewer on the application folder's Help.hlp, the about box
// with its texts, Enter and the web link.
#include "app/HelpViewer.h"
#include "app/TAboutBox.h"
#include "app/TFrmMain.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

// Receives the addresses that the program asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Every address handed to open, in the order asked.
    QList<QUrl> opened;

public Q_SLOTS:
    // Invoked by name, because the slot is registered as "open" with QDesktopServices; renaming it
    // stops the recording.
    void open(const QUrl &url) { opened.append(url); }
};

class HelpTest : public QObject
{
    Q_OBJECT

private:
    // Starts the program on a folder holding an empty catalogue and, when one is given, a
    // Help.hlp.
    struct Started : StartedProgram
    {
        explicit Started(const QByteArray &help = QByteArray())
            : StartedProgram([&help](const TempFolder &folder) {
                  emptyCatalogue(folder);
                  // A default QByteArray is null, so a Started built without an argument writes no
                  // help file; a string literal converts to a non-null array, which is written.
                  if (!help.isNull())
                      folder.writeFile(QStringLiteral("Help.hlp"), help);
              })
        {
            // Drops whatever the dialog script recorded during start-up, so checks on
            // dialogs.shown see only this test's dialogs.
            dialogs.clear();
        }
        TAboutBox &about() { return *windows.AboutBox; }
        // Null while the main window has no HelpViewer child.
        HelpViewer *viewer() { return main().findChild<HelpViewer *>(); }
    };

private Q_SLOTS:
    void f1OpensTheViewerOnHelpOfTheApplicationFolder();
    void missingHelpIsReportedByTheViewerItself();
    void aboutBoxShowsItsTextsAndEnterClosesIt();
    void linkOpensTheWebAddressAndTheBoxStaysOpen();
    void shippedHelpIsCzechHtmlCoveringEveryCommand_data();
    void shippedHelpIsCzechHtmlCoveringEveryCommand();
};

void HelpTest::f1OpensTheViewerOnHelpOfTheApplicationFolder()
{
    Started started("<html><body><h1>Pomoc pro zkoušku</h1></body></html>");
    const QString applicationFolder = started.folder.path();
    // Shows and activates the main window so that the F1 press below reaches it.
    started.main().show();
    QApplication::setActiveWindow(&started.main());
    QVERIFY(QTest::qWaitForWindowActive(&started.main()));
    // The working folder moves while the program runs; help stays with the application folder.
    QDir::setCurrent(QDir::tempPath());

    QTest::keyClick(&started.main(), Qt::Key_F1);

    HelpViewer *viewer = started.viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    // The path comes from the folder the program was started in, not from the working folder
    // changed above.
    QCOMPARE(viewer->helpFile(), applicationFolder + QStringLiteral("/Help.hlp"));
    QVERIFY(viewer->browser()->toPlainText().contains(QStringLiteral("Pomoc pro zkoušku")));
    // Showing the help raises no message box.
    QVERIFY(started.dialogs.shown.isEmpty());

    // Asking again reuses the one viewer.
    control<QAction>(started.main(), "Npovda2")->trigger();
    QCOMPARE(started.main().findChildren<HelpViewer *>().size(), 1);
}

void HelpTest::missingHelpIsReportedByTheViewerItself()
{
    // No help file is written for this case.
    Started started;
    control<QAction>(started.main(), "Npovda2")->trigger();

    HelpViewer *viewer = started.viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    // The viewer's own text names the missing file and says, in Czech, that it cannot be opened
    // and does not exist; no separate dialog appears.
    const QString text = viewer->browser()->toPlainText();
    QVERIFY2(text.contains(started.folder.path() + QStringLiteral("/Help.hlp")) &&
                 text.contains(QStringLiteral("nelze otevřít")) && text.contains(QStringLiteral("neexistuje")),
             qPrintable(text));
    QVERIFY(started.dialogs.shown.isEmpty());
}

void HelpTest::aboutBoxShowsItsTextsAndEnterClosesIt()
{
    Started started;
    bool checked = false;
    // The zero timer fires only after runCommand hands control to an event loop; the checks below
    // expect the box to be open and modal by then.
    QTimer::singleShot(0, &started.main(), [&] {
        TAboutBox &about = started.about();
        QVERIFY(about.isVisible());
        QVERIFY(about.isModal());
        QCOMPARE(about.windowTitle(), QStringLiteral("O programu"));
        QCOMPARE(about.size(), QSize(296, 234));
        QCOMPARE(about.ProductName->text(), QStringLiteral("Kadelo - Česelka"));
        QCOMPARE(about.Version->text(), QStringLiteral("verze 1.0"));
        QCOMPARE(about.Copyright->text().split(QLatin1Char('\n')).size(), 7);
        QCOMPARE(about.Comments->text().split(QLatin1Char('\n')).size(), 2);
        QCOMPARE(about.Label1->text(), QStringLiteral("www.kadelo.cz"));
        QVERIFY(about.OKButton->isDefault());
        // Reached only if every check above passed, because a failing QVERIFY returns from the
        // lambda alone; the check after runCommand turns a false flag into a test failure.
        checked = true;
        // Return acts on the default OK button, which closes the box as accepted.
        QTest::keyClick(&about, Qt::Key_Return);
    });
    started.main().runCommand([&] { started.main().Oprogramu1Click(); });

    QVERIFY(checked);
    QVERIFY(!started.about().isVisible());
    QCOMPARE(started.about().result(), int(QDialog::Accepted));
}

void HelpTest::linkOpensTheWebAddressAndTheBoxStaysOpen()
{
    Started started;
    UrlRecorder recorder;
    // Routes https addresses to the recorder's open slot, so no browser starts and the address is
    // kept.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    bool stayedOpen = false;
    QTimer::singleShot(0, &started.main(), [&] {
        // Clicks the link label, then records whether the box is still visible afterwards.
        QTest::mouseClick(started.about().Label1, Qt::LeftButton);
        stayedOpen = started.about().isVisible();
        started.about().OKButton->click();
    });
    started.main().runCommand([&] { started.main().Oprogramu1Click(); });
    // Removes the handler before the recorder goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QVERIFY(stayedOpen);
    // Exactly one address was opened, and it is this one.
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.kadelo.cz/"))});
}

void HelpTest::shippedHelpIsCzechHtmlCoveringEveryCommand_data()
{
    // One row per text, each row named by the text it looks for.
    QTest::addColumn<QString>("command");
    for (const char *command : {"Výchozí fotka",
                                "Otevřít fotku",
                                "Zvětšit účes",
                                "Výchozí účes",
                                "Zmenšit účes",
                                "Zvětšit foto",
                                "Výchozí velikost fotky",
                                "Zmenšit foto",
                                "Zobrazit pomocné čáry",
                                "Posouvat fotku myší",
                                "Foto doleva",
                                "Foto doprava",
                                "Výchozí pozice fotky",
                                "Foto nahoru",
                                "Foto dolů",
                                "Vložit fotografii",
                                "Exportovat foto",
                                "Smazat foto",
                                "Tisknout foto",
                                "Tisknout všechny fotky",
                                "Poslat mailem",
                                "Předchozí",
                                "Další",
                                "Styly vlasů:",
                                "Barva vlasů",
                                "Otevřít foto",
                                "Přizpůsobit fotku automaticky",
                                "Na fotografii nebyla nalezena tvář.",
                                "Uložit do seznamu",
                                "Tisknout aktuální foto",
                                "Konec",
                                "O programu",
                                "Automatická pozice",
                                "Ruční pozice",
                                "Storno",
                                "Obnovit album z minula",
                                "Přidat účes z fotky...",
                                "Přirozené barvení",
                                "kaštanová",
                                "Ctrl+Q",
                                "F10"})
        QTest::newRow(command) << QString::fromUtf8(command);
}

void HelpTest::shippedHelpIsCzechHtmlCoveringEveryCommand()
{
    QFETCH(QString, command);
    // Reads the shipped help from the folder named in the KADELO_SOURCE_DIR environment variable,
    // not from the test's temporary folder.
    QFile file(qEnvironmentVariable("KADELO_SOURCE_DIR") + QStringLiteral("/Help.hlp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    // The parsed HTML document's title must be this Czech title.
    QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Kadelo - Česelka: nápověda"));
    // The failure message names the missing command text.
    QVERIFY2(document.toPlainText().contains(command), qPrintable(command));
}

QTEST_MAIN(HelpTest)
#include "HelpViewerTest.moc"
