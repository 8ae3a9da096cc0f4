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

} // namespace

bool exportOverview(UserDialogs &dialogs, const QImage &sheet)
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("PNG (*.png)"), QStringLiteral("JPG (*.jpg)")};
    request.fileName = QStringLiteral("prehled.png");
    request.defaultSuffix = QStringLiteral("png");
    request.confirmOverwrite = true;
    const FileDialogResult result = dialogs.saveFile(request);
    if (!result.accepted || result.fileName.isEmpty())
        return false;

    QString fileName = result.fileName;
    QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")) {
        suffix = result.selectedFilter == 1 ? QStringLiteral("jpg") : QStringLiteral("png");
        fileName += QLatin1Char('.') + suffix;
    }
    const bool jpeg = suffix != QLatin1String("png");
    writeFileSafely(fileName, jpeg ? encodeJpeg(sheet, OverviewJpegQuality) : encodePng(sheet));
    return true;
}
