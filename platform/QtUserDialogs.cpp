#include "platform/QtUserDialogs.h"

#include "platform/ApplicationTitle.h"
#include "platform/DialogStart.h"
#include "platform/FileDialogFilters.h"
#include "platform/PicturePreviewPane.h"
#include "platform/QtPrinterCanvas.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The preview pane as a column of its own at the right of Qt's dialog.
void addPreview(QFileDialog &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (grid == nullptr)
        return;
    auto *preview = new PicturePreviewPane(&dialog);
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreviewPane::showFile);
}

} // namespace

FileDialogResult QtUserDialogs::runFileDialog(const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(m_owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    dialog.setDirectory(m_startFolder.folderFor(QDir::currentPath()));
    FileDialogFilters::apply(dialog, request.filters, request.selectedFilter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    const DialogStart start = dialogStartFor(request.fileName);
    if (!start.folder.isEmpty())
        dialog.setDirectory(start.folder);
    if (!start.name.isEmpty())
        dialog.selectFile(start.name);
    addPreview(dialog);

    FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    result.accepted = true;
    result.fileName = dialog.selectedFiles().constFirst();
    result.selectedFilter = FileDialogFilters::selectedIndex(dialog, request.filters);
    m_startFolder.chosen(result.fileName);
    return result;
}

void QtUserDialogs::showWarning(const QString &text)
{
    showMessage(text, QStringLiteral("Warning"), MessageIcon::Warning);
}

void QtUserDialogs::showError(const QString &text)
{
    showMessage(text, applicationTitle(), MessageIcon::Error);
}

void QtUserDialogs::showMessage(const QString &text, const QString &caption, MessageIcon icon)
{
    QMessageBox box(toQtIcon(icon), caption, text, QMessageBox::Ok, m_owner);
    box.exec();
}

bool QtUserDialogs::askYesNo(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, m_owner);
    return box.exec() == QMessageBox::Yes;
}

FileDialogResult QtUserDialogs::openFile(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

FileDialogResult QtUserDialogs::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

std::unique_ptr<PrinterCanvas> QtUserDialogs::choosePrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_owner);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<QtPrinterCanvas>(std::move(printer));
}
