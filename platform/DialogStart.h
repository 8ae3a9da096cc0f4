#pragma once

#include <QString>

// Where a file dialog opens for a preselected file name that may carry its folder: the
// folder and the bare name apart, as the dialog takes them (a whole path in its name field
// is read relative to wherever the dialog happens to be). A folder that has gone gives way
// to the user's pictures folder, keeping the name.
struct DialogStart
{
    QString folder; // empty: the dialog's own choice (the working folder)
    QString name;
};

DialogStart dialogStartFor(const QString &fileName);

// The user's pictures folder, or the home folder when there is none.
QString picturesFolder();
