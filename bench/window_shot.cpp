// window_shot APP_FOLDER OUT.png [PORTRAIT COLOUR_INDEX]...
//
// The main window as a user sees it, drawn off screen: with no further arguments the window
// at start; else one shot per portrait, laid over the photo layer, with the named hair
// colour of that index picked from the row beside the colour box, side by side.
#include "app/KadeloWindows.h"
#include "app/TFrmMain.h"
#include "colour/HairColourRow.h"
#include "platform/PictureBox.h"
#include "platform/QtUserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QTextStream err(stderr);
    if (argc < 3 || argc % 2 == 0) {
        err << "usage: window_shot APP_FOLDER OUT.png [PORTRAIT COLOUR_INDEX]...\n";
        return 2;
    }
    // Named from where the tool was started: the program moves its working folder about.
    const QDir start = QDir::current();
    const QString output = start.absoluteFilePath(QString::fromLocal8Bit(argv[2]));
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    QtUserDialogs dialogs;

    // One window per process: the program's windows are made once in a run.
    QList<QImage> shots;
    if (argc <= 5) {
        KadeloWindows windows = createWindows(dialogs);
        TFrmMain &main = *windows.FrmMain;
        main.show();
        if (argc == 5) {
            const QImage photo(start.absoluteFilePath(QString::fromLocal8Bit(argv[3])));
            if (photo.isNull()) {
                err << "cannot read " << argv[3] << "\n";
                return 1;
            }
            auto *layer = main.findChild<PictureBox *>(QStringLiteral("ImgFoto"));
            layer->setPicture(photo.scaled(layer->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            main.findChild<HairColourRow *>(QStringLiteral("HairColours"))->button(atoi(argv[4]))->click();
        }
        QApplication::processEvents();
        shots.append(main.grab().toImage());
    } else {
        QTemporaryDir scratch;
        for (int k = 3; k + 1 < argc; k += 2) {
            const QString shot = scratch.filePath(QStringLiteral("%1.png").arg(k));
            const int status =
                QProcess::execute(QCoreApplication::applicationFilePath(),
                                  {start.absolutePath(), shot, start.absoluteFilePath(QString::fromLocal8Bit(argv[k])),
                                   QString::fromLocal8Bit(argv[k + 1])});
            if (status != 0)
                return 1;
            shots.append(QImage(shot));
        }
    }

    QImage sheet(shots.first().width(), int(shots.size()) * shots.first().height(), QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int k = 0; k < shots.size(); ++k)
        painter.drawImage(0, k * shots.first().height(), shots.at(k));
    painter.end();
    if (!sheet.save(output)) {
        err << "cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
