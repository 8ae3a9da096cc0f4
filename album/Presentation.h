#pragma once

#include "album/LookRenderer.h"

#include <QList>
#include <QRect>
#include <QString>

class QPainter;

// What the full-screen presentation shows and how keys and the mouse change it: one of a
// list of looks at a time, as large as the screen allows on a dark background, split by a
// divider into before (left) and after (right), or wholly one of the two. The window only
// forwards its events here and paints what paint() draws.
class Presentation
{
public:
    enum class Show { Split, Before, After };
    enum class KeyResult { Ignored, Changed, Close };

    explicit Presentation(QList<ShownLook> looks, int current = 0);

    int count() const { return int(m_looks.size()); }
    int current() const { return m_current; }
    Show show() const { return m_show; }
    // Where the divider stands across the look, 0 (all after) .. 1 (all before).
    double divider() const { return m_divider; }
    QString caption() const;

    // Left/Right move the divider a twentieth, Space swaps between the whole before and the
    // whole after, Up/Page Up and Down/Page Down step through the looks (not past the ends),
    // Escape and F11 close.
    KeyResult key(int qtKey);
    // The divider put under a point of the screen (a press or a drag).
    void dragTo(QPoint point, QSize screen);

    // Where the look lies on a screen of that size.
    static QRect lookRect(QSize screen);
    // The whole screen: background, the look (split, before or after) and its caption.
    void paint(QPainter &painter, QSize screen);

    static constexpr QRgb Background = 0xff1e1e20u;

private:
    void step(int delta);

    QList<ShownLook> m_looks;
    int m_current = 0;
    Show m_show = Show::Split;
    double m_divider = 0.5;
    LookRenderer m_renderer;
    // The current look's two pictures at the last screen size: a drag only redraws them.
    struct Drawn
    {
        int index = -1;
        QSize size;
        QImage after;
        QImage before;
    };
    const Drawn &drawn(QSize size);
    Drawn m_drawn;
};
