// Fitting-area commands: the fitting commands keep the state, the window shows it.
#include "app/TFrmMain.h"

#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

void TFrmMain::ToolButton1Click()
{
    m_fitting->movePhoto(-2, 0);
}

void TFrmMain::ToolButton4Click()
{
    m_fitting->movePhoto(2, 0);
}

void TFrmMain::ToolButton5Click()
{
    m_fitting->photoToDefaultPosition();
}

void TFrmMain::ToolButton6Click()
{
    m_fitting->movePhoto(0, -2);
}

void TFrmMain::ToolButton7Click()
{
    m_fitting->movePhoto(0, 2);
}

void TFrmMain::ToolButton11Click()
{
    m_fitting->enlargePhoto();
}

void TFrmMain::ToolButton12Click()
{
    m_fitting->shrinkPhoto();
}

void TFrmMain::ToolButton13Click()
{
    m_fitting->hairstyleToDefault();
}

void TFrmMain::ToolButton14Click()
{
    m_fitting->photoToDefaultSize();
}

void TFrmMain::ToolButton18Click()
{
    const QImage photo = m_fitting->openPhoto(dialogs());
    if (!photo.isNull()) {
        ImgFoto->setPicture(photo);
        ImageSize->setPicture(photo);
        m_hideOwnHair.photoReplaced();
        showOwnHairState();
    }
    m_fitting->fitPhotoToHairstyle();
}

void TFrmMain::takeNewPhoto(const QImage &photo)
{
    m_fitting->photoTaken(photo);
    ImgFoto->setPicture(photo);
    ImageSize->setPicture(photo);
    m_hideOwnHair.photoReplaced();
    showOwnHairState();
    m_fitting->fitPhotoToHairstyle();
}

void TFrmMain::ToolButton19Click()
{
    ImgFoto->setPicture(FotoDef->picture());
    m_hideOwnHair.photoReplaced();
    showOwnHairState();
}

void TFrmMain::btnUcesPlusClick()
{
    m_fitting->enlargeHairstyle();
}

void TFrmMain::btnUcesMinusClick()
{
    m_fitting->shrinkHairstyle();
}

void TFrmMain::btnKalibraceClick()
{
    m_fitting->toggleGuideLines();
    btnKalibrace->setChecked(m_fitting->guideLinesShown());
    Panel3->setGuideLinesVisible(m_fitting->guideLinesShown());
}

void TFrmMain::btnPosuvImgClick()
{
    m_fitting->toggleDragPhoto();
    btnPosuvImg->setChecked(m_fitting->dragPhoto());
    ImgUces->setCursor(m_fitting->dragPhoto() ? Qt::DragMoveCursor : Qt::PointingHandCursor);
}

void TFrmMain::SkrytVlasy1Click()
{
    m_hideOwnHair.run(*Panel3, m_fitting->guideLinesShown(), dialogs());
    showOwnHairState();
}

void TFrmMain::showOwnHairState()
{
    // A checkable item turns its tick over by itself; a refusal turns it back.
    if (auto *item = findChild<QAction *>(QStringLiteral("SkrytVlasy1")))
        item->setChecked(m_hideOwnHair.isOn());
    if (auto *button = findChild<QToolButton *>(QStringLiteral("btnSkrytVlasy")))
        button->setChecked(m_hideOwnHair.isOn());
}

void TFrmMain::btnAutoFotoClick()
{
    photoAutoFit.run(*Panel3, dialogs());
}

FittingLayer TFrmMain::fittingLayerOf(const QWidget *sender) const
{
    // The photo layer is told by its control name; every other sender is the hairstyle.
    return sender->objectName() == QLatin1String("ImgFoto") ? FittingLayer::Photo : FittingLayer::Hairstyle;
}

void TFrmMain::ControlMouseDown(QWidget *sender, QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Replaces the capture the press itself took: in the drag-photo mode the photo reports
    // the moves, also when the press was on the hairstyle.
    Panel3->layer(m_fitting->press(fittingLayerOf(sender), at.x(), at.y()))->grabMouse();
}

void TFrmMain::ControlMouseMove(QWidget *sender, QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_fitting->move(fittingLayerOf(sender), at.x(), at.y());
}

void TFrmMain::ControlMouseUp(QWidget *sender, QMouseEvent *)
{
    if (!m_fitting->release(fittingLayerOf(sender)))
        return;
    // The layer that took the mouse gives it back, even when the drag-photo mode was
    // switched during the drag; a grab left behind would take every later mouse event.
    QWidget *grabber = QWidget::mouseGrabber();
    if (grabber == ImgFoto || grabber == ImgUces)
        grabber->releaseMouse();
}
