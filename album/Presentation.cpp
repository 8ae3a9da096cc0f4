/*
 * Holds the looks, which one is current and how it is shown, and turns keys and drags into changes
 * of that state. paint() draws the current look: lookRect() centres it on the screen with a
 * caption band above and below, and the split puts before on the left and after on the right.
 * drawn() renders both pictures only when the look or the size changes, so moving the divider
 * repaints from the kept pictures. With no looks only the background is painted.
 */
#include "album/Presentation.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One twentieth of the look's width; key presses snap the divider to multiples of it.
constexpr double DividerStep = 0.05;
// The caption's band under the look, as a share of the screen's height.
constexpr double CaptionBand = 0.045;

} // namespace

Presentation::Presentation(QList<ShownLook> looks, int current) : m_looks(std::move(looks))
{
    // An empty list keeps index 0; caption() and paint() check for emptiness before using it.
    m_current = m_looks.isEmpty() ? 0 : std::clamp(current, 0, int(m_looks.size()) - 1);
}

QString Presentation::caption() const
{
    return m_looks.isEmpty() ? QString() : m_looks.at(m_current).caption;
}

Presentation::KeyResult Presentation::key(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
    case Qt::Key_F11:
        return KeyResult::Close;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // From a whole picture the divider starts at the side it was on.
        if (m_show != Show::Split)
            m_divider = m_show == Show::Before ? 1.0 : 0.0;
        m_show = Show::Split;
        const double moved = m_divider + (qtKey == Qt::Key_Right ? DividerStep : -DividerStep);
        // Snapping makes key steps land on the grid after a drag: a divider of 0.512 moved right
        // gives 0.562, and round(11.24) * 0.05 gives 0.55.
        m_divider = std::clamp(std::round(moved / DividerStep) * DividerStep, 0.0, 1.0);
        return KeyResult::Changed;
    }
    case Qt::Key_Space:
        // From the split view Space shows the whole after first.
        m_show = m_show == Show::After ? Show::Before : Show::After;
        return KeyResult::Changed;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        step(-1);
        return KeyResult::Changed;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        step(1);
        return KeyResult::Changed;
    default:
        return KeyResult::Ignored;
    }
}

void Presentation::step(int delta)
{
    if (!m_looks.isEmpty())
        m_current = std::clamp(m_current + delta, 0, int(m_looks.size()) - 1);
}

void Presentation::dragTo(QPoint point, QSize screen)
{
    const QRect look = lookRect(screen);
    if (look.width() <= 0)
        return;
    m_show = Show::Split;
    // The divider is the point's share of the look's width from its left edge, so a point left of
    // the look gives 0 (all after).
    m_divider = std::clamp(double(point.x() - look.left()) / look.width(), 0.0, 1.0);
}

QRect Presentation::lookRect(QSize screen)
{
    // For a screen 1080 pixels high the band is lround(48.6) = 49, leaving 982 pixels of height to
    // fit the look into.
    const int band = int(std::lround(screen.height() * CaptionBand));
    const QSize size = LookRenderer::fittedSize({screen.width(), std::max(1, screen.height() - 2 * band)});
    return {QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size};
}

const Presentation::Drawn &Presentation::drawn(QSize size)
{
    // Both pictures are kept per look index and size, so a new size or a step to another look
    // renders them again.
    if (m_drawn.index == m_current && m_drawn.size == size)
        return m_drawn;
    const ShownLook &shown = m_looks.at(m_current);
    LookLayers before;
    before.photo = shown.after.photo;
    // The before picture keeps the after photo's rectangle and turn but has no hairstyle; without
    // its own before picture it shows the after photo.
    before.photo.picture = shown.before.isNull() ? shown.after.photo.picture : shown.before;
    m_drawn = {m_current, size, m_renderer.render(shown.after, size), m_renderer.render(before, size)};
    return m_drawn;
}

void Presentation::paint(QPainter &painter, QSize screen)
{
    painter.fillRect(QRect(QPoint(0, 0), screen), QColor::fromRgb(Background));
    if (m_looks.isEmpty())
        return;
    const ShownLook &shown = m_looks.at(m_current);
    const QRect look = lookRect(screen);
    // split is the first column that shows after: Before puts it past the right edge, so only
    // before is drawn, and After puts it on the left edge.
    const int split = m_show == Show::Split    ? look.left() + int(std::lround(m_divider * look.width()))
                      : m_show == Show::Before ? look.right() + 1
                                               : look.left();
    const Drawn &pictures = drawn(look.size());
    if (split < look.right() + 1)
        painter.drawImage(QPoint(split, look.top()), pictures.after,
                          QRect(split - look.left(), 0, look.right() + 1 - split, look.height()));
    if (split > look.left())
        painter.drawImage(look.topLeft(), pictures.before, QRect(0, 0, split - look.left(), look.height()));
    if (m_show == Show::Split) {
        // A thin light line with a round grip halfway down.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor line(240, 240, 240, 220);
        painter.fillRect(QRect(split - 1, look.top(), 2, look.height()), line);
        const int grip = std::max(10, look.height() / 40);
        painter.setPen(QPen(QColor(30, 30, 32), 2));
        painter.setBrush(line);
        painter.drawEllipse(QPoint(split, look.center().y()), grip, grip);
        painter.restore();
    }

    painter.save();
    QFont font = painter.font();
    // At 1080 pixels high the caption is lround(21.87) = 22 pixels, never under 12.
    font.setPixelSize(std::max(12, int(std::lround(screen.height() * CaptionBand * 0.45))));
    painter.setFont(font);
    painter.setPen(QColor(200, 200, 200));
    const QRect band(0, look.bottom() + 1, screen.width(), screen.height() - look.bottom() - 1);
    QString text = shown.caption;
    // The counter is shown only for more than one look, as in "2 / 5   caption".
    if (m_looks.size() > 1)
        text = QStringLiteral("%1 / %2   %3").arg(m_current + 1).arg(m_looks.size()).arg(text);
    painter.drawText(band, Qt::AlignCenter, text);
    painter.restore();
}
