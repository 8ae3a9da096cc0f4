#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

// A camera as the capture window uses it: the system's cameras, one of them running, its
// latest frame at the camera's full resolution. The real one sits on Qt Multimedia; tests
// use stand-ins.
class CameraSource : public QObject
{
    Q_OBJECT

public:
    struct Camera
    {
        QByteArray id;
        QString description;
    };

    using QObject::QObject;

    // The cameras attached now, the system's default first.
    virtual QList<Camera> cameras() const = 0;
    // Starts the camera `id` (stopping any other); its frames follow through frameChanged().
    virtual void start(const QByteArray &id) = 0;
    virtual void stop() = 0;
    // The latest frame, null before the first.
    virtual QImage currentFrame() const = 0;

Q_SIGNALS:
    void frameChanged();
    // The running camera failed or disappeared; the reason in the system's words.
    void failed(const QString &camera, const QString &reason);
};
