#include "platform/FormBuilder.h"

#include "platform/PictureBox.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {

template <class Control> Control *placed(Control *control, const QString &name, const QRect &geometry)
{
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A tool bar keeps the position of its next button and the size of its buttons as
// properties, so the bar alone says where the next control goes.
constexpr const char *NextButton = "nextButton";
constexpr const char *ButtonSize = "buttonSize";
constexpr int FirstButton = 2;
constexpr int SeparatorWidth = 5;

} // namespace

QFrame *makePanel(QWidget *parent, const QString &name, const QRect &geometry, QFrame::Shadow shadow,
                  QFrame::Shape shape)
{
    auto *panel = placed(new QFrame(parent), name, geometry);
    if (shape != QFrame::NoFrame) {
        panel->setFrameStyle(shape | shadow);
        panel->setLineWidth(1);
    }
    return panel;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    return placed(new QLabel(text, parent), name, geometry);
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    return placed(new QPushButton(text, parent), name, geometry);
}

QRadioButton *makeRadioButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    return placed(new QRadioButton(text, parent), name, geometry);
}

PictureBox *makePicture(QWidget *parent, const QString &name, const QRect &geometry, const QImage &picture)
{
    auto *box = placed(new PictureBox(parent), name, geometry);
    if (!picture.isNull())
        box->setPicture(picture);
    return box;
}

QImage whiteBitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

QToolBar *makeToolBar(QWidget *parent, const ToolBarLayout &layout)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(layout.name));
    bar->setOrientation(layout.orientation);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(layout.iconSize, layout.iconSize));
    bar->setGeometry(layout.geometry);
    bar->setStyleSheet(
        QStringLiteral("QToolBar { border: none; background: transparent; spacing: 0px; padding: 0px; }"));
    bar->setProperty(NextButton, FirstButton);
    bar->setProperty(ButtonSize, layout.buttonSize);
    return bar;
}

void skipToolBarTo(QToolBar *bar, int position)
{
    bar->setProperty(NextButton, position);
}

QToolButton *addToolButton(QToolBar *bar, const char *name, const QString &hint, const QString &icon, bool checkable)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setIcon(QIcon(QStringLiteral(":/icons/") + icon + QStringLiteral(".png")));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    const bool vertical = bar->orientation() == Qt::Vertical;
    const QSize size = bar->property(ButtonSize).toSize();
    const int at = bar->property(NextButton).toInt();
    button->setGeometry(vertical ? QRect(QPoint(0, at), size) : QRect(QPoint(at, FirstButton), size));
    bar->setProperty(NextButton, at + (vertical ? size.height() : size.width()));
    return button;
}

// A separator between two groups of buttons: a sunken line across the bar.
void addToolSeparator(QToolBar *bar, const char *name, int length)
{
    if (length <= 0)
        length = SeparatorWidth;
    const int at = bar->property(NextButton).toInt();
    auto *line = new QFrame(bar);
    line->setObjectName(QLatin1String(name));
    if (bar->orientation() == Qt::Vertical) {
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        line->setGeometry(2, at, bar->width() - 4, length);
    } else {
        line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        line->setGeometry(at, 2, length, bar->height() - 4);
    }
    bar->setProperty(NextButton, at + length);
}

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &title)
{
    QMenu *menu = bar->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QAction *addMenuItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &shortcut, bool checkable,
                     const QKeySequence &secondShortcut)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    if (!secondShortcut.isEmpty())
        action->setShortcuts({shortcut, secondShortcut}); // the menu shows the first
    else if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setCheckable(checkable);
    return action;
}

void addMenuSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}
