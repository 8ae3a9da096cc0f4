/*
 * Starts the Qt application with its name, version, style, icon and Czech translations, then
 * builds the windows around one dialog service. That service is tied to the main window once it
 * exists. The main window is centred and shown, and the event loop runs until the program ends.
 */
#include "app/KadeloWindows.h"
#include "app/TFrmMain.h"
#include "platform/ApplicationTitle.h"
#include "platform/QtTranslations.h"
#include "platform/QtUserDialogs.h"
#include "platform/TerminationSignals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kadelo"));
    QApplication::setApplicationVersion(applicationVersion());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kadelo.png")));
    installCzechQtTranslations(application);
    // A logout or a kill ends the program the ordinary way, so what it keeps for the run goes.
    const TerminationSignals termination;

    QtUserDialogs dialogs;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;
    // The dialogs are made before the windows that use them, so their owner and folder can only be
    // set here.
    dialogs.setOwner(&main);
    dialogs.setApplicationFolder(main.applicationFolder());

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Moving by the screen's centre minus the window's own centre puts the window's middle at the
    // middle of the usable screen area.
    main.move(screen.center() - main.rect().center());
    main.show();
    return QApplication::exec();
}
