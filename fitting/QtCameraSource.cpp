#include "fitting/QtCameraSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// The format with the most pixels: the shot is taken at the camera's full resolution.
QCameraFormat largestFormat(const QCameraDevice &device)
{
    QCameraFormat best;
    qint64 bestPixels = 0;
    for (const QCameraFormat &format : device.videoFormats()) {
        const qint64 pixels = qint64(format.resolution().width()) * format.resolution().height();
        if (pixels > bestPixels) {
            best = format;
            bestPixels = pixels;
        }
    }
    return best;
}

} // namespace

namespace {

// Qt picks its media backend once, at the first multimedia object. FFmpeg's reads cameras
// without the warnings GStreamer's prints; a backend the user chose stays theirs.
QObject *parentAfterChoosingBackend(QObject *parent)
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    return parent;
}

} // namespace

QtCameraSource::QtCameraSource(QObject *parent)
    : CameraSource(parentAfterChoosingBackend(parent)), m_sink(new QVideoSink(this)),
      m_session(std::make_unique<QMediaCaptureSession>())
{
    m_session->setVideoSink(m_sink);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &QtCameraSource::takeFrame);
}

QtCameraSource::~QtCameraSource()
{
    stop();
}

QList<CameraSource::Camera> QtCameraSource::cameras() const
{
    QList<Camera> found;
    const QCameraDevice preferred = QMediaDevices::defaultVideoInput();
    if (!preferred.isNull())
        found.append({preferred.id(), preferred.description()});
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        if (device.id() != preferred.id())
            found.append({device.id(), device.description()});
    return found;
}

void QtCameraSource::start(const QByteArray &id)
{
    stop();
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        if (device.id() != id)
            continue;
        m_camera = std::make_unique<QCamera>(device);
        const QCameraFormat format = largestFormat(device);
        if (!format.isNull())
            m_camera->setCameraFormat(format);
        const QString description = device.description();
        connect(m_camera.get(), &QCamera::errorOccurred, this,
                [this, description](QCamera::Error, const QString &reason) { Q_EMIT failed(description, reason); });
        m_session->setCamera(m_camera.get());
        m_camera->start();
        return;
    }
    Q_EMIT failed(QString::fromUtf8(id), QStringLiteral("Kamera už není připojena."));
}

void QtCameraSource::stop()
{
    if (!m_camera)
        return;
    m_camera->stop();
    m_session->setCamera(nullptr);
    m_camera.reset();
}

void QtCameraSource::takeFrame()
{
    const QVideoFrame frame = m_sink->videoFrame();
    if (!frame.isValid())
        return;
    m_frame = frame.toImage();
    Q_EMIT frameChanged();
}
