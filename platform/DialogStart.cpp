#include "platform/DialogStart.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

DialogStart dialogStartFor(const QString &fileName)
{
    if (!fileName.contains(QLatin1Char('/')))
        return {QString(), fileName};
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    return {QFileInfo(folder).isDir() ? folder : picturesFolder(), file.fileName()};
}
