#include "output/LargeLookPrint.h"

#include "output/PrintJob.h"
#include "platform/PrinterCanvas.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace LargeLookPrint {

namespace {

int cmToPixels(double cm, int resolution)
{
    return int(std::lround(cm / 2.54 * resolution));
}

} // namespace

Layout layout(QSize printable, int resolutionX, int resolutionY, QSize lookShape)
{
    if (printable.isEmpty() || lookShape.isEmpty() || resolutionX <= 0 || resolutionY <= 0)
        return {};
    const int captionHeight = cmToPixels(CaptionHeightCm, resolutionY);
    const int gap = cmToPixels(CaptionGapCm, resolutionY);
    // Printer pixels need not be square: the look's shape is kept on paper.
    const double heightPerWidth =
        double(lookShape.height()) / lookShape.width() * double(resolutionY) / double(resolutionX);
    const int maxHeight = std::min(cmToPixels(MaxLookHeightCm, resolutionY), printable.height() - gap - captionHeight);
    int width = printable.width();
    int height = int(std::lround(width * heightPerWidth));
    if (height > maxHeight) {
        height = maxHeight;
        width = int(std::lround(height / heightPerWidth));
    }
    if (width <= 0 || height <= 0)
        return {};
    const int left = (printable.width() - width) / 2;
    return {QRect(left, 0, width, height), QRect(left, height + gap, width, captionHeight)};
}

QImage captionPicture(QSize size, const QString &caption, const QDate &date)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (size.isEmpty())
        return picture;
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(std::max(1, size.height() * 6 / 10));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString day = date.toString(QStringLiteral("d. M. yyyy"));
    painter.drawText(picture.rect(), Qt::AlignRight | Qt::AlignVCenter, day);
    const int dateWidth = painter.fontMetrics().horizontalAdvance(day) + size.height();
    const QRect captionRect(0, 0, std::max(0, size.width() - dateWidth), size.height());
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, captionRect.width()));
    return picture;
}

void print(PrinterCanvas &canvas, const Layout &layout, const QImage &look, const QImage &caption)
{
    canvas.setTitle(PrintDocumentTitle());
    canvas.beginDoc();
    canvas.drawPicture(layout.look, look);
    if (!layout.caption.isEmpty())
        canvas.drawPicture(layout.caption, caption);
    canvas.endDoc();
}

} // namespace LargeLookPrint
