#pragma once

#include <QString>

// The application's title: the caption of its standard error box and its own message boxes.
inline QString applicationTitle()
{
    return QStringLiteral("Kadelo - Česelka");
}

// Its version, as the window title and the about box show it.
inline QString applicationVersion()
{
    return QStringLiteral("1.0");
}
