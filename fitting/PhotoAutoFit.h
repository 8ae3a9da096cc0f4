#pragma once

#include "fitting/FaceFinder.h"
#include "fitting/LayerRect.h"

#include <QImage>
#include <QString>
#include <memory>
#include <optional>

class FittingArea;
class UserDialogs;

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

    // The command on the fitting area.
    void run(FittingArea &area, UserDialogs &dialogs);

    // "Přizpůsobit účes": the hairstyle layer's rectangle that seats a hairstyle bitmap's face
    // opening on the face of `photo` drawn at `photoRect` (the hairstyle's default rectangle
    // when it has no opening to recognise); nothing when the photo shows no face. The photo
    // layer stays.
    std::optional<LayerRect> hairstyleRectFor(const QImage &photo, const LayerRect &photoRect, const QImage &hairstyle,
                                              QRgb key, bool mirrored = false);
    void fitHairstyle(FittingArea &area, UserDialogs &dialogs);

    static QString noFaceText();

private:
    // The face of the picture last searched: fitting the hairstyle after the photo, or one
    // hairstyle after another, searches a large photo once.
    std::optional<FoundFace> faceOf(const QImage &picture);

    std::unique_ptr<FaceFinder> m_finder;
    qint64 m_searchedKey = 0;
    std::optional<FoundFace> m_searchedFace;
};
