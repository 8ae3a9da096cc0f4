#pragma once

#include "fitting/FaceFinder.h"
#include "fitting/LayerRect.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class UserDialogs;
struct Look;

// "Přizpůsobit fotku automaticky": puts the face of the photo layer's picture on the guide
// lines (the pupils levelled, their middle on the eye line and the centre line, the lips'
// line on the mouth line) by setting the photo layer's rectangle, one scale for both
// directions, and its turn. The hairstyle layer stays. Without a face nothing changes and
// the user is told so. The program's finder reads face landmarks.
class PhotoAutoFit
{
public:
    // The finder is made at the first fit unless one is given (tests give stand-ins).
    explicit PhotoAutoFit(std::unique_ptr<FaceFinder> finder = nullptr);
    ~PhotoAutoFit();

    void setFinder(std::unique_ptr<FaceFinder> finder);
    // The finder the program uses, on face landmarks.
    static std::unique_ptr<FaceFinder> programFinder();
    FaceFinder &finder();

    // The photo layer's rectangle and turn for `picture`: the eyes levelled, their middle on
    // the eye line and the centre line, the lips' line on the mouth line. Nothing when it
    // shows no face.
    struct Fit
    {
        LayerRect rect;
        double degrees = 0;
    };
    std::optional<Fit> fitFor(const QImage &picture);
    std::optional<LayerRect> rectFor(const QImage &picture);

    // The command on the look: the photo layer's rectangle for the picture it shows.
    void run(Look &look, UserDialogs &dialogs);

    // "Přizpůsobit účes": the hairstyle layer's rectangle that seats a hairstyle bitmap's face
    // opening on the face of `photo` drawn at `photoRect` (the hairstyle's default rectangle
    // when it has no opening to recognise); nothing when the photo shows no face. The photo
    // layer stays.
    std::optional<LayerRect> hairstyleRectFor(const QImage &photo, const LayerRect &photoRect, const QImage &hairstyle,
                                              QRgb key, bool mirrored = false, double photoDegrees = 0);
    // The command on the look; `key` is the key colour of the hairstyle as shown.
    void fitHairstyle(Look &look, QRgb key, UserDialogs &dialogs);

    static QString noFaceText();

private:
    // The face of the picture last searched: fitting the hairstyle after the photo, or one
    // hairstyle after another, searches a large photo once.
    std::optional<FoundFace> faceOf(const QImage &picture);

    std::unique_ptr<FaceFinder> m_finder;
    qint64 m_searchedKey = 0;
    std::optional<FoundFace> m_searchedFace;
};
