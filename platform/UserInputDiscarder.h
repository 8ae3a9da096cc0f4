#pragma once

#include <QObject>

// While it lives, the application swallows user input (mouse, keys, wheel, touch, tablet,
// shortcuts, context menus): nothing reaches a window, and nothing is kept to be delivered
// once it has gone. For a wait that runs the event loop while the user must not act.
class UserInputDiscarder : public QObject
{
public:
    UserInputDiscarder();
    ~UserInputDiscarder() override;

    UserInputDiscarder(const UserInputDiscarder &) = delete;
    UserInputDiscarder &operator=(const UserInputDiscarder &) = delete;

    static bool isUserInput(const QEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
