#pragma once

#include "fitting/OwnHair.h"
#include "fitting/OwnHairSwitch.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class FittingArea;
class UserDialogs;

// "Skrýt vlastní vlasy": the photo layer shows the photo with the client's own hair filled in,
// or the photo as opened. The hair is found by the learned models around the face they find
// in the photo; only a photo without a face is refused (the user is told, nothing changes).
class HideOwnHair
{
public:
    using Finder = std::function<std::optional<OwnHairMasks>(const QImage &photo)>;

    // The models are read at the first search unless a finder is given (tests give stand-ins).
    explicit HideOwnHair(Finder finder = nullptr);
    ~HideOwnHair();

    void setFinder(Finder finder);

    // The command: switches the photo layer's picture; afterwards isOn() tells the state.
    void run(FittingArea &area, UserDialogs &dialogs);
    // A new photo has been put into the photo layer: off, and nothing computed is kept.
    void photoReplaced() { m_switch.photoReplaced(); }
    bool isOn() const { return m_switch.isOn(); }
    // The switch as a value, for undo to put back.
    const OwnHairSwitch &state() const { return m_switch; }
    void restore(const OwnHairSwitch &state) { m_switch = state; }

private:
    std::optional<OwnHairMasks> find(const QImage &photo);

    OwnHairSwitch m_switch;
    Finder m_finder;
    std::unique_ptr<OwnHairFinder> m_models;
};
