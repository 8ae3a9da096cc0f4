// Our own photo command: the client's portrait taken with a camera.
#include "app/TFrmMain.h"

#include "fitting/CameraWindow.h"
#include "fitting/QtCameraSource.h"
#include "output/JpegFromPicture.h"
#include "platform/SafeFile.h"
#include "platform/UserDialogs.h"

namespace {

constexpr int CameraShotJpegQuality = 90;

// "Uložit snímek...": the frame as a JPEG, written safely.
void saveCameraShot(UserDialogs &dialogs, const QImage &frame)
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("JPG (*.jpg)")};
    request.fileName = QStringLiteral("snimek.jpg");
    request.defaultSuffix = QStringLiteral("jpg");
    request.confirmOverwrite = true;
    const FileDialogResult chosen = dialogs.saveFile(request);
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    QString fileName = chosen.fileName;
    if (!fileName.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) &&
        !fileName.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".jpg");
    writeFileSafely(fileName, encodeJpeg(frame, CameraShotJpegQuality));
}

} // namespace

void TFrmMain::Vyfotitkamerou1Click()
{
    if (m_camera == nullptr)
        m_camera = new QtCameraSource(this);
    const QImage shot = CameraWindow::takePhoto(
        *m_camera, dialogs(), [this](const QImage &frame) { saveCameraShot(dialogs(), frame); }, this);
    if (!shot.isNull())
        takeNewPhoto(shot.convertToFormat(QImage::Format_RGB32));
}
