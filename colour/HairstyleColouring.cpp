#include "colour/HairstyleColouring.h"

#include "colour/OkLab.h"

#include <QHash>

#include <algorithm>
#include <cmath>

void HairstyleColouring::load(const QImage &bitmap)
{
    m_loaded = bitmap;
    m_shown = bitmap;
    m_mirrored = false;
    m_tint.reset();
}

const QImage &HairstyleColouring::recolour(int red, int green, int blue)
{
    return apply(red, green, blue, m_recolourer.naturalMode());
}

const QImage &HairstyleColouring::showLoaded()
{
    const QImage &shown = apply(0, 0, 0, false);
    m_tint.reset();
    return shown;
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
    if (natural || red != 0 || green != 0 || blue != 0)
        m_tint = qRgb(std::clamp(red, 0, 255), std::clamp(green, 0, 255), std::clamp(blue, 0, 255));
    else
        m_tint.reset();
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
    m_tint = state.tint;
}

QImage HairstyleColouring::colouredLikeShown(const QImage &master) const
{
    QImage result = master.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    if (m_tint) {
        const QRgb tint = *m_tint;
        if (!naturalMode()) {
            for (int y = 0; y < result.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
                for (int x = 0; x < result.width(); ++x) {
                    const QRgb c = line[x];
                    line[x] = qRgba(std::min(255, qRed(c) + qRed(tint)), std::min(255, qGreen(c) + qGreen(tint)),
                                    std::min(255, qBlue(c) + qBlue(tint)), qAlpha(c));
                }
            }
        } else {
            // The loaded bitmap's statistics, so the master takes the same light and shade as
            // the bitmap shown; each distinct colour converted once.
            const HairStatistics statistics = HairAnalysis(m_loaded).statistics();
            const OkLab picked = okLabFromRgb(tint);
            QHash<QRgb, QRgb> tinted;
            for (int y = 0; y < result.height(); ++y) {
                QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
                for (int x = 0; x < result.width(); ++x) {
                    if (qAlpha(line[x]) == 0)
                        continue;
                    const QRgb colour = line[x] & 0xffffffu;
                    auto it = tinted.constFind(colour);
                    if (it == tinted.constEnd()) {
                        const OkLab lab = okLabFromRgb(colour);
                        it = tinted.insert(
                            colour, naturalTintColour(statistics, lab.L, std::hypot(lab.a, lab.b), picked) & 0xffffffu);
                    }
                    line[x] = *it | (line[x] & 0xff000000u);
                }
            }
        }
    }
    return m_mirrored ? std::move(result).mirrored(true, false) : result;
}
