#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFileInfo>

QString systemTemporaryFolder()
{
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty() && QFileInfo(temp).isDir())
        return temp;
    return QStringLiteral("/tmp");
}
