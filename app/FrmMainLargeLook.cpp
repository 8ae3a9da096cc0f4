// Our own commands that show a look large: the presentation to the client and the large
// export. Both draw the look the fitting area shows from the photo's own pixels.
#include "app/TFrmMain.h"

#include "album/LookCaption.h"
#include "album/PresentationWindow.h"
#include "catalogue/HairstyleMaster.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "colour/HSVBox.h"
#include "fitting/FittingArea.h"
#include "output/OverviewExport.h"
#include "platform/PictureBox.h"

#include <QFileInfo>

namespace {

// Whether the hairstyle shows its own colours: nothing added since it was loaded.
bool showsOwnColours(const HairstyleColouring &colouring)
{
    const QImage &loaded = colouring.loaded();
    return colouring.shown() == (colouring.mirrored() ? loaded.mirrored(true, false) : loaded);
}

} // namespace

ShownLook TFrmMain::currentShownLook() const
{
    const LayerRect photo = Panel3->photoRect();
    const LayerRect hairstyle = Panel3->hairstyleRect();
    ShownLook look;
    look.after.photo = {ImgFoto->picture(), photo.left, photo.top, photo.width, photo.height, std::nullopt};
    look.after.hairstyle = {ImgUces->picture(), hairstyle.left,   hairstyle.top,
                            hairstyle.width,    hairstyle.height, ImgUces->keyColour()};
    look.after.photo.degrees = Panel3->photoDegrees();
    look.after.photo.continueBackdrop = Panel3->backdropContinued();
    // The hairstyle's master, when the shown hairstyle came from a file that has one: drawn
    // at its own resolution, coloured and mirrored as the bitmap is, instead of the key.
    if (!m_hairstyleFile.isEmpty() && m_hairstyleFileKey == m_colouring.loaded().cacheKey() &&
        !m_colouring.loaded().isNull()) {
        if (!m_hairstyleMasterRead) {
            m_hairstyleMaster = HairstyleMaster::loadMaster(m_hairstyleFile);
            m_hairstyleMasterRead = true;
        }
        if (!m_hairstyleMaster.isNull()) {
            const QImage master = m_colouring.colouredLikeShown(m_hairstyleMaster);
            look.after.hairstyle.picture = master;
            look.after.hairstyle.key = std::nullopt;
            look.after.hairstyleAlpha = master;
        }
    }
    // Before is the photo as opened, also while the own hair is hidden.
    look.before = m_hideOwnHair.isOn() ? m_hideOwnHair.state().pictures().value(0) : ImgFoto->picture();

    QString name;
    if (m_thumbnailStrip)
        if (const ThumbnailTile *tile = m_thumbnailStrip->tileAt(m_thumbnailStrip->selectedIndex()))
            name = QFileInfo(tile->fileName()).completeBaseName();
    const RgbBytes rgb = HSVBoxControl->colour().rgb;
    const QColor picked(rgb.red, rgb.green, rgb.blue);
    look.caption = showsOwnColours(m_colouring) ? LookCaption::caption(name, Qt::black, false)
                                                : LookCaption::caption(name, picked, m_colouring.naturalMode());
    return look;
}

void TFrmMain::UkazatKlientce1Click()
{
    if (m_presentation) {
        m_presentation->activateWindow();
        return;
    }
    m_presentation = new PresentationWindow({currentShownLook()}, 0, screen());
    m_presentation->showFullScreen();
    m_presentation->activateWindow();
}

void TFrmMain::ExportovatVelkyObrazek1Click()
{
    const ShownLook look = currentShownLook();
    LookRenderer renderer;
    exportLargePicture(dialogs(), renderer.render(look.after, LookRenderer::handOverSize(look.after)));
}
