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
// The masks of the last photo searched are kept here, so switching again, colouring and a
// corrected mask need no new search; the look keeps the hair mask itself.
class HideOwnHair
{
public:
    using Finder = std::function<std::optional<OwnHairMasks>(const QImage &photo)>;
    // What a search found: nothing when the photo holds no face.
    using Found = std::optional<OwnHairMasks>;

    // The models are read at the first search unless a finder is given (tests give stand-ins).
    explicit HideOwnHair(Finder finder = nullptr);
    ~HideOwnHair();

    void setFinder(Finder finder);
    // The search the commands would run for `photo`, to be run anywhere (a worker thread): it
    // shares nothing with this object but the models, which it keeps alive. One at a time.
    std::function<Found()> search(const QImage &photo);
    // Whether the masks of `photo` are known (found or refused), so the commands search no more.
    bool searched(const QImage &photo) const;
    // A search's result, kept for `photo`.
    void keep(const QImage &photo, Found found);
    // The photo with the hair of `mask` filled in, made elsewhere (a worker thread).
    void keepFilled(const QImage &photo, const QImage &mask, const QImage &filled);

    // The command on the look: switches the picture its photo layer shows. The natural size
    // and the layer's rectangle stay. Colouring goes off.
    void run(Look &look, UserDialogs &dialogs);
    // The look's hair mask found, if it is not there yet; false (and the user told) when the
    // photo holds no face.
    bool ensureMask(Look &look, UserDialogs &dialogs);
    // The look's hair mask was corrected: the filled-in photo follows it.
    void maskChanged(Look &look, UserDialogs &dialogs);

private:
    // The masks of the look's photo with its hair mask; nothing (the user told) without a face.
    Found masksOf(const Look &look, UserDialogs &dialogs);

    Finder m_finder;
    std::shared_ptr<OwnHairFinder> m_models;
    // The photo filled in by its masks, the fill kept.
    QImage fill(const QImage &photo, const OwnHairMasks &masks);

    qint64 m_searchedKey = 0;
    Found m_found;
    qint64 m_filledPhotoKey = 0;
    qint64 m_filledMaskKey = 0;
    QImage m_filled;
};
