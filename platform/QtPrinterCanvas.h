#pragma once

#include "platform/PrintFile.h"
#include "platform/PrinterCanvas.h"

#include <QPainter>
#include <memory>

class QPrinter;

// A printer canvas on a QPrinter (a real printer or a PDF file). A file is printed through
// a temporary file that replaces the target only when complete; a printer queue that
// refuses the job, or a file that could not be written whole, ends the job with a
// PlatformError naming the printer or the file and the reason.
class QtPrinterCanvas : public PrinterCanvas
{
public:
    explicit QtPrinterCanvas(std::unique_ptr<QPrinter> printer);
    ~QtPrinterCanvas() override;

    int resolutionX() const override;
    int resolutionY() const override;
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    QSize printableSize() const override;

    void setTitle(const QString &title) override;
    void beginDoc() override;
    void drawPicture(const QRect &target, const QImage &picture) override;
    void endDoc() override;

    QPrinter &printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    std::unique_ptr<PrintFile> m_file;
};
