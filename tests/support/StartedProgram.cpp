#include "tests/support/StartedProgram.h"

#include "app/TFrmMain.h"

void StartedProgram::emptyCatalogue(const TempFolder &folder)
{
    folder.makeFolder(QStringLiteral("data"));
}

StartedProgram::StartedProgram(const Prepare &prepare, ScriptedDialogs *other, const QString &stateHome)
    : dialogs(other != nullptr ? *other : m_ownDialogs)
{
    if (prepare)
        prepare(folder);
    qputenv("XDG_STATE_HOME",
            (stateHome.isEmpty() ? folder.makeFolder(QStringLiteral(".state")) : stateHome).toLocal8Bit());
    windows = createWindows(dialogs);
}

TFrmMain &StartedProgram::main() const
{
    return *windows.FrmMain;
}
