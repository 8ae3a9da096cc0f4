#pragma once

// The main window's controls as tests find them: by object name, with their classes.
#include "app/TFrmMain.h"
#include "colour/HSVBox.h"
#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"
#include "tests/support/Controls.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

// The nine hidden print slot holders ImageX1 .. ImageX9, in order.
inline QList<PictureBox *> printHolders(const QObject &window)
{
    QList<PictureBox *> holders;
    for (int k = 1; k <= 9; ++k)
        holders.append(control<PictureBox>(window, QStringLiteral("ImageX%1").arg(k)));
    return holders;
}

// Tests put a part of the look in place through its owner, as a command would; the
// controls then show it.
inline void showPhoto(TFrmMain &window, const QImage &photo)
{
    window.lookOwner().edit([&](Look &look) {
        look.photo.opened = photo;
        look.photo.shown = photo;
    });
}

inline void showHairstylePicture(TFrmMain &window, const QImage &picture)
{
    window.lookOwner().edit([&](Look &look) { look.hairstyle.shown = picture; });
}

inline void placePhoto(TFrmMain &window, const LayerRect &rect)
{
    window.lookOwner().edit([&](Look &look) { look.placement.photo = rect; });
}

inline void placeHairstyle(TFrmMain &window, const LayerRect &rect)
{
    window.lookOwner().edit([&](Look &look) { look.placement.hairstyle = rect; });
}
