#pragma once

#include "colour/Recolourer.h"

#include <QImage>

#include <optional>

// The hairstyle as loaded and as shown: the shown bitmap is always the loaded one plus the
// colour picked last, so picks never pile up, and a later command can start again from the
// loaded bitmap.
class HairstyleColouring
{
public:
    const QImage &loaded() const { return m_loaded; }
    const QImage &shown() const { return m_shown; }

    // A new hairstyle, shown as loaded (not mirrored) until the next recolouring.
    void load(const QImage &bitmap);
    // The loaded hairstyle plus (red, green, blue), clamped per channel, or in the natural
    // mode tinted naturally with that colour; returns what to show.
    const QImage &recolour(int red, int green, int blue);
    // The loaded colours, in either mode (a mirrored hairstyle stays mirrored).
    const QImage &showLoaded();

    // The hairstyle shown left to right. The colour is added before the mirroring, so the
    // key colour stays that of the loaded bitmap's bottom-left pixel, which the mirrored
    // picture holds at its bottom right. Mirroring twice gives back the same pixels.
    bool mirrored() const { return m_mirrored; }
    const QImage &mirror();

    // Everything the hairstyle shows, as a value the history keeps.
    struct State
    {
        QImage loaded;
        QImage shown;
        bool mirrored = false;
        bool natural = false;
        // The colour the shown hairstyle was tinted with; none while it shows its own.
        std::optional<QRgb> tint;

        // The tint only records how the shown pixels came about; equal pictures are one state.
        friend bool operator==(const State &a, const State &b)
        {
            return a.loaded == b.loaded && a.shown == b.shown && a.mirrored == b.mirrored && a.natural == b.natural;
        }
    };
    State state() const { return {m_loaded, m_shown, m_mirrored, naturalMode(), m_tint}; }

    // The colour last added or tinted with (each channel clamped to 0 … 255); none while the
    // hairstyle shows its loaded colours.
    const std::optional<QRgb> &tint() const { return m_tint; }

    // A larger picture of the same hairstyle (a master, any format with alpha) coloured as
    // the shown bitmap is: the same colour added, or tinted naturally with the loaded
    // bitmap's light and shade, and mirrored when it is. Its alpha stays; ARGB32 straight.
    QImage colouredLikeShown(const QImage &master) const;
    void restore(const State &state);

    // Which tint recolour applies: additive (at start) or natural.
    bool naturalMode() const { return m_recolourer.naturalMode(); }
    void setNaturalMode(bool natural) { m_recolourer.setNaturalMode(natural); }

    // The undo store of the recolourer, oldest first.
    const std::deque<QImage> &copies() const { return m_recolourer.copies(); }

private:
    const QImage &apply(int red, int green, int blue, bool natural);

    QImage m_loaded;
    QImage m_shown;
    bool m_mirrored = false;
    std::optional<QRgb> m_tint;
    Recolourer m_recolourer;
};
