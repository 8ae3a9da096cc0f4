/*
 * Implements the comparison dialog and its private Grid widget. The dialog holds the snapshots,
 * the album positions shown now (m_shown), one selection flag per position and the optional looks.
 * Grid reads these back through its window pointer on each paint and forwards left clicks to
 * clickAt. Every paint and click rebuilds a ComparisonLayout from the grid's current size, and a
 * layout index maps to an album position through m_shown. Looks are rendered on demand and cached
 * per position until the cell size changes.
 */
#include "album/ComparisonWindow.h"

#include "album/ComparisonSheet.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

// A child widget placed in the scroll area; its only state is the window pointer.
class ComparisonWindow::Grid : public QWidget
{
public:
    explicit Grid(ComparisonWindow *window) : QWidget(window), m_window(window)
    {
        setObjectName(QStringLiteral("ComparisonGrid"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        // Off so that an integer scale turns each snapshot pixel into a solid block instead of
        // blurring it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const ComparisonLayout layout = m_window->layout();
        for (int index = 0; index < layout.count(); ++index) {
            // index is the place in the grid and position the album position; they differ only in
            // side-by-side mode.
            const int position = m_window->m_shown.at(index);
            const QRect picture = layout.snapshotRect(index);
            if (m_window->drawsLooks())
                painter.drawImage(picture.topLeft(), m_window->drawnLook(position, picture.size()));
            else
                painter.drawImage(picture, m_window->m_snapshots.at(position));
            if (m_window->m_selected.at(position)) {
                painter.setPen(QPen(palette().highlight(), 4));
                painter.setBrush(Qt::NoBrush);
                // The frame is pushed out past the picture's edges so that the wide pen mostly
                // falls outside the picture.
                painter.drawRect(picture.adjusted(-3, -3, 2, 2));
            }
            // The pen is reset for every caption because the selection frame may have changed it.
            painter.setPen(palette().windowText().color());
            painter.drawText(layout.labelRect(index), Qt::AlignCenter, m_window->caption(position));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_window->clickAt(event->position().toPoint());
    }

    // The layout depends on the widget's size, so any resize repaints the whole grid.
    void resizeEvent(QResizeEvent *) override { update(); }

private:
    ComparisonWindow *m_window;
};

// m_selected is sized from m_snapshots, which is declared earlier and so already initialised when
// it is used here.
ComparisonWindow::ComparisonWindow(QList<QImage> snapshots, Exporter exporter, QWidget *parent)
    : QDialog(parent), m_snapshots(std::move(snapshots)), m_exporter(std::move(exporter)),
      m_selected(m_snapshots.size(), false)
{
    setObjectName(QStringLiteral("ComparisonWindow"));
    setWindowTitle(QStringLiteral("Porovnání fotografií"));
    setSizeGripEnabled(true);
    auto *column = new QVBoxLayout(this);

    // For an empty album, m_grid and the buttons stay null: setLooks and layout() check m_grid,
    // and the slots that use the buttons are never connected.
    if (m_snapshots.isEmpty()) {
        auto *empty = new QLabel(QStringLiteral("Album je prázdné."), this);
        empty->setObjectName(QStringLiteral("EmptyAlbum"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        resize(320, 120);
        return;
    }

    for (int position = 0; position < m_snapshots.size(); ++position)
        m_shown.append(position);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_grid = new Grid(this);
    // An invalid QSize leaves no room, so the layout falls back to scale 1 in up to three columns,
    // and its size() is the grid's full-size need.
    m_grid->setMinimumSize(ComparisonLayout(int(m_shown.size()), QSize()).size());
    scroll->setWidget(m_grid);
    column->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    // Auto-default is off so that the buttons do not become the dialog's default button when they
    // take focus.
    const auto button = [this, buttons](const char *name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    m_show = button("Zobrazit", QStringLiteral("Zobrazit"));
    m_sideBySide = button("VedleSebe", QStringLiteral("Vedle sebe"));
    m_sideBySide->setCheckable(true);
    m_export = button("ExportovatPrehled", QStringLiteral("Exportovat přehled"));
    buttons->addStretch(1);
    QPushButton *close = button("Zavrit", QStringLiteral("Zavřít"));
    column->addLayout(buttons);

    connect(m_show, &QPushButton::clicked, this, [this] {
        // m_clicked is the last clicked position, even when that click deselected it.
        m_chosen = m_clicked;
        accept();
    });
    connect(m_sideBySide, &QPushButton::toggled, this, &ComparisonWindow::toggleSideBySide);
    connect(m_export, &QPushButton::clicked, this, &ComparisonWindow::exportOverview);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Up to three snapshots across at full size to start with; the user resizes from there.
    const ComparisonLayout start(int(m_snapshots.size()), QSize());
    // For example, nine snapshots need 10 + 3 * 239 = 727 by 10 + 3 * 344 = 1042, which the cap
    // trims to 727 x 900 before the extra room is added.
    resize(start.size().boundedTo(QSize(1200, 900)) + QSize(40, 70));
    updateButtons();
}

void ComparisonWindow::setLooks(QList<ShownLook> looks)
{
    // Rejecting a count mismatch keeps m_looks.at(position) in range in caption, drawnLook and
    // exportOverview, since this is the only place m_looks is set.
    if (looks.size() != m_snapshots.size() || !m_grid)
        return;
    m_looks = std::move(looks);
    // Fresh null images force each look to be rendered on its next paint.
    m_drawn = QList<QImage>(m_looks.size());
    m_grid->update();
}

QString ComparisonWindow::caption(int position) const
{
    const QString number = QStringLiteral("č. %1").arg(position + 1);
    // Without looks, or for a look with no caption, only the 1-based number is shown.
    if (!drawsLooks() || m_looks.at(position).caption.isEmpty())
        return number;
    return number + QStringLiteral(": ") + m_looks.at(position).caption;
}

const QImage &ComparisonWindow::drawnLook(int position, QSize size)
{
    QImage &drawn = m_drawn[position];
    // Rendered again only when the cell size changes, for example on a resize or when side-by-side
    // changes the grid.
    if (drawn.size() != size)
        drawn = m_renderer.render(m_looks.at(position).after, size);
    return drawn;
}

QList<int> ComparisonWindow::selection() const
{
    QList<int> positions;
    for (int position = 0; position < m_selected.size(); ++position)
        if (m_selected.at(position))
            positions.append(position);
    return positions;
}

ComparisonLayout ComparisonWindow::layout() const
{
    return ComparisonLayout(int(m_shown.size()), m_grid ? m_grid->size() : QSize(),
                            drawsLooks() ? ComparisonLayout::Scaling::Free : ComparisonLayout::Scaling::Whole);
}

void ComparisonWindow::clickAt(QPoint point)
{
    // Rebuilt from the grid's current size, the same geometry the last paint used.
    const int index = layout().indexAt(point);
    if (index < 0)
        return;
    const int position = m_shown.at(index);
    m_clicked = position;
    m_selected[position] = !m_selected.at(position);
    updateButtons();
    m_grid->update();
}

void ComparisonWindow::toggleSideBySide(bool on)
{
    m_shown.clear();
    const QList<int> chosen = selection();
    // Turning the mode off, or on with any other number selected, shows every position again.
    if (on && chosen.size() == 2) {
        m_shown = chosen;
    } else {
        for (int position = 0; position < m_snapshots.size(); ++position)
            m_shown.append(position);
    }
    // Full size at least: a window too small for that scrolls.
    m_grid->setMinimumSize(ComparisonLayout(int(m_shown.size()), QSize()).size());
    updateButtons();
    m_grid->update();
}

void ComparisonWindow::exportOverview()
{
    // With nothing selected, the sheet takes what is shown now, which is every position outside
    // side-by-side mode.
    QList<int> positions = selection();
    if (positions.isEmpty())
        positions = m_shown;
    if (!m_exporter)
        return;
    QList<QImage> pictures;
    if (drawsLooks()) {
        // Drawn for the sheet by a renderer of their own, so the window's pictures stay.
        LookRenderer renderer;
        // One size for every look, so every picture handed to composeLooks matches the first and
        // fills its cell unscaled.
        const QSize size = LookRenderer::fittedSize({ComparisonSheet::LookHeight, ComparisonSheet::LookHeight});
        QStringList captions;
        for (int position : positions) {
            pictures.append(renderer.render(m_looks.at(position).after, size));
            captions.append(caption(position));
        }
        m_exporter(ComparisonSheet::composeLooks(pictures, captions));
        return;
    }
    QList<int> numbers;
    for (int position : positions) {
        pictures.append(m_snapshots.at(position));
        // Numbers are 1-based album positions, matching the captions in the window.
        numbers.append(position + 1);
    }
    m_exporter(ComparisonSheet::compose(pictures, numbers));
}

void ComparisonWindow::updateButtons()
{
    // Disabled until the first click; after that it stays enabled even if every selection is
    // undone.
    m_show->setEnabled(m_clicked >= 0);
    // "Vedle sebe" can always be switched off; on only with exactly two selected.
    m_sideBySide->setEnabled(m_sideBySide->isChecked() || selection().size() == 2);
}

QWidget *ComparisonWindow::grid() const
{
    return m_grid;
}
