// The main window after a fixed sequence of commands, written as a PNG: two builds that
// must show the same thing write the same pixels. Run it in the folder that holds data/.
//   build/bench/sequence_shot shot.png
#include "app/KadeloWindows.h"
#include "app/TFrmMain.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTextStream>
#include <QToolButton>
#include <QWidget>

namespace {

void click(QWidget &window, const char *name)
{
    if (auto *button = window.findChild<QToolButton *>(QLatin1String(name)))
        button->click();
    else if (auto *action = window.findChild<QAction *>(QLatin1String(name)))
        action->trigger();
    else
        qFatal("no control %s", name);
}

void press(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: sequence_shot OUT.png\n";
        return 2;
    }
    ScriptedDialogs dialogs;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &window = *windows.FrmMain;
    window.show();
    QApplication::processEvents();

    for (const char *name : {"ToolButton4", "ToolButton4", "ToolButton7", "ToolButton11", "btnUcesPlus",
                             "RxSpeedButton2", "RxSpeedButton2", "ZrcadlitUces1", "btnKalibrace"})
        click(window, name);
    auto *box = window.findChild<QWidget *>(QStringLiteral("HSVBox"));
    press(box, QEvent::MouseButtonPress, {60, 30}, Qt::LeftButton);
    press(box, QEvent::MouseMove, {90, 20}, Qt::LeftButton);
    press(box, QEvent::MouseButtonRelease, {90, 20}, Qt::NoButton);
    auto *hairstyle = window.findChild<QWidget *>(QStringLiteral("ImgUces"));
    press(hairstyle, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
    press(hairstyle, QEvent::MouseMove, {104, 97}, Qt::LeftButton);
    press(hairstyle, QEvent::MouseButtonRelease, {104, 97}, Qt::NoButton);
    for (const char *name :
         {"Pirozenbarven1", "ToolButton20", "ToolButton12", "Zpet1", "Zpet1", "Znovu1", "ToolButton20"})
        click(window, name);
    QApplication::processEvents();

    for (const auto &shown : dialogs.shown)
        QTextStream(stderr) << "shown: " << shown.text << "\n";
    return window.grab().toImage().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
