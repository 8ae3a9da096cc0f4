#include "colour/HairColourRow.h"

#include "colour/NamedHairColours.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

QIcon chipIcon(const NamedHairColour &named, int size)
{
    if (!named.colour)
        return QIcon(QStringLiteral(":/icons/colour-reset.png"));
    QPixmap chip(size, size);
    chip.fill(QColor(*named.colour));
    return QIcon(chip);
}

} // namespace

HairColourRow::HairColourRow(QWidget *parent, int buttonSize, int gap) : QWidget(parent)
{
    const QList<NamedHairColour> &colours = namedHairColours();
    for (int k = 0; k < colours.size(); ++k) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("HairColour%1").arg(k));
        button->setGeometry(k * (buttonSize + gap), 0, buttonSize, buttonSize);
        button->setIcon(chipIcon(colours.at(k), buttonSize - 4));
        button->setIconSize(QSize(buttonSize - 4, buttonSize - 4));
        button->setToolTip(colours.at(k).name);
        button->setAccessibleName(colours.at(k).name);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, k] { Q_EMIT chosen(k); });
    }
    setFixedSize(int(colours.size()) * (buttonSize + gap) - gap, buttonSize);
}

QToolButton *HairColourRow::button(int index) const
{
    return findChild<QToolButton *>(QStringLiteral("HairColour%1").arg(index), Qt::FindDirectChildrenOnly);
}

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent) {}

void ColourSwatch::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colour);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
