#pragma once

#include "platform/DialogStartFolder.h"
#include "platform/UserDialogs.h"

#include <QDir>

class QWidget;

// The dialogs a person sees: QMessageBox, Qt's own QFileDialog with a picture preview
// beside it, and QPrintDialog. The file dialogs open where DialogStartFolder says.
class QtUserDialogs : public UserDialogs
{
public:
    explicit QtUserDialogs(QWidget *owner = nullptr) : m_owner(owner), m_startFolder(QDir::currentPath()) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    // The folder holding the catalogue's data/ (until set, the working folder at creation).
    void setApplicationFolder(const QString &folder) { m_startFolder = DialogStartFolder(folder); }

    void showWarning(const QString &text) override;
    void showError(const QString &text) override;
    void showMessage(const QString &text, const QString &caption, MessageIcon icon) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    FileDialogResult openFile(const FileDialogRequest &request) override;
    FileDialogResult saveFile(const FileDialogRequest &request) override;
    std::unique_ptr<PrinterCanvas> choosePrinter() override;

private:
    FileDialogResult runFileDialog(const FileDialogRequest &request, bool save);

    QWidget *m_owner;
    DialogStartFolder m_startFolder;
};
