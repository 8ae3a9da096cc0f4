#include "platform/QtPrinterCanvas.h"

#include "platform/PlatformError.h"

#include <QPrinter>
#include <dlfcn.h>

namespace {

// The outcome of the last request to the print server, when the process talks to one. Qt
// hands a finished page to CUPS without looking at the answer; libcups keeps it, so it is
// read from there. libcups is only asked when Qt has already loaded it.
struct QueueAnswer
{
    bool refused = false;
    QString reason;
};

QueueAnswer lastQueueAnswer()
{
    void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return {};
    using LastError = int (*)();
    using LastErrorString = const char *(*)();
    const auto lastError = reinterpret_cast<LastError>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString = reinterpret_cast<LastErrorString>(dlsym(cups, "cupsLastErrorString"));
    QueueAnswer answer;
    // IPP status codes from 0x0400 on are errors of the client's request or of the server.
    constexpr int FirstError = 0x0400;
    if (lastError && lastError() >= FirstError) {
        answer.refused = true;
        answer.reason = lastErrorString ? QString::fromLocal8Bit(lastErrorString()) : QString();
    }
    dlclose(cups);
    return answer;
}

} // namespace

QtPrinterCanvas::QtPrinterCanvas(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {}

QtPrinterCanvas::~QtPrinterCanvas()
{
    if (m_painter.isActive())
        m_painter.end();
    if (m_file)
        m_printer->setOutputFileName(m_file->target());
}

int QtPrinterCanvas::resolutionX() const
{
    return m_printer->resolution();
}

int QtPrinterCanvas::resolutionY() const
{
    return m_printer->resolution();
}

QSize QtPrinterCanvas::printableSize() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().size();
}

int QtPrinterCanvas::physicalOffsetX() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().left() -
           m_printer->paperRect(QPrinter::DevicePixel).toRect().left();
}

int QtPrinterCanvas::physicalOffsetY() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().top() -
           m_printer->paperRect(QPrinter::DevicePixel).toRect().top();
}

void QtPrinterCanvas::setTitle(const QString &title)
{
    m_printer->setDocName(title);
}

void QtPrinterCanvas::beginDoc()
{
    const QString target = m_printer->outputFileName();
    if (!target.isEmpty()) {
        m_file = std::make_unique<PrintFile>(target);
        m_printer->setOutputFileName(m_file->temporaryPath());
    }
    if (!m_painter.begin(m_printer.get()))
        throw PlatformError(QStringLiteral("Printer selected is not valid"));
}

void QtPrinterCanvas::drawPicture(const QRect &target, const QImage &picture)
{
    if (!m_painter.isActive())
        throw PlatformError(QStringLiteral("Printing not in progress"));
    m_painter.drawImage(target, picture);
}

void QtPrinterCanvas::endDoc()
{
    if (!m_painter.isActive())
        return;
    if (!m_painter.end())
        throw PlatformError(QStringLiteral("Printing failed"));
    if (m_file) {
        const std::unique_ptr<PrintFile> file = std::move(m_file);
        m_printer->setOutputFileName(file->target());
        file->commit();
        return;
    }
    const QueueAnswer answer = lastQueueAnswer();
    if (answer.refused)
        throw PlatformError(QStringLiteral("Cannot print to \"%1\". %2").arg(m_printer->printerName(), answer.reason));
}
