#include "output/PrintHolders.h"

#include <QWidget>

PrintSlots::PrintSlots(QImage blank) : m_blank(std::move(blank))
{
    clear();
}

void PrintSlots::clear()
{
    for (PrintHolder &holder : m_holders)
        holder = {m_blank, HolderSize};
}

int PrintContext::pixelsPerInch() const
{
    return mainWindow->logicalDpiX();
}

void PrintSlotPage(PrinterCanvas &canvas, const PrintContext &context, const std::vector<PrintPlacement> &placements)
{
    if (context.slotsChanged)
        context.slotsChanged();
    PrintPage(canvas, context.pixelsPerInch(), *context.offsets, context.printSlots->holders(), placements);
}

void PrintAllSnapshots(PrinterCanvas &canvas, const PrintContext &context, const QList<QImage> &snapshots)
{
    context.printSlots->clear();
    for (int k = 0; k < snapshots.size() && k < PrintSlotCount; ++k)
        context.printSlots->put(k, snapshots[k]);
    PrintSlotPage(canvas, context, SlotPlacements());
}
