#pragma once

#include <QRect>
#include <QSize>

// Where the comparison window lays its snapshots: a grid that fills the area, each snapshot
// at an integer scale of at least one (drawn nearest-neighbour, so its pixels stay its own),
// or, for looks drawn from their own pixels, at any size of the snapshot's proportions that
// is at least the snapshot's; the caption strip under it. The grid chooses the column count
// that gives the largest pictures.
class ComparisonLayout
{
public:
    static constexpr int Margin = 10;
    static constexpr int LabelHeight = 22;

    enum class Scaling { Whole, Free };

    ComparisonLayout(int count, QSize area, Scaling scaling = Scaling::Whole);

    int count() const { return m_count; }
    int columns() const { return m_columns; }
    int scale() const { return m_scale; }
    // The size the grid needs: the area, or more when even scale 1 does not fit.
    QSize size() const;
    QRect snapshotRect(int index) const;
    QRect labelRect(int index) const;
    // The position whose snapshot holds point, or -1.
    int indexAt(QPoint point) const;

private:
    int rows() const { return (m_count + m_columns - 1) / m_columns; }
    QSize cell() const;

    int m_count;
    QSize m_area;
    int m_columns = 1;
    int m_scale = 1;
    QSize m_picture;
};
