#include "colour/HairstyleColouring.h"

void HairstyleColouring::load(const QImage &bitmap)
{
    m_loaded = bitmap;
    m_shown = bitmap;
    m_mirrored = false;
}

const QImage &HairstyleColouring::recolour(int red, int green, int blue)
{
    return apply(red, green, blue, m_recolourer.naturalMode());
}

const QImage &HairstyleColouring::showLoaded()
{
    return apply(0, 0, 0, false);
}

const QImage &HairstyleColouring::apply(int red, int green, int blue, bool natural)
{
    QImage bitmap = m_loaded;
    if (natural)
        m_recolourer.naturalTint(bitmap, red, green, blue);
    else
        m_recolourer.intensityRgbAll(bitmap, red, green, blue);
    // The bitmap shown until now is no longer needed; its pixels take the next colour.
    m_recolourer.recycle(std::move(m_shown));
    m_shown = m_mirrored ? std::move(bitmap).mirrored(true, false) : std::move(bitmap);
    return m_shown;
}

const QImage &HairstyleColouring::mirror()
{
    m_mirrored = !m_mirrored;
    m_shown = std::move(m_shown).mirrored(true, false);
    return m_shown;
}

void HairstyleColouring::restore(const State &state)
{
    m_loaded = state.loaded;
    m_shown = state.shown;
    m_mirrored = state.mirrored;
    m_recolourer.setNaturalMode(state.natural);
}
