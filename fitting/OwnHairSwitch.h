#pragma once

#include "fitting/OwnHair.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The command that hides the client's own hair: what the photo layer shows while it is on
// or off. The hair is found and filled once per photo; later switches only swap pictures.
class OwnHairSwitch
{
public:
    enum class Outcome { On, Off, Refused };

    OwnHairSwitch() = default;
    // The switch as a look holds it: on or off, the photo as opened, and the photo with its
    // hair filled in (null until it was found).
    OwnHairSwitch(bool on, QImage original, QImage hidden)
        : m_on(on && !hidden.isNull()), m_computed(!hidden.isNull()), m_original(std::move(original)),
          m_hidden(std::move(hidden))
    {}

    // The text of the information box when the hair cannot be found.
    static QString refusalText();

    // Switches. Switching on the first time for a photo finds the hair through `find` (nothing:
    // no face) and fills it in; a refusal leaves the switch off and nothing changed.
    Outcome toggle(const QImage &photo, const std::function<std::optional<OwnHairMasks>()> &find);

    // A new photo in the photo layer: off, and what was computed is dropped.
    void photoReplaced();

    bool isOn() const { return m_on; }
    // What the photo layer shows in the current state: the hidden picture while on, the photo
    // as it was when switched on while off.
    const QImage &shown() const { return m_on ? m_hidden : m_original; }
    // The photo with its hair filled in; null until it was found.
    const QImage &hidden() const { return m_hidden; }
    // The pictures it keeps (none before the first switch on).
    QList<QImage> pictures() const { return {m_original, m_hidden, m_masks.hair, m_masks.person}; }
    // The masks found (empty pictures before the first switch on).
    const OwnHairMasks &masks() const { return m_masks; }

    friend bool operator==(const OwnHairSwitch &a, const OwnHairSwitch &b)
    {
        return a.m_on == b.m_on && a.m_computed == b.m_computed && a.m_original.cacheKey() == b.m_original.cacheKey() &&
               a.m_hidden.cacheKey() == b.m_hidden.cacheKey();
    }

private:
    bool m_on = false;
    bool m_computed = false;
    QImage m_original;
    QImage m_hidden;
    OwnHairMasks m_masks;
};
