#pragma once

#include "album/Presentation.h"

#include <QWidget>

class QScreen;

// "Ukázat klientce": the looks full screen on the given screen. Keys and the mouse go to the
// presentation; Escape or F11 closes the window, which deletes itself.
class PresentationWindow : public QWidget
{
    Q_OBJECT

public:
    PresentationWindow(QList<ShownLook> looks, int current, QScreen *screen);

    const Presentation &presentation() const { return m_presentation; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Presentation m_presentation;
};
