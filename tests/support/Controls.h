#pragma once

#include <QObject>
#include <QString>
#include <stdexcept>

// A window's control found by its object name (its name in the form). A test that names a
// control the window does not have stops there, with the name.
template <class Control> Control *control(const QObject &window, const QString &name)
{
    auto *found = window.findChild<Control *>(name);
    if (!found)
        throw std::logic_error("no control named " + name.toStdString());
    return found;
}

template <class Control> Control *control(const QObject &window, const char *name)
{
    return control<Control>(window, QString::fromLatin1(name));
}
