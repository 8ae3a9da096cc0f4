#pragma once

#include "fitting/FaceFinder.h"
#include "fitting/LayerRect.h"

#include <QString>
#include <memory>
#include <optional>

class UserDialogs;
struct Look;

// "Přizpůsobit fotku automaticky": puts the face of the photo layer's picture on the guide
// lines (eyes' middle on the eye line and the centre line, mouth on the mouth line) by
// setting the photo layer's rectangle, one scale for both directions. The hairstyle layer
// stays. Without a face nothing changes and the user is told so.
class PhotoAutoFit
{
public:
    // The finder is made at the first fit unless one is given (tests give stand-ins).
    explicit PhotoAutoFit(std::unique_ptr<FaceFinder> finder = nullptr);
    ~PhotoAutoFit();

    void setFinder(std::unique_ptr<FaceFinder> finder);
    FaceFinder &finder();

    // The photo layer's rectangle for `picture`, nothing when it shows no face.
    std::optional<LayerRect> rectFor(const QImage &picture);

    // The command on the look: the photo layer's rectangle for the picture it shows.
    void run(Look &look, UserDialogs &dialogs);

    static QString noFaceText();

private:
    std::unique_ptr<FaceFinder> m_finder;
};
