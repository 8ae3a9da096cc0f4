#pragma once

#include "fitting/CameraSource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The system's cameras through Qt Multimedia: the running camera's frames arrive in a video
// sink, which keeps the latest one. The sink is reachable so that frames can be fed to it
// without a camera.
class QtCameraSource : public CameraSource
{
    Q_OBJECT

public:
    explicit QtCameraSource(QObject *parent = nullptr);
    ~QtCameraSource() override;

    QList<Camera> cameras() const override;
    void start(const QByteArray &id) override;
    void stop() override;
    QImage currentFrame() const override { return m_frame; }

    QVideoSink *videoSink() const { return m_sink; }

private:
    void takeFrame();

    QVideoSink *m_sink = nullptr;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    QImage m_frame;
};
