#pragma once

#include "colour/HsvBoxModel.h"

#include <QImage>
#include <QWidget>

// The hue-saturation-value colour box: a saturation-value field and a hue bar. A press of
// the left button picks a colour, and so does every move while it is held (the box keeps
// the mouse until the release). changed() fires for each pick, before the markers move.
// From the keyboard: Left and Right move the saturation, Up and Down the value, Page Up and
// Page Down the hue; with Shift in big steps. A key's press to its release is one pick, as
// a press of the button to its release is.
class HSVBox : public QWidget
{
    Q_OBJECT

public:
    explicit HSVBox(QWidget *parent = nullptr);

    int red() const { return m_model.red(); }
    int green() const { return m_model.green(); }
    int blue() const { return m_model.blue(); }
    int hue() const { return m_model.hue(); }
    int sat() const { return m_model.sat(); }
    int val() const { return m_model.val(); }

    // Sets the colour and redraws the box, without firing changed().
    void setRgb(int red, int green, int blue);
    // The same for a colour as the box held it.
    HsvBoxModel::Colour colour() const { return m_model.colour(); }
    void setColour(const HsvBoxModel::Colour &colour);

    // What the box shows.
    const QImage &picture() const { return m_picture; }

    QSize sizeHint() const override { return {177, 81}; }

Q_SIGNALS:
    void changed();
    // A press of the left button is about to pick; its release ends the picking. The picks
    // between them are one change of colour.
    void pickStarted();
    void pickFinished();
    // The box shows another colour, picked or set.
    void colourShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void picked(int previousHue);
    void redraw();

    // The pick's step for a key, or none for a key the box does not use.
    static bool keyStep(const QKeyEvent *event, int &hueBy, int &satBy, int &valBy);

    HsvBoxModel m_model;
    bool m_keyPicking = false; // a key's press has started a pick
    QImage m_background;
    QImage m_picture;
};
