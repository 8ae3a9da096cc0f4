#include "app/LookCommands.h"

#include "album/SnapshotComposer.h"
#include "colour/HairstyleLook.h"
#include "fitting/FittingArea.h"
#include "fitting/LayerRect.h"
#include "platform/PictureBox.h"

#include <exception>
#include <memory>

LookCommands::LookCommands(LookOwner &owner, UserDialogs &dialogs)
    : m_owner(owner), m_dialogs(dialogs),
      m_defaultPhoto(FittingArea::bundledPhoto(QStringLiteral(":/photos/default.jpg")))
{}

Look LookCommands::startLook()
{
    Look look;
    look.photo.opened = FittingArea::bundledPhoto(QStringLiteral(":/photos/startup.jpg"));
    look.photo.shown = look.photo.opened;
    look.placement = {LayerGeometry::PhotoStart, LayerGeometry::HairstyleStart};
    return look;
}

void LookCommands::placementStep(const QString &text, void (FittingCommands::*command)())
{
    m_owner.runAsStep(text, [&] { (m_fitting.*command)(); });
}

void LookCommands::movePhoto(int dx, int dy)
{
    m_owner.runAsStep(QStringLiteral("posun fotky"), [&] { m_fitting.movePhoto(dx, dy); });
}

void LookCommands::photoToDefaultPosition()
{
    placementStep(QStringLiteral("výchozí pozice fotky"), &FittingCommands::photoToDefaultPosition);
}

void LookCommands::enlargePhoto()
{
    placementStep(QStringLiteral("zvětšení fotky"), &FittingCommands::enlargePhoto);
}

void LookCommands::shrinkPhoto()
{
    placementStep(QStringLiteral("zmenšení fotky"), &FittingCommands::shrinkPhoto);
}

void LookCommands::photoToDefaultSize()
{
    placementStep(QStringLiteral("výchozí velikost fotky"), &FittingCommands::photoToDefaultSize);
}

void LookCommands::enlargeHairstyle()
{
    placementStep(QStringLiteral("zvětšení účesu"), &FittingCommands::enlargeHairstyle);
}

void LookCommands::shrinkHairstyle()
{
    placementStep(QStringLiteral("zmenšení účesu"), &FittingCommands::shrinkHairstyle);
}

void LookCommands::hairstyleToDefault()
{
    placementStep(QStringLiteral("výchozí účes"), &FittingCommands::hairstyleToDefault);
}

void LookCommands::autoFitPhoto()
{
    m_owner.change(QStringLiteral("přizpůsobení fotky"), [&](Look &look) { m_photoAutoFit.run(look, m_dialogs); });
}

void LookCommands::fitHairstyle()
{
    m_owner.change(QStringLiteral("přizpůsobení účesu"), [&](Look &look) {
        const QRgb key = PictureBox::keyColour(look.hairstyle.shown, look.hairstyle.mirrored);
        m_photoAutoFit.fitHairstyle(look, key, m_dialogs);
    });
}

void LookCommands::turnPhoto(double degrees)
{
    m_owner.runAsStep(QStringLiteral("otočení fotky"), [&] { m_fitting.turnPhoto(degrees); });
}

FittingLayer LookCommands::press(FittingLayer sender, int x, int y)
{
    // A drag is named by the layer it moved.
    m_owner.startGesture([](const Look &before, const Look &after) {
        return before.placement.photo != after.placement.photo ? QStringLiteral("posun fotky")
                                                               : QStringLiteral("posun účesu");
    });
    return m_fitting.press(sender, x, y);
}

void LookCommands::move(FittingLayer sender, int x, int y)
{
    m_fitting.move(sender, x, y);
}

bool LookCommands::release(FittingLayer sender)
{
    const bool captureEnds = m_fitting.release(sender);
    if (!m_fitting.drag().pressed)
        m_owner.finishGesture();
    return captureEnds;
}

void LookCommands::putPhoto(Look &look, const QImage &photo)
{
    look.photo.opened = photo;
    look.photo.shown = photo;
    look.photo.ownHairHidden = false;
    look.photo.ownHairColoured = false;
    look.photo.ownHairless = QImage();
    look.photo.hairMask = QImage();
    look.placement.photoDegrees = 0;
    look.placement.backdropContinued = false;
}

void LookCommands::openPhoto()
{
    m_owner.runAsStep(QStringLiteral("otevření fotky"), [&] {
        const QImage photo = m_fitting.openPhoto(m_dialogs);
        if (!photo.isNull())
            m_owner.edit([&](Look &look) { putPhoto(look, photo); });
        m_fitting.fitPhotoToHairstyle();
    });
}

void LookCommands::takePhoto(const QImage &photo)
{
    m_owner.runAsStep(QStringLiteral("fotka z kamery"), [&] {
        m_fitting.photoTaken(photo);
        m_owner.edit([&](Look &look) { putPhoto(look, photo); });
        m_fitting.fitPhotoToHairstyle();
    });
}

void LookCommands::showDefaultPhoto()
{
    m_owner.change(QStringLiteral("výchozí fotka"), [&](Look &look) { putPhoto(look, m_defaultPhoto); });
}

void LookCommands::setBackground(Background run, std::function<void(bool)> busy)
{
    m_background = std::move(run);
    m_busy = std::move(busy);
}

bool LookCommands::needsSearch(bool forHiding) const
{
    const Look::Photo &photo = look().photo;
    if (!m_background || m_hideOwnHair.searched(photo.opened))
        return false;
    return photo.hairMask.isNull() || (forHiding && photo.ownHairless.isNull());
}

void LookCommands::searchThen(Prepare prepare, std::function<void()> command)
{
    const QImage photo = look().photo.opened;
    const QImage corrected = look().photo.hairMask;
    // Shared with the work, which may outlive this object (a window closed meanwhile).
    struct Result
    {
        HideOwnHair::Found found;
        QImage hairMask;
        QImage filled;
        std::shared_ptr<const OwnHairTint> tint;
        std::exception_ptr error;
    };
    auto result = std::make_shared<Result>();
    m_searching = true;
    if (m_busy)
        m_busy(true);
    m_background(
        [search = m_hideOwnHair.search(photo), result, photo, corrected, prepare] {
            try {
                result->found = search();
                if (!result->found)
                    return;
                // What the command does next with the masks is slow on a large photo too.
                OwnHairMasks masks = *result->found;
                if (!corrected.isNull())
                    masks.hair = corrected;
                result->hairMask = masks.hair;
                if (prepare == Prepare::Fill)
                    result->filled = OwnHair::hideHair(photo, masks);
                else if (prepare == Prepare::Tint)
                    result->tint = std::make_shared<const OwnHairTint>(photo, masks.hair);
            } catch (...) {
                result->error = std::current_exception();
            }
        },
        [this, photo, result, command = std::move(command)] {
            m_searching = false;
            if (m_busy)
                m_busy(false);
            if (result->error)
                std::rethrow_exception(result->error);
            m_hideOwnHair.keep(photo, std::move(result->found));
            if (!result->filled.isNull())
                m_hideOwnHair.keepFilled(photo, result->hairMask, result->filled);
            if (result->tint)
                m_ownHairColour.keep(photo, result->hairMask, result->tint);
            if (look().photo.opened.cacheKey() == photo.cacheKey())
                command();
        });
}

void LookCommands::toggleOwnHair()
{
    if (m_searching)
        return;
    if (!look().photo.ownHairHidden && needsSearch(true)) {
        searchThen(Prepare::Fill, [this] { toggleOwnHair(); });
        return;
    }
    const QString text = look().photo.ownHairHidden ? QStringLiteral("zobrazení vlastních vlasů")
                                                    : QStringLiteral("skrytí vlastních vlasů");
    m_owner.change(text, [&](Look &look) { m_hideOwnHair.run(look, m_dialogs); });
}

void LookCommands::toggleOwnHairColour()
{
    if (m_searching)
        return;
    if (!look().photo.ownHairColoured && needsSearch(false)) {
        searchThen(Prepare::Tint, [this] { toggleOwnHairColour(); });
        return;
    }
    const bool on = look().photo.ownHairColoured;
    m_owner.change(on ? QStringLiteral("vypnutí barvení vlastních vlasů") : QStringLiteral("barvení vlastních vlasů"),
                   [&](Look &look) {
                       if (on || m_hideOwnHair.ensureMask(look, m_dialogs))
                           m_ownHairColour.setColoured(look, !on);
                   });
}

void LookCommands::toggleMaskEditing()
{
    if (m_searching)
        return;
    if (maskEditing()) {
        m_maskEditing = false;
        return;
    }
    if (look().photo.hairMask.isNull() && needsSearch(false)) {
        searchThen(Prepare::Masks, [this] { toggleMaskEditing(); });
        return;
    }
    // On before the mask comes, so that the views told of it show the mask.
    m_maskEditing = true;
    try {
        m_owner.change(QStringLiteral("nalezení vlastních vlasů"),
                       [&](Look &look) { m_maskEditing = m_hideOwnHair.ensureMask(look, m_dialogs); });
    } catch (...) {
        m_maskEditing = false;
        throw;
    }
}

void LookCommands::startMaskStroke(QPointF areaPoint, bool add)
{
    const Look::Photo &photo = look().photo;
    if (!maskEditing() || m_stroke)
        return;
    m_owner.startGesture([](const Look &, const Look &) { return QStringLiteral("úprava masky vlasů"); });
    const QPointF at =
        HairMaskBrush::toPhoto(areaPoint, look().placement.photo, look().placement.photoDegrees, photo.hairMask.size());
    m_stroke = Stroke{at, add};
    strokeTo(areaPoint);
}

void LookCommands::moveMaskStroke(QPointF areaPoint)
{
    if (m_stroke)
        strokeTo(areaPoint);
}

void LookCommands::strokeTo(QPointF areaPoint)
{
    m_owner.edit([&](Look &look) {
        double scale = 1;
        const QPointF at = HairMaskBrush::toPhoto(areaPoint, look.placement.photo, look.placement.photoDegrees,
                                                  look.photo.hairMask.size(), &scale);
        QImage mask = look.photo.hairMask;
        HairMaskBrush::paint(mask, m_stroke->last, at, m_brush.radius() * scale, m_stroke->add);
        look.photo.hairMask = mask;
        m_stroke->last = at;
    });
}

void LookCommands::finishMaskStroke()
{
    if (!m_stroke)
        return;
    m_stroke.reset();
    try {
        // The filled-in photo and the coloured hair follow the corrected mask.
        m_owner.edit([&](Look &look) {
            m_hideOwnHair.maskChanged(look, m_dialogs);
            m_ownHairColour.show(look);
        });
    } catch (...) {
        m_owner.finishGesture();
        throw;
    }
    m_owner.finishGesture();
}

void LookCommands::recolour(Look &look, const std::function<void(HairstyleColouring &)> &change)
{
    m_colouring.restore(HairstyleLook::colouring(look.hairstyle));
    change(m_colouring);
    HairstyleLook::setColouring(look.hairstyle, m_colouring.state());
    // The client's own hair, while coloured, follows every change of colour in the same step.
    m_ownHairColour.show(look);
}

void LookCommands::loadHairstyle(const QImage &bitmap, const QString &file)
{
    m_owner.edit([&](Look &look) {
        look.hairstyle.file = bitmap.isNull() ? QString() : file;
        const QColor colour = look.hairstyle.boxColour;
        recolour(look, [&](HairstyleColouring &colouring) {
            colouring.load(bitmap);
            colouring.recolour(colour.red(), colour.green(), colour.blue());
        });
    });
}

void LookCommands::chooseHairstyle(const QString &category, const QString &fileName, const QImage &bitmap,
                                   const QString &file)
{
    m_owner.runAsStep(QStringLiteral("výběr účesu"), [&] {
        loadHairstyle(bitmap, file);
        m_owner.edit([&](Look &look) { look.choice = {category, fileName}; });
    });
}

void LookCommands::showCategory(const QString &category)
{
    m_owner.edit([&](Look &look) { look.choice = {category, QString()}; });
}

void LookCommands::startPick()
{
    m_owner.startGesture([](const Look &, const Look &) { return QStringLiteral("barva účesu"); });
}

void LookCommands::pickColour(const HsvBoxModel::Colour &colour)
{
    m_owner.edit([&](Look &look) {
        HairstyleLook::setBox(look.hairstyle, colour);
        recolour(look, [&](HairstyleColouring &colouring) {
            colouring.recolour(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
        });
    });
}

void LookCommands::finishPick()
{
    m_owner.finishGesture();
}

void LookCommands::resetColour()
{
    m_owner.change(QStringLiteral("původní barva účesu"), [&](Look &look) {
        // The loaded colours in either mode: nothing added.
        recolour(look, [](HairstyleColouring &colouring) { colouring.showLoaded(); });
        HsvBoxModel box;
        box.setColour(HairstyleLook::box(look.hairstyle));
        box.setRgb(0, 0, 0);
        HairstyleLook::setBox(look.hairstyle, box.colour());
        m_ownHairColour.show(look);
    });
}

void LookCommands::setNatural(bool natural)
{
    m_owner.change(QStringLiteral("přirozené barvení"), [&](Look &look) {
        const QColor colour = look.hairstyle.boxColour;
        recolour(look, [&](HairstyleColouring &colouring) {
            colouring.setNaturalMode(natural);
            colouring.recolour(colour.red(), colour.green(), colour.blue());
        });
    });
}

void LookCommands::chooseNamedColour(const QString &name, QRgb colour)
{
    // The named colours are meant for the natural tint: added to the hair, they would only
    // lighten it.
    m_owner.change(QStringLiteral("barva vlasů – ") + name, [&](Look &look) {
        HsvBoxModel box;
        box.setColour(HairstyleLook::box(look.hairstyle));
        box.setRgb(qRed(colour), qGreen(colour), qBlue(colour));
        const HsvBoxModel::Colour picked = box.colour();
        HairstyleLook::setBox(look.hairstyle, picked);
        recolour(look, [&](HairstyleColouring &colouring) {
            colouring.setNaturalMode(true);
            colouring.recolour(picked.rgb.red, picked.rgb.green, picked.rgb.blue);
        });
    });
}

void LookCommands::mirrorHairstyle()
{
    m_owner.change(QStringLiteral("zrcadlení účesu"),
                   [&](Look &look) { recolour(look, [](HairstyleColouring &colouring) { colouring.mirror(); }); });
}

QImage LookCommands::snapshot() const
{
    const Look &now = look();
    const LayerRect &photo = now.placement.photo;
    const LayerRect &hairstyle = now.placement.hairstyle;
    ComposeLayer photoLayer{now.photo.shown, photo.left, photo.top, photo.width, photo.height, std::nullopt};
    photoLayer.degrees = now.placement.photoDegrees;
    photoLayer.continueBackdrop = now.placement.backdropContinued;
    const QImage drawn = now.showsHairstyle() ? now.hairstyle.shown : QImage();
    return SnapshotComposer::compose(photoLayer,
                                     {drawn, hairstyle.left, hairstyle.top, hairstyle.width, hairstyle.height,
                                      PictureBox::keyColour(now.hairstyle.shown, now.hairstyle.mirrored)});
}
