/*
 * Builds a framed pane with a caption, a fixed square picture label and a file-name label, and
 * fills it for whatever file a dialog points at. showFile decodes only regular files whose
 * lower-cased suffix is one of the loader's extensions. It shows the name only when a picture came
 * out, so a skipped or refused file leaves both labels empty.
 */
#include "platform/PicturePreviewPane.h"

#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <exception>

PicturePreviewPane::PicturePreviewPane(QWidget *parent)
    : QFrame(parent), m_pictureLabel(new QLabel(this)), m_name(new QLabel(this))
{
    setObjectName(QStringLiteral("PicturePreview"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Náhled"), this);
    layout->addWidget(caption);
    m_pictureLabel->setObjectName(QStringLiteral("PicturePreviewPicture"));
    // Fixed at the same square that loadPreview fits the picture into, so no picture can be larger
    // than the label.
    m_pictureLabel->setFixedSize(PictureSide, PictureSide);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pictureLabel);
    m_name->setObjectName(QStringLiteral("PicturePreviewName"));
    m_name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_name);
    layout->addStretch();
}

void PicturePreviewPane::showFile(const QString &path)
{
    // Cleared first, so a skipped or refused file never keeps the previous file's picture on show.
    m_picture = QImage();
    const QFileInfo file(path);
    // Only files with a picture extension are decoded; a folder or any other file shows nothing.
    if (file.isFile() && PictureLoader::extensions().contains(file.suffix().toLower())) {
        try {
            m_picture = PictureLoader::loadPreview(path, QSize(PictureSide, PictureSide));
        } catch (const std::exception &) {
            m_picture = QImage(); // PlatformError, or a decoder running out of memory
        }
    }
    // A null image gets an empty pixmap and an empty name, which clears the pane rather than
    // showing a broken picture.
    m_pictureLabel->setPixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture));
    m_name->setText(m_picture.isNull() ? QString() : file.fileName());
}
