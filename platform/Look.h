#pragma once

#include "platform/LayerRect.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Everything a composed result depends on, as one value: the photo, the hairstyle and its
// colours, where the two layers lie, and what was chosen in the catalogue. Pictures are
// shared, so copying a look copies no pixels. A new property of the look is one line in
// the part it belongs to; the owner, the history and the album carry it from there.
struct Look
{
    struct Photo
    {
        QImage opened;             // as opened, taken with the camera, or the default one
        QSize naturalSize{57, 73}; // of the photo opened or taken last: the photo fit keeps it
        QImage shown;              // what the photo layer shows: opened, ownHairless, or the hair coloured
        bool ownHairHidden = false;
        bool ownHairColoured = false; // the own hair in the box's colour; the hairstyle not drawn
        QImage ownHairless;           // the opened photo with its own hair filled in, once found
        // The own hair as found (and corrected by hand), Grayscale8 at the opened photo's size,
        // soft at its edges; null until found. Hiding and colouring both go by it.
        QImage hairMask;

        friend bool operator==(const Photo &, const Photo &) = default;
    };

    struct Hairstyle
    {
        QImage loaded;
        QImage shown; // loaded, tinted with the box's colour, mirrored when asked
        bool mirrored = false;
        bool natural = false; // the natural tint instead of the additive one
        // The colour box: the colour it gives, and where its markers stand (hue 0 .. 359,
        // saturation and value 0 .. 99), which the colour alone does not always tell.
        QColor boxColour{0, 0, 0};
        QColor boxMarkers = QColor::fromHsv(0, 0, 0);
        // The bitmap file it was read from (empty for a picture from elsewhere): a large
        // rendering draws the master beside it.
        QString file;

        friend bool operator==(const Hairstyle &, const Hairstyle &) = default;
    };

    struct Placement
    {
        LayerRect photo;
        LayerRect hairstyle;
        double photoDegrees = 0; // the photo's turn, clockwise about its rectangle's centre
        // The photo's own backdrop continued where it leaves the area uncovered: once the photo
        // has been fitted automatically or turned; a photo placed by hand leaves the bare area.
        bool backdropContinued = false;

        friend bool operator==(const Placement &, const Placement &) = default;
    };

    // The tile chosen in the catalogue strip: its category and its thumbnail's file name
    // (empty while no tile is chosen in the category shown).
    struct Choice
    {
        QString category;
        QString hairstyle;

        friend bool operator==(const Choice &, const Choice &) = default;
    };

    Photo photo;
    Hairstyle hairstyle;
    Placement placement;
    Choice choice;

    friend bool operator==(const Look &, const Look &) = default;

    // Whether the hairstyle layer is drawn: not while the client's own hair is coloured.
    bool showsHairstyle() const { return !photo.ownHairColoured; }
};

// The pictures a look keeps alive.
inline QList<QImage> lookPictures(const Look &look)
{
    return {look.photo.opened,     look.photo.shown,     look.photo.ownHairless,
            look.hairstyle.loaded, look.hairstyle.shown, look.photo.hairMask};
}
