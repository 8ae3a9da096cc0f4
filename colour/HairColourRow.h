#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

// A row of buttons, one per named hair colour (see NamedHairColours), each showing its colour
// and naming it in its hint; the last shows the reset icon for the hair's own colour. The
// buttons take the keyboard focus, so Tab reaches them and Space picks one.
class HairColourRow : public QWidget
{
    Q_OBJECT

public:
    explicit HairColourRow(QWidget *parent = nullptr, int buttonSize = 13, int gap = 2);

    QToolButton *button(int index) const;

Q_SIGNALS:
    // A button was pressed: the index into namedHairColours().
    void chosen(int index);
};

// The colour picked last, as a plain rectangle with a thin frame.
class ColourSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::black;
};
