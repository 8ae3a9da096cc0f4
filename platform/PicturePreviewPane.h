#pragma once

#include <QFrame>
#include <QImage>

class QLabel;

// The preview beside the file dialogs: the picture file under the dialog's cursor, decoded
// small through the picture loader. A file that is no picture, or that the loader refuses,
// shows an empty pane; nothing is reported.
class PicturePreviewPane : public QFrame
{
    Q_OBJECT

public:
    // The box the picture is fitted into.
    static constexpr int PictureSide = 160;

    explicit PicturePreviewPane(QWidget *parent = nullptr);

    // Shows the picture of the file at `path`, or nothing.
    void showFile(const QString &path);

    // What the pane shows now (null when nothing).
    QImage picture() const { return m_picture; }

private:
    QLabel *m_pictureLabel;
    QLabel *m_name;
    QImage m_picture;
};
