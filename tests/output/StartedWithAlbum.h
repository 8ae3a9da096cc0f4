#pragma once

#include "app/TFrmMain.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"
#include "tests/support/MainWindowControls.h"
#include "tests/support/StartedProgram.h"

#include <QColor>
#include <QImage>

// A picture of one colour, a snapshot's size unless told otherwise.
inline QImage solid(const QColor &colour, int width = 229, int height = 312)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

// The colour of album snapshot k: each one told apart from the others.
inline QColor albumColour(int k)
{
    return QColor::fromHsv(k * 40, 255, 200);
}

// The program started with albumCount snapshots of the album colours in its album, snapshot
// `shown` in the viewer, and no dialogs recorded yet. The snapshots are stored by the store
// command from a photo of their colour that covers the whole snapshot, with no hairstyle.
struct StartedWithAlbum : StartedProgram
{
    explicit StartedWithAlbum(int albumCount, int shown = 0)
    {
        TFrmMain &window = main();
        showHairstylePicture(window, QImage());
        placePhoto(window, {17, 9, 229, 312});
        for (int k = 0; k < albumCount; ++k) {
            showPhoto(window, solid(albumColour(k)));
            window.runCommand([&] { window.ToolButton20Click(); });
        }
        placePhoto(window, LayerGeometry::PhotoStart);
        if (albumCount > 0)
            show(shown);
        dialogs.clear();
    }
    // Steps the viewer to snapshot `index` with the browsing buttons' commands.
    void show(int index)
    {
        TFrmMain &window = main();
        while (window.album().cursor() > index)
            window.runCommand([&] { window.Button1Click(); });
        while (window.album().cursor() < index)
            window.runCommand([&] { window.Button2Click(); });
    }
};
