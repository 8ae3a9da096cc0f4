#pragma once

#include "fitting/CameraSource.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QPushButton;
class UserDialogs;

// "Fotografie z kamery": the live picture of a camera with the fitting area's guide lines
// over it, so the client can be placed before the shot. "Vyfotit" takes the current frame
// and closes the window; "Uložit snímek..." hands the current frame to the saver; "Storno"
// closes it with nothing taken. A camera that fails is reported and another can be chosen.
class CameraWindow : public QDialog
{
    Q_OBJECT

public:
    using Saver = std::function<void(const QImage &frame)>;

    // The window runs source's cameras; messages and the saver's errors go through dialogs.
    CameraWindow(CameraSource &source, UserDialogs &dialogs, Saver saver, QWidget *parent = nullptr);
    ~CameraWindow() override;

    // The command: without a camera, says so and opens nothing; else runs the window modally.
    // Returns the frame taken, null when none was.
    static QImage takePhoto(CameraSource &source, UserDialogs &dialogs, Saver saver, QWidget *parent);

    // The frame taken with "Vyfotit", null otherwise.
    const QImage &shot() const { return m_shot; }

    // Where the guide lines lie over a live picture shown in `picture`: the fitting area's
    // proportions fitted into it, the lines at their places in the area.
    static QList<QRectF> guideLinesOver(const QRectF &picture);

private:
    class LiveView;
    void startChosenCamera();
    void reportFailure(const QString &camera, const QString &reason);
    void takeShot();
    void saveFrame();

    CameraSource &m_source;
    UserDialogs &m_dialogs;
    Saver m_saver;
    QImage m_shot;
    QComboBox *m_cameras = nullptr;
    LiveView *m_view = nullptr;
    QPushButton *m_take = nullptr;
    QPushButton *m_save = nullptr;
};
