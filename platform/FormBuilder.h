#pragma once

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QKeySequence>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <functional>
#include <vector>

class PictureBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

// Controls placed the way the forms are laid out: each named (its objectName) and at a
// fixed geometry in its parent.

// A panel with a one-pixel frame: a bevel (raised by default), a box, or none with
// QFrame::NoFrame.
QFrame *makePanel(QWidget *parent, const QString &name, const QRect &geometry, QFrame::Shadow shadow = QFrame::Raised,
                  QFrame::Shape shape = QFrame::Panel);

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);

QRadioButton *makeRadioButton(QWidget *parent, const QString &name, const QString &text, const QRect &geometry);

// A picture control showing `picture`, when one is given.
PictureBox *makePicture(QWidget *parent, const QString &name, const QRect &geometry, const QImage &picture = QImage());

// The blank picture the forms start with.
QImage whiteBitmap(int width, int height);

// --- Commands -------------------------------------------------------------------------
// Every control, menu item and shortcut of a form runs its command through the form's
// runner, which announces the handler's name and runs the body inside the handler guard.

struct FormCommand
{
    QString handlerName; // "ToolButton20Click"
    std::function<void()> body;
};

using CommandRunner = std::function<void(const FormCommand &)>;

// A handler of a form class: its name and its member function.
template <class Form> struct FormHandler
{
    const char *name = nullptr;
    void (Form::*member)() = nullptr;
};

// The handler `name` of the form class `Form`, written once.
#define FORM_HANDLER(Form, name)                                                                                       \
    FormHandler<Form>                                                                                                  \
    {                                                                                                                  \
#name, &Form::name                                                                                             \
    }

template <class Form> FormCommand formCommand(Form *form, const FormHandler<Form> &handler)
{
    return {QLatin1String(handler.name), [form, member = handler.member] { (form->*member)(); }};
}

// Runs `command` through `run` whenever `sender` emits `signal` (its arguments are dropped),
// as long as `receiver` lives.
template <class Sender, class Signal>
void wireCommand(Sender *sender, Signal signal, QObject *receiver, const CommandRunner &run, FormCommand command)
{
    QObject::connect(sender, signal, receiver, [run, command = std::move(command)] { run(command); });
}

// --- Tool bars --------------------------------------------------------------------------
// A tool bar places its buttons itself, one after the other from `firstButton`, each of
// `buttonSize`; a separator takes a few pixels.

struct ToolBarLayout
{
    const char *name;
    Qt::Orientation orientation;
    QRect geometry;
    int iconSize;
    QSize buttonSize;
};

QToolBar *makeToolBar(QWidget *parent, const ToolBarLayout &layout);

// Leaves the room up to `position` free (for a control of the form's own on the bar).
void skipToolBarTo(QToolBar *bar, int position);

// One place on a tool bar: a button with its hint and icon (a name below :/icons/, without
// ".png") running its handler, or, without a handler, a separator named `name`.
template <class Form> struct ToolButtonRow
{
    const char *name;
    FormHandler<Form> handler;
    const char *hint = nullptr; // UTF-8
    const char *icon = nullptr;
    bool checkable = false;
    int separatorLength = 0; // a separator's pixels along the bar; 0 for the usual
};

template <class Form> ToolButtonRow<Form> toolSeparator(const char *name, int length = 0)
{
    return {name, {}, nullptr, nullptr, false, length};
}

QToolButton *addToolButton(QToolBar *bar, const char *name, const QString &hint, const QString &icon, bool checkable);
void addToolSeparator(QToolBar *bar, const char *name, int length = 0);

// Fills `bar` with `rows` in order and wires each button to its handler.
template <class Form>
void buildToolBar(QToolBar *bar, const std::vector<ToolButtonRow<Form>> &rows, Form *form, const CommandRunner &run)
{
    for (const ToolButtonRow<Form> &row : rows) {
        if (!row.handler.member) {
            addToolSeparator(bar, row.name, row.separatorLength);
            continue;
        }
        QToolButton *button =
            addToolButton(bar, row.name, QString::fromUtf8(row.hint), QLatin1String(row.icon), row.checkable);
        wireCommand(button, &QToolButton::clicked, form, run, formCommand(form, row.handler));
    }
}

// --- Menu bar ---------------------------------------------------------------------------

// One item of a menu: its text, shortcut (and a second one, if any) and handler, or, without
// a handler, a separator named `name`. A checkable item shows a tick that each trigger
// turns over.
template <class Form> struct MenuItemRow
{
    const char *name;
    FormHandler<Form> handler;
    const char *text = nullptr; // UTF-8
    QKeySequence shortcut = {};
    bool checkable = false;
    QKeySequence secondShortcut = {};
};

template <class Form> MenuItemRow<Form> menuSeparator(const char *name)
{
    return {name, {}};
}

// One menu of the menu bar, with its items; a menu without items is left out.
template <class Form> struct MenuRow
{
    const char *name;
    const char *title; // UTF-8
    std::vector<MenuItemRow<Form>> items;
};

QMenu *addMenu(QMenuBar *bar, const char *name, const QString &title);
QAction *addMenuItem(QMenu *menu, const char *name, const QString &text, const QKeySequence &shortcut, bool checkable,
                     const QKeySequence &secondShortcut = {});
void addMenuSeparator(QMenu *menu, const char *name);

// Fills `bar` with the menus in order and wires each item, and its shortcut, to its handler.
template <class Form>
void buildMenuBar(QMenuBar *bar, const std::vector<MenuRow<Form>> &menus, Form *form, const CommandRunner &run)
{
    for (const MenuRow<Form> &row : menus) {
        if (row.items.empty())
            continue;
        QMenu *menu = addMenu(bar, row.name, QString::fromUtf8(row.title));
        for (const MenuItemRow<Form> &item : row.items) {
            if (!item.handler.member) {
                addMenuSeparator(menu, item.name);
                continue;
            }
            QAction *action = addMenuItem(menu, item.name, QString::fromUtf8(item.text), item.shortcut, item.checkable,
                                          item.secondShortcut);
            wireCommand(action, &QAction::triggered, form, run, formCommand(form, item.handler));
        }
    }
}
