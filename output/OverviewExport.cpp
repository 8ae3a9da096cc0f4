#include "output/OverviewExport.h"

#include "output/JpegFromPicture.h"
#include "platform/PlatformError.h"
#include "platform/SafeFile.h"
#include "platform/UserDialogs.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>

namespace {

constexpr int OverviewJpegQuality = 90;

QByteArray encodePng(const QImage &sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(sheet))
        throw PlatformError(writer.errorString());
    return bytes;
}

// Asks for a PNG or JPEG file (the first filter and name offered as given) and writes the
// picture there by the name's extension, else by the chosen filter.
bool exportPicture(UserDialogs &dialogs, const QImage &picture, bool jpegFirst, const QString &name)
{
    const QString png = QStringLiteral("PNG (*.png)");
    const QString jpg = QStringLiteral("JPG (*.jpg)");
    FileDialogRequest request;
    request.filters = jpegFirst ? QStringList{jpg, png} : QStringList{png, jpg};
    request.defaultSuffix = jpegFirst ? QStringLiteral("jpg") : QStringLiteral("png");
    request.fileName = name + QLatin1Char('.') + request.defaultSuffix;
    request.confirmOverwrite = true;
    const FileDialogResult result = dialogs.saveFile(request);
    if (!result.accepted || result.fileName.isEmpty())
        return false;

    QString fileName = result.fileName;
    QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")) {
        const bool jpegChosen = (result.selectedFilter == 0) == jpegFirst;
        suffix = jpegChosen ? QStringLiteral("jpg") : QStringLiteral("png");
        fileName += QLatin1Char('.') + suffix;
    }
    const bool jpeg = suffix != QLatin1String("png");
    writeFileSafely(fileName, jpeg ? encodeJpeg(picture, OverviewJpegQuality) : encodePng(picture));
    return true;
}

} // namespace

bool exportOverview(UserDialogs &dialogs, const QImage &sheet)
{
    return exportPicture(dialogs, sheet, false, QStringLiteral("prehled"));
}

bool exportLargePicture(UserDialogs &dialogs, const QImage &picture)
{
    return exportPicture(dialogs, picture, true, QStringLiteral("vzhled"));
}
