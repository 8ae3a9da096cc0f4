// Our own commands that show a look large: the presentation to the client and the large
// export. Both draw looks from the photo's own pixels and the hairstyle's master.
#include "app/TFrmMain.h"

#include "album/PresentationWindow.h"
#include "app/ShownLooks.h"
#include "output/LargeLookPrint.h"
#include "output/OverviewExport.h"
#include "platform/PlatformError.h"
#include "platform/PrinterCanvas.h"
#include "platform/UserDialogs.h"

#include <QDate>

ShownLook TFrmMain::currentShownLook() const
{
    return ShownLooks::of(look(), m_masters);
}

ShownLook TFrmMain::handedOverLook() const
{
    // The snapshot the album shows, when it knows what it was composed from.
    const int cursor = m_album.cursor();
    const QList<Look> &stored = m_album.store().looks();
    if (cursor >= 0 && cursor < stored.size() && !stored.at(cursor).photo.shown.isNull())
        return ShownLooks::of(stored.at(cursor), m_masters);
    return currentShownLook();
}

void TFrmMain::UkazatKlientce1Click()
{
    if (m_presentation) {
        m_presentation->activateWindow();
        return;
    }
    // The album's looks in its order, then the look on the area unless the album holds it:
    // the presentation opens on the look on the area.
    QList<ShownLook> looks = ShownLooks::ofAlbum(m_album.store().pictures(), m_album.store().looks(), m_masters);
    int current = int(m_album.store().looks().indexOf(look()));
    if (current < 0) {
        looks.append(currentShownLook());
        current = int(looks.size() - 1);
    }
    m_presentation = new PresentationWindow(looks, current, screen());
    m_presentation->showFullScreen();
    m_presentation->activateWindow();
}

void TFrmMain::ExportovatVelkyObrazek1Click()
{
    const ShownLook look = handedOverLook();
    LookRenderer renderer;
    exportLargePicture(dialogs(), renderer.render(look.after, LookRenderer::handOverSize(look.after)));
}

void TFrmMain::TisknoutVelkyObrazek1Click()
{
    std::unique_ptr<PrinterCanvas> printer = dialogs().choosePrinter();
    if (!printer)
        return;
    const ShownLook look = handedOverLook();
    const LargeLookPrint::Layout layout =
        LargeLookPrint::layout(printer->printableSize(), printer->resolutionX(), printer->resolutionY(),
                               LookRenderer::handOverSize(look.after));
    if (layout.look.isEmpty())
        throw PlatformError(QStringLiteral("Na papír tiskárny se obrázek nevejde."));
    LookRenderer renderer;
    LargeLookPrint::print(*printer, layout, renderer.render(look.after, layout.look.size()),
                          LargeLookPrint::captionPicture(layout.caption.size(), look.caption, QDate::currentDate()));
}
