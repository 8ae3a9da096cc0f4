#include "catalogue/CatalogueControls.h"

#include "catalogue/StripLayout.h"

#include <QComboBox>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int StripBorder = 2;

// The application's style with a scroll bar of a set width.
class ScrollBarWidthStyle : public QProxyStyle
{
public:
    explicit ScrollBarWidthStyle(int width) : m_width(width) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return m_width;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_width;
};

class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    FixedHeightDelegate(int height, QObject *parent) : QStyledItemDelegate(parent), m_height(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

} // namespace

void shapeStripScrollBox(QScrollArea *box)
{
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(StripBorder);
    const int barWidth = box->width() - 2 * StripBorder - StripLayout::Columns * StripLayout::TileWidth;
    auto *style = new ScrollBarWidthStyle(barWidth);
    style->setParent(box); // QWidget::setStyle does not take it over
    box->verticalScrollBar()->setStyle(style);
}

void shapeCategorySelector(QComboBox *selector)
{
    selector->setItemDelegate(new FixedHeightDelegate(CategoryItemHeight, selector));
}
