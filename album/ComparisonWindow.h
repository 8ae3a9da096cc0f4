#pragma once

#include "album/ComparisonLayout.h"
#include "album/LookRenderer.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <functional>

class QPushButton;

// "Porovnání fotografií": every stored snapshot at once, as large as the window allows at an
// integer scale. A click selects or deselects a snapshot and makes it the one "Zobrazit"
// shows in the album viewer; with two selected, "Vedle sebe" shows just those two;
// "Exportovat přehled" hands the sheet of the selected snapshots (all when none is selected)
// to the exporter it was given.
class ComparisonWindow : public QDialog
{
    Q_OBJECT

public:
    using Exporter = std::function<void(const QImage &sheet)>;

    ComparisonWindow(QList<QImage> snapshots, Exporter exporter, QWidget *parent = nullptr);

    // The looks the snapshots were composed from, in album order: once given, each is drawn
    // from its own pixels as large as the window allows, captioned with its hairstyle and
    // colour, and the exported sheet draws them ComparisonSheet::LookHeight pixels high.
    // Ignored unless there is one for every snapshot.
    void setLooks(QList<ShownLook> looks);
    bool drawsLooks() const { return !m_looks.isEmpty(); }
    // The caption under album position `position`.
    QString caption(int position) const;

    // The album position chosen with "Zobrazit", or -1.
    int chosen() const { return m_chosen; }
    // Selected album positions, in album order.
    QList<int> selection() const;
    // Album positions shown now: all, or the two of "Vedle sebe".
    const QList<int> &shown() const { return m_shown; }
    // The grid's geometry for the snapshots shown now, in the grid widget's coordinates.
    ComparisonLayout layout() const;
    QWidget *grid() const;

private:
    class Grid;
    void clickAt(QPoint point);
    void toggleSideBySide(bool on);
    void exportOverview();
    void updateButtons();

    const QImage &drawnLook(int position, QSize size);

    QList<QImage> m_snapshots;
    QList<ShownLook> m_looks;
    LookRenderer m_renderer;
    QList<QImage> m_drawn; // each look as last drawn, kept while the window keeps its size
    Exporter m_exporter;
    QList<bool> m_selected;
    QList<int> m_shown;
    int m_clicked = -1;
    int m_chosen = -1;
    Grid *m_grid = nullptr;
    QPushButton *m_show = nullptr;
    QPushButton *m_sideBySide = nullptr;
    QPushButton *m_export = nullptr;
};
