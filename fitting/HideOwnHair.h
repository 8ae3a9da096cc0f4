#pragma once

#include "fitting/OwnHair.h"
#include "fitting/OwnHairSwitch.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>

class UserDialogs;
struct Look;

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

    // The command on the look: switches the picture its photo layer shows. The natural size
    // and the layer's rectangle stay.
    void run(Look &look, UserDialogs &dialogs);

private:
    std::optional<OwnHairMasks> find(const QImage &photo);

    Finder m_finder;
    std::unique_ptr<OwnHairFinder> m_models;
};
