#include "colour/HSVBox.h"

#include "colour/HsvBoxPicture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

HSVBox::HSVBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HSVBox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(m_model.width(), m_model.height());
    m_background = hsvBoxBackground(m_model);
    m_picture = hsvBoxPicture(m_model);
}

void HSVBox::setRgb(int red, int green, int blue)
{
    m_model.setRgb(red, green, blue);
    redraw();
}

void HSVBox::setColour(const HsvBoxModel::Colour &colour)
{
    // A pick has set the colour already; the box shows it.
    if (m_model.colour() == colour)
        return;
    m_model.setColour(colour);
    redraw();
}

void HSVBox::redraw()
{
    m_background = hsvBoxBackground(m_model);
    m_picture = hsvBoxPicture(m_model);
    update();
    Q_EMIT colourShown();
}

void HSVBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_picture);
    if (hasFocus()) {
        // The focus shows as a dotted frame over the box's edge; the picture stays as it is.
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void HSVBox::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void HSVBox::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // A key still held as the focus leaves ends its pick here: there will be no release.
    if (m_keyPicking) {
        m_keyPicking = false;
        Q_EMIT pickFinished();
    }
    update();
}

bool HSVBox::keyStep(const QKeyEvent *event, int &hueBy, int &satBy, int &valBy)
{
    const bool big = event->modifiers() & Qt::ShiftModifier;
    const int small = big ? 10 : 1;
    hueBy = satBy = valBy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        satBy = -small;
        return true;
    case Qt::Key_Right:
        satBy = small;
        return true;
    case Qt::Key_Up:
        valBy = small;
        return true;
    case Qt::Key_Down:
        valBy = -small;
        return true;
    case Qt::Key_PageUp:
        hueBy = big ? 30 : 5;
        return true;
    case Qt::Key_PageDown:
        hueBy = big ? -30 : -5;
        return true;
    default:
        return false;
    }
}

void HSVBox::keyPressEvent(QKeyEvent *event)
{
    int hueBy = 0;
    int satBy = 0;
    int valBy = 0;
    if (!keyStep(event, hueBy, satBy, valBy) || m_model.mode() != HsvBoxModel::Mode::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_keyPicking) {
        m_keyPicking = true;
        Q_EMIT pickStarted();
    }
    const int hue = m_model.hue();
    if (m_model.step(hueBy, satBy, valBy))
        picked(hue);
}

void HSVBox::keyReleaseEvent(QKeyEvent *event)
{
    int hueBy = 0;
    int satBy = 0;
    int valBy = 0;
    // Held keys repeat as releases and presses; only the real release ends the pick.
    if (!keyStep(event, hueBy, satBy, valBy) || event->isAutoRepeat() || !m_keyPicking) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_keyPicking = false;
    Q_EMIT pickFinished();
}

void HSVBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() == m_model.width() && height() == m_model.height())
        return;
    m_model.setSize(width(), height());
    redraw();
}

void HSVBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Q_EMIT pickStarted();
    const int hue = m_model.hue();
    const QPoint at = event->position().toPoint();
    if (m_model.press(at.x(), at.y()))
        picked(hue);
}

void HSVBox::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int hue = m_model.hue();
    const QPoint at = event->position().toPoint();
    if (m_model.move(at.x(), at.y()))
        picked(hue);
}

void HSVBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_model.release();
    Q_EMIT pickFinished();
}

void HSVBox::picked(int previousHue)
{
    // A new hue redraws the field before anyone hears of the pick; the markers follow it.
    if (m_model.hue() != previousHue)
        m_background = hsvBoxBackground(m_model);
    Q_EMIT changed();
    m_picture = m_background;
    invertHsvBoxMarkers(m_picture, m_model);
    update();
    Q_EMIT colourShown();
}
