#pragma once

#include "output/PrintJob.h"
#include "tests/output/RecordingCanvas.h"

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

// A printed PDF page as pixels, and where a snapshot landed on it.

// The first page of a PDF rasterised with pdftoppm at dpi; null when that fails.
inline QImage rasterisePdf(const QString &pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral(".page");
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                QStringLiteral("-singlefile"), pdf, prefix});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

inline bool nearColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 4 && qAbs(a.green() - b.green()) <= 4 && qAbs(a.blue() - b.blue()) <= 4;
}

inline bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

// The first and last non-white pixel along a line through the page.
inline std::pair<int, int> inkExtent(const QImage &page, bool horizontal, int across, int from, int to)
{
    int first = -1;
    int last = -1;
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = horizontal ? page.pixel(i, across) : page.pixel(across, i);
        if (!isWhite(pixel)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// Where slot's holder (220 x 295 at 96 pixels per inch) belongs on the sheet, in pixels of
// a dpi printer, counted from the sheet's corner.
inline QRect slotOnSheet(int slot, int dpi)
{
    RecordingCanvas zeroOffsets(dpi);
    const QPoint position = PrintSlot(slot);
    return PrintRect(zeroOffsets, 96, {}, QSize(220, 295), position.x(), position.y());
}

// Empty when the page shows colour inside slot's rectangle, to one pixel; else what is wrong.
inline QString slotMismatch(const QImage &page, int slot, int dpi, const QColor &colour)
{
    const QRect expected = slotOnSheet(slot, dpi);
    const QPoint centre = expected.center();
    if (!nearColour(page.pixelColor(centre), colour))
        return QStringLiteral("slot %1 centre is %2").arg(slot).arg(page.pixelColor(centre).name());
    const auto [left, right] = inkExtent(page, true, centre.y(), expected.left() - 20, expected.right() + 20);
    const auto [top, bottom] = inkExtent(page, false, centre.x(), expected.top() - 20, expected.bottom() + 20);
    if (qAbs(left - expected.left()) <= 1 && qAbs(right - expected.right()) <= 1 && qAbs(top - expected.top()) <= 1 &&
        qAbs(bottom - expected.bottom()) <= 1)
        return {};
    return QStringLiteral("slot %1: printed (%2, %3)-(%4, %5), expected (%6, %7)-(%8, %9)")
        .arg(slot)
        .arg(left)
        .arg(top)
        .arg(right)
        .arg(bottom)
        .arg(expected.left())
        .arg(expected.top())
        .arg(expected.right())
        .arg(expected.bottom());
}
