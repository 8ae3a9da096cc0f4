// Our own commands that show a look large: the presentation to the client and the large
// export. Both draw the current look from the photo's own pixels.
#include "app/TFrmMain.h"

#include "album/LookCaption.h"
#include "album/PresentationWindow.h"
#include "output/OverviewExport.h"
#include "platform/PictureBox.h"

#include <QFileInfo>

namespace {

// Whether the hairstyle shows its own colours: nothing added since it was loaded.
bool showsOwnColours(const Look::Hairstyle &hairstyle)
{
    return hairstyle.shown == (hairstyle.mirrored ? hairstyle.loaded.mirrored(true, false) : hairstyle.loaded);
}

} // namespace

ShownLook TFrmMain::currentShownLook() const
{
    const Look &now = look();
    const LayerRect &photo = now.placement.photo;
    const LayerRect &hairstyle = now.placement.hairstyle;
    ShownLook shown;
    shown.after.photo = {now.photo.shown, photo.left, photo.top, photo.width, photo.height, std::nullopt};
    shown.after.photo.degrees = now.placement.photoDegrees;
    shown.after.photo.continueBackdrop = now.placement.backdropContinued;
    shown.after.hairstyle = {now.showsHairstyle() ? now.hairstyle.shown : QImage(),
                             hairstyle.left,
                             hairstyle.top,
                             hairstyle.width,
                             hairstyle.height,
                             PictureBox::keyColour(now.hairstyle.shown, now.hairstyle.mirrored)};
    // Before is the photo as opened, also while the own hair is hidden.
    shown.before = now.photo.opened;

    if (now.photo.ownHairColoured) {
        shown.caption = LookCaption::caption(QStringLiteral("vlastní vlasy"), now.hairstyle.boxColour, true);
        return shown;
    }
    const QString name = QFileInfo(now.choice.hairstyle).completeBaseName();
    shown.caption = showsOwnColours(now.hairstyle)
                        ? LookCaption::caption(name, Qt::black, false)
                        : LookCaption::caption(name, now.hairstyle.boxColour, now.hairstyle.natural);
    return shown;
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
