/*
 * Carries out the fitting area's commands by reading the layers' rectangles from the FittingLayers
 * object, computing new ones with the LayerGeometry helpers and writing them back, so that whoever
 * keeps the layers, the area or a test value, shows each change. Only the guide-line and
 * drag-photo flags and the drag under way live here; the photo's size is read from the layers.
 * Mouse drags go through LayerDrag, which decides which layer moves.
 */
#include "fitting/FittingCommands.h"

#include <cmath>

#include "fitting/AspectFit.h"
#include "fitting/PhotoFilters.h"
#include "platform/PictureLoader.h"
#include "platform/UserDialogs.h"

#include <QDir>
#include <QFileInfo>

using namespace LayerGeometry;

void FittingCommands::reset()
{
    m_guideLinesShown = false;
    m_dragPhoto = false;
}

void FittingCommands::movePhoto(int dx, int dy)
{
    setPhoto(moved(photo(), dx, dy));
}

void FittingCommands::photoToDefaultPosition()
{
    setPhoto(movedTo(photo(), PhotoDefaultLeft, PhotoDefaultTop));
}

void FittingCommands::enlargePhoto()
{
    setPhoto(enlarged(photo()));
}

void FittingCommands::shrinkPhoto()
{
    setPhoto(shrunk(photo()));
}

void FittingCommands::photoToDefaultSize()
{
    setPhoto(PhotoDefaultSize);
    // The default size is then reshaped to the photo's own proportions inside the hairstyle's
    // frame.
    fitPhotoToHairstyle();
}

void FittingCommands::enlargeHairstyle()
{
    setHairstyle(enlarged(hairstyle()));
}

void FittingCommands::shrinkHairstyle()
{
    setHairstyle(shrunk(hairstyle()));
}

void FittingCommands::hairstyleToDefault()
{
    setHairstyle(HairstyleDefault);
}

void FittingCommands::turnPhoto(double degrees)
{
    // std::remainder gives a result in [-180, 180]: for example 170 + 20 = 190 becomes -170, and
    // -90 - 90 gives -180, which is folded to 180 below.
    double turned = std::remainder(m_layers.photoDegrees() + degrees, 360.0);
    if (turned == -180.0)
        turned = 180.0;
    // Whole steps of one degree stay whole: no drift from adding binary fractions.
    if (std::abs(turned - std::round(turned * 1e6) / 1e6) < 1e-9)
        turned = std::round(turned * 1e6) / 1e6;
    m_layers.setPhotoDegrees(turned);
    // Turning always switches the continued backdrop on; only photoUpright switches it off again.
    m_layers.setBackdropContinued(true);
}

void FittingCommands::photoUpright()
{
    m_layers.setPhotoDegrees(0);
    m_layers.setBackdropContinued(false);
}

void FittingCommands::toggleGuideLines()
{
    m_guideLinesShown = !m_guideLinesShown;
}

void FittingCommands::toggleDragPhoto()
{
    m_dragPhoto = !m_dragPhoto;
}

QImage FittingCommands::openPhoto(UserDialogs &dialogs)
{
    FileDialogRequest request;
    request.filters = openPhotoFilters();
    request.selectedFilter = 0;
    const FileDialogResult chosen = dialogs.openFile(request);
    QImage opened;
    if (chosen.accepted) {
        // The working folder follows the folder the file was chosen in; no path of ours depends on it.
        QDir::setCurrent(QFileInfo(chosen.fileName).absolutePath());
        // Decoded before anything changes: a refused file leaves picture and sizes alone.
        opened = PictureLoader::loadFile(chosen.fileName);
        // An empty or refused picture keeps the previous size, which the fit that follows then
        // uses.
        if (opened.width() > 0 && opened.height() > 0)
            m_layers.setPhotoSize(opened.size());
    }
    return opened;
}

void FittingCommands::photoTaken(const QImage &photo)
{
    if (photo.width() > 0 && photo.height() > 0)
        m_layers.setPhotoSize(photo.size());
}

void FittingCommands::fitPhotoToHairstyle()
{
    const LayerRect frame = hairstyle();
    const QSize size = m_layers.photoSize();
    // Sized from the stored photo size, not the current layer rectangle, so repeated fits do not
    // accumulate rounding.
    const FitSize fit = aspectFit(size.width(), size.height(), frame.width, frame.height);
    setPhoto(resized(photo(), fit.width, fit.height));
}

FittingLayer FittingCommands::press(FittingLayer sender, int x, int y)
{
    return m_drag.press(sender, x, y, m_dragPhoto, photo(), hairstyle());
}

void FittingCommands::move(FittingLayer sender, int x, int y)
{
    // A step may name a layer other than the sender, and no step means nothing changes.
    if (const auto step = m_drag.move(sender, x, y, m_dragPhoto, photo(), hairstyle()))
        m_layers.setLayerRect(step->layer, step->rect);
}

bool FittingCommands::release(FittingLayer sender)
{
    // True only when LayerDrag reports that a capture ends.
    return m_drag.release(sender, m_dragPhoto).has_value();
}
