#pragma once

#include "colour/HairstyleColouring.h"
#include "colour/HsvBoxModel.h"
#include "colour/OwnHairColour.h"
#include "fitting/FittingCommands.h"
#include "fitting/HairMaskBrush.h"
#include "fitting/HideOwnHair.h"
#include "fitting/LookFittingLayers.h"
#include "fitting/PhotoAutoFit.h"
#include "platform/LookOwner.h"

#include <QImage>
#include <QString>

#include <optional>

class UserDialogs;

// Every command that changes the look, as a function of its owner: each runs as one step
// of the history named in Czech, and tells nothing but the owner. The window's handlers
// call these; tests call them without a window.
class LookCommands
{
public:
    LookCommands(LookOwner &owner, UserDialogs &dialogs);

    // The look a new window starts with: the start-up photo, the layers where they start.
    static Look startLook();
    // The photo "Výchozí fotka" puts in the photo layer.
    const QImage &defaultPhoto() const { return m_defaultPhoto; }
    void setDefaultPhoto(const QImage &photo) { m_defaultPhoto = photo; }

    // Where the own hair's search runs: `work` somewhere (the window: a worker thread), then
    // `done` back on this thread. `busy` tells when a search starts and ends. Without it the
    // search runs within the command.
    using Background = std::function<void(std::function<void()> work, std::function<void()> done)>;
    void setBackground(Background run, std::function<void(bool busy)> busy);
    // A search for the own hair is under way; the own-hair commands wait for it.
    bool searching() const { return m_searching; }

    LookOwner &owner() { return m_owner; }
    const Look &look() const { return m_owner.look(); }
    FittingCommands &fitting() { return m_fitting; }
    const FittingCommands &fitting() const { return m_fitting; }
    PhotoAutoFit &photoAutoFit() { return m_photoAutoFit; }
    HideOwnHair &hideOwnHair() { return m_hideOwnHair; }

    // --- The layers -------------------------------------------------------------------
    void movePhoto(int dx, int dy);
    void photoToDefaultPosition();
    void enlargePhoto();
    void shrinkPhoto();
    void photoToDefaultSize();
    void enlargeHairstyle();
    void shrinkHairstyle();
    void hairstyleToDefault();
    void autoFitPhoto();
    // "Přizpůsobit účes": the hairstyle's face opening seated on the photo's face.
    void fitHairstyle();
    // Turns the photo by `degrees` more, clockwise positive.
    void turnPhoto(double degrees);
    // A mouse drag of a layer, one step from the press to the release (see FittingCommands).
    FittingLayer press(FittingLayer sender, int x, int y);
    void move(FittingLayer sender, int x, int y);
    bool release(FittingLayer sender);

    // --- The photo --------------------------------------------------------------------
    void openPhoto();
    void takePhoto(const QImage &photo);
    void showDefaultPhoto();
    void toggleOwnHair();
    // "Barvit vlastní vlasy": the own hair in the box's colour, the hairstyle not drawn.
    void toggleOwnHairColour();

    // "Upravit masku vlasů": while on, the mouse paints the own-hair mask (found first) instead
    // of moving the layers. Not part of the look; a refusal leaves it off.
    void toggleMaskEditing();
    // A photo without a mask (another photo, the search undone) ends it.
    bool maskEditing() const { return m_maskEditing && !look().photo.hairMask.isNull(); }
    HairMaskBrush &brush() { return m_brush; }
    // A stroke of the brush at a point of the fitting area, adding hair or taking it away;
    // one step from its start to its finish, after which hiding and colouring follow the mask.
    void startMaskStroke(QPointF areaPoint, bool add);
    void moveMaskStroke(QPointF areaPoint);
    void finishMaskStroke();
    bool strokeUnderWay() const { return m_stroke.has_value(); }

    // --- The hairstyle and its colours -------------------------------------------------
    // A hairstyle as loaded, tinted with the box's colour; no step of its own.
    // `file` is where it was read from, if from a file.
    void loadHairstyle(const QImage &bitmap, const QString &file = {});
    // The tile `fileName` of `category` chosen, bringing its hairstyle read from `file`.
    void chooseHairstyle(const QString &category, const QString &fileName, const QImage &bitmap,
                         const QString &file = {});
    // The strip shows `category` with no tile chosen; no step of its own.
    void showCategory(const QString &category);
    // A colour picked in the box; a pick from press to release is one step.
    void startPick();
    void pickColour(const HsvBoxModel::Colour &colour);
    void finishPick();
    void resetColour();
    void setNatural(bool natural);
    // A named natural colour: the natural tint with that colour, the box's markers on it.
    void chooseNamedColour(const QString &name, QRgb colour);
    void mirrorHairstyle();

    // The look as the album keeps it: the 229 x 312 snapshot the two layers compose.
    QImage snapshot() const;

private:
    void placementStep(const QString &text, void (FittingCommands::*command)());
    // A new photo in the photo layer: as opened, own hair shown.
    static void putPhoto(Look &look, const QImage &photo);
    // Whether an own-hair command must search the photo first (in the background).
    bool needsSearch(bool forHiding) const;
    // Searches the photo in the background, and prepares there what the command needs next
    // (the fill, the hair's analysis), then runs `command` as it would have run; its result is
    // dropped when the photo changed meanwhile.
    enum class Prepare { Masks, Fill, Tint };
    void searchThen(Prepare prepare, std::function<void()> command);
    // The colouring as the look has it, changed by `change`, back into the look.
    void recolour(Look &look, const std::function<void(HairstyleColouring &)> &change);

    LookOwner &m_owner;
    UserDialogs &m_dialogs;
    LookFittingLayers m_layers{m_owner};
    FittingCommands m_fitting{m_layers};
    HideOwnHair m_hideOwnHair; // reads its models at its first use
    PhotoAutoFit m_photoAutoFit;
    HairstyleColouring m_colouring; // the worker; the look keeps its state
    OwnHairColour m_ownHairColour;  // keeps the hair's analysis; the look keeps the result
    QImage m_defaultPhoto;
    Background m_background;
    std::function<void(bool)> m_busy;
    bool m_searching = false;
    bool m_maskEditing = false;
    HairMaskBrush m_brush;
    struct Stroke
    {
        QPointF last; // in photo pixels
        bool add = true;
    };
    std::optional<Stroke> m_stroke;
    void strokeTo(QPointF areaPoint);
};
