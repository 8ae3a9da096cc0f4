#pragma once

#include <QEvent>
#include <QPointF>
#include <QWindow>

// Qt's entry for input coming from the window system, declared here as Qt's platform
// plugins see it (its header is not installed with the public ones). Unlike QTest's mouse
// functions, which deliver at once, input handed in this way waits in the window system's
// queue for the event loop, as a person's clicks do: a loop told to leave user input alone
// keeps it there for later.
class QWindowSystemInterface
{
public:
    struct AsynchronousDelivery
    {};
    template <typename Delivery>
    static bool handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global, Qt::MouseButtons state,
                                 Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
                                 Qt::MouseEventSource source);
};

// Queues a left click at local, a point of window.
inline void queueClick(QWindow *window, const QPointF &local)
{
    const QPointF global = window->mapToGlobal(local);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
        Qt::MouseEventNotSynthesized);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, Qt::NoModifier,
        Qt::MouseEventNotSynthesized);
}
