#pragma once

// The main window's controls as tests find them: by object name, with their classes.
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
