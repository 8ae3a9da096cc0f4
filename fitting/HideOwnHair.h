#pragma once

#include "fitting/FaceFinder.h"
#include "fitting/FaceFit.h"
#include "fitting/LayerRect.h"
#include "fitting/OwnHairSwitch.h"

#include <QSize>
#include <memory>
#include <optional>

class UserDialogs;
struct Look;

// The face of a picture drawn into the photo layer's rectangle, read off the guide lines: the
// picture's rows under the eye and mouth lines and its column under the centre line. Nothing
// for a rectangle of no width or height.
std::optional<FaceLines> faceOnGuideLines(const LayerRect &photo, QSize picture, const GuideTargets &lines);

// "Skrýt vlastní vlasy": the photo layer shows the photo with the client's own hair filled in,
// or the photo as opened. The face is read off the guide lines while they are shown (the
// user has aligned the photo to them), otherwise the face finder looks for it. When no face
// or no hair can be found the user is told so and nothing changes.
class HideOwnHair
{
public:
    // The finder is made at the first search unless one is given (tests give stand-ins).
    explicit HideOwnHair(std::unique_ptr<FaceFinder> finder = nullptr);
    ~HideOwnHair();

    void setFinder(std::unique_ptr<FaceFinder> finder);

    // The command on the look: switches the picture its photo layer shows. The natural size
    // and the layer's rectangle stay.
    void run(Look &look, bool guideLinesShown, UserDialogs &dialogs);

private:
    FaceFinder &finder();

    std::unique_ptr<FaceFinder> m_finder;
};
