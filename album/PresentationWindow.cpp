/*
 * Top-level window that deletes itself on close and fills the given screen. It forwards painting,
 * keys and left-button presses and drags to its Presentation and repaints whenever the state
 * changes.
 */
#include "album/PresentationWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

PresentationWindow::PresentationWindow(QList<ShownLook> looks, int current, QScreen *screen)
    : QWidget(nullptr, Qt::Window), m_presentation(std::move(looks), current)
{
    setObjectName(QStringLiteral("PresentationWindow"));
    setWindowTitle(QStringLiteral("Ukázat klientce"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Presentation::paint fills the whole widget with its background, so Qt need not erase it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
    }
}

void PresentationWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_presentation.paint(painter, size());
}

void PresentationWindow::keyPressEvent(QKeyEvent *event)
{
    switch (m_presentation.key(event->key())) {
    case Presentation::KeyResult::Close:
        close();
        break;
    case Presentation::KeyResult::Changed:
        update();
        break;
    case Presentation::KeyResult::Ignored:
        // Keys the presentation does not use go to the base class.
        QWidget::keyPressEvent(event);
        break;
    }
}

void PresentationWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_presentation.dragTo(event->position().toPoint(), size());
    update();
}

void PresentationWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Moves count only while the left button is held.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_presentation.dragTo(event->position().toPoint(), size());
    update();
}
