// Fitting-area commands: the fitting commands keep the state, the window shows it.
#include "app/TFrmMain.h"

#include "fitting/FittingArea.h"
#include "platform/PictureBox.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

void TFrmMain::ToolButton1Click()
{
    runAsPlacementStep(QStringLiteral("posun fotky"), [this] { m_fitting->movePhoto(-2, 0); });
}

void TFrmMain::ToolButton4Click()
{
    runAsPlacementStep(QStringLiteral("posun fotky"), [this] { m_fitting->movePhoto(2, 0); });
}

void TFrmMain::ToolButton5Click()
{
    runAsPlacementStep(QStringLiteral("výchozí pozice fotky"), [this] { m_fitting->photoToDefaultPosition(); });
}

void TFrmMain::ToolButton6Click()
{
    runAsPlacementStep(QStringLiteral("posun fotky"), [this] { m_fitting->movePhoto(0, -2); });
}

void TFrmMain::ToolButton7Click()
{
    runAsPlacementStep(QStringLiteral("posun fotky"), [this] { m_fitting->movePhoto(0, 2); });
}

void TFrmMain::ToolButton11Click()
{
    runAsPlacementStep(QStringLiteral("zvětšení fotky"), [this] { m_fitting->enlargePhoto(); });
}

void TFrmMain::ToolButton12Click()
{
    runAsPlacementStep(QStringLiteral("zmenšení fotky"), [this] { m_fitting->shrinkPhoto(); });
}

void TFrmMain::ToolButton13Click()
{
    runAsPlacementStep(QStringLiteral("výchozí účes"), [this] { m_fitting->hairstyleToDefault(); });
}

void TFrmMain::ToolButton14Click()
{
    runAsPlacementStep(QStringLiteral("výchozí velikost fotky"), [this] { m_fitting->photoToDefaultSize(); });
}

void TFrmMain::ToolButton18Click()
{
    runAsPhotoStep(QStringLiteral("otevření fotky"), [this] {
        const QImage photo = m_fitting->openPhoto(dialogs());
        if (!photo.isNull()) {
            ImgFoto->setPicture(photo);
            ImageSize->setPicture(photo);
            m_hideOwnHair.photoReplaced();
            showOwnHairState();
            m_fitting->photoUpright();
        }
        m_fitting->fitPhotoToHairstyle();
    });
}

void TFrmMain::takeNewPhoto(const QImage &photo)
{
    runAsPhotoStep(QStringLiteral("fotka z kamery"), [this, &photo] {
        m_fitting->photoTaken(photo);
        ImgFoto->setPicture(photo);
        ImageSize->setPicture(photo);
        m_hideOwnHair.photoReplaced();
        showOwnHairState();
        m_fitting->photoUpright();
        m_fitting->fitPhotoToHairstyle();
    });
}

void TFrmMain::ToolButton19Click()
{
    runAsPhotoStep(QStringLiteral("výchozí fotka"), [this] {
        ImgFoto->setPicture(FotoDef->picture());
        m_hideOwnHair.photoReplaced();
        showOwnHairState();
        m_fitting->photoUpright();
    });
}

void TFrmMain::btnUcesPlusClick()
{
    runAsPlacementStep(QStringLiteral("zvětšení účesu"), [this] { m_fitting->enlargeHairstyle(); });
}

void TFrmMain::btnUcesMinusClick()
{
    runAsPlacementStep(QStringLiteral("zmenšení účesu"), [this] { m_fitting->shrinkHairstyle(); });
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
    const QString text =
        m_hideOwnHair.isOn() ? QStringLiteral("zobrazení vlastních vlasů") : QStringLiteral("skrytí vlastních vlasů");
    runAsPhotoStep(text, [this] { m_hideOwnHair.run(*Panel3, dialogs()); });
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
    runAsPlacementStep(QStringLiteral("přizpůsobení fotky"), [this] { photoAutoFit.run(*Panel3, dialogs()); });
}

void TFrmMain::PrizpusobitUces1Click()
{
    runAsPlacementStep(QStringLiteral("přizpůsobení účesu"), [this] { photoAutoFit.fitHairstyle(*Panel3, dialogs()); });
}

void TFrmMain::OtocitFotkuDoleva1Click()
{
    runAsPlacementStep(QStringLiteral("otočení fotky"), [this] { m_fitting->turnPhoto(-1); });
}

void TFrmMain::OtocitFotkuDoprava1Click()
{
    runAsPlacementStep(QStringLiteral("otočení fotky"), [this] { m_fitting->turnPhoto(1); });
}

FittingLayer TFrmMain::fittingLayerOf(const QWidget *sender) const
{
    // The photo layer is told by its control name; every other sender is the hairstyle.
    return sender->objectName() == QLatin1String("ImgFoto") ? FittingLayer::Photo : FittingLayer::Hairstyle;
}

void TFrmMain::ControlMouseDown(QWidget *sender, QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!m_dragStart)
        m_dragStart = placement();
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
    const bool captureEnds = m_fitting->release(fittingLayerOf(sender));
    if (!m_fitting->drag().pressed)
        finishDrag();
    if (!captureEnds)
        return;
    // The layer that took the mouse gives it back, even when the drag-photo mode was
    // switched during the drag; a grab left behind would take every later mouse event.
    QWidget *grabber = QWidget::mouseGrabber();
    if (grabber == ImgFoto || grabber == ImgUces)
        grabber->releaseMouse();
}
