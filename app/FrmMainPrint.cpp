// Printing: all snapshots, or the shown one placed on the sheet.
#include "app/TFrmMain.h"

#include "output/TFrmNahled.h"
#include "platform/PictureBox.h"
#include "platform/PrinterCanvas.h"
#include "platform/UserDialogs.h"

namespace {

const QString NothingToPrint = QStringLiteral("Není uložen žádný obrázek, nelze tisknout.");

} // namespace

PrintContext TFrmMain::printContext()
{
    PrintContext context;
    context.dialogs = &dialogs();
    context.mainWindow = this;
    context.shownSnapshot = m_album.shownPicture();
    context.printSlots = &m_printSlots;
    context.offsets = &m_printOffsets;
    context.slotsChanged = [this] {
        for (int k = 0; k < PrintSlotCount; ++k)
            ImageX[k]->setPicture(m_printSlots.picture(k));
    };
    return context;
}

void TFrmMain::ToolButton3Click()
{
    if (m_album.count() == 0) {
        dialogs().showWarning(NothingToPrint);
        return;
    }
    std::unique_ptr<PrinterCanvas> printer = dialogs().choosePrinter();
    if (printer)
        PrintAllSnapshots(*printer, printContext(), m_album.store().pictures());
}

void TFrmMain::TiskClick()
{
    if (m_album.count() == 0) {
        dialogs().showWarning(NothingToPrint);
        return;
    }
    m_frmNahled->setPrintContext(printContext());
    m_frmNahled->exec();
}
