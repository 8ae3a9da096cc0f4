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
#include <QStyleFactory>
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
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    QtUserDialogs dialogs;

    QList<QImage> shots;
    const auto shoot = [&](const QString &portrait, int colour) {
        KadeloWindows windows = createWindows(dialogs);
        TFrmMain &main = *windows.FrmMain;
        main.show();
        if (!portrait.isEmpty()) {
            const QImage photo(portrait);
            if (photo.isNull()) {
                err << "cannot read " << portrait << "\n";
                return false;
            }
            auto *layer = main.findChild<PictureBox *>(QStringLiteral("ImgFoto"));
            layer->setPicture(photo.scaled(layer->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            main.findChild<HairColourRow *>(QStringLiteral("HairColours"))->button(colour)->click();
        }
        QApplication::processEvents();
        shots.append(main.grab().toImage());
        return true;
    };
    if (argc == 3 && !shoot(QString(), 0))
        return 1;
    for (int k = 3; k + 1 < argc; k += 2)
        if (!shoot(QString::fromLocal8Bit(argv[k]), atoi(argv[k + 1])))
            return 1;

    QImage sheet(shots.first().width(), int(shots.size()) * shots.first().height(), QImage::Format_RGB32);
    QPainter painter(&sheet);
    for (int k = 0; k < shots.size(); ++k)
        painter.drawImage(0, k * shots.first().height(), shots.at(k));
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[2]))) {
        err << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
