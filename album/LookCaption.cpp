/*
 * Names hair colours for look captions. colourName picks the entry of a fixed table nearest to a
 * colour under a weighted RGB distance. caption joins that name to a hairstyle's name, using fixed
 * wording when black was picked and the tint is not natural.
 */
#include "album/LookCaption.h"

#include <limits>

namespace {

struct Named
{
    const char *name;
    QRgb colour;
};

constexpr Named Names[] = {
    {"černá", 0x141414},           {"tmavě hnědá", 0x3c281e}, {"kaštanová", 0x6e281e},    {"čokoládová", 0x5a3c28},
    {"měděná", 0xbe6432},          {"zrzavá", 0xc8501e},      {"medová blond", 0xdcb46e}, {"zlatá blond", 0xe6c878},
    {"platinová blond", 0xebe6d2}, {"popelavá", 0xa0a096},    {"šedá", 0x808080},         {"bílá", 0xffffff},
    {"vínová", 0x781432},          {"červená", 0xc81e1e},     {"růžová", 0xe678a0},       {"fialová", 0x783ca0},
    {"modrá", 0x2850c8},           {"petrolejová", 0x008080}, {"zelená", 0x28963c},
};

} // namespace

QString LookCaption::colourName(QColor colour)
{
    // Distance weighted as the eye weighs the channels ("redmean").
    const Named *best = &Names[0];
    // On a tie the earlier table entry wins, because only a strictly smaller distance replaces the
    // best.
    long bestDistance = std::numeric_limits<long>::max();
    for (const Named &named : Names) {
        const long meanRed = (colour.red() + qRed(named.colour)) / 2;
        const long dr = colour.red() - qRed(named.colour);
        const long dg = colour.green() - qGreen(named.colour);
        const long db = colour.blue() - qBlue(named.colour);
        // The shifts divide by 256, so the red weight runs from about 2 to 3 and the blue weight
        // from about 3 to 2 as meanRed rises, against a fixed 4 for green.
        const long distance = (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &named;
        }
    }
    return QString::fromUtf8(best->name);
}

QString LookCaption::caption(const QString &hairstyle, QColor picked, bool natural)
{
    // Adding black leaves the hairstyle as drawn; the natural tint always takes the colour.
    const QString colour =
        !natural && (picked.rgb() & 0xffffffu) == 0 ? QStringLiteral("vlastní barva účesu") : colourName(picked);
    return hairstyle.isEmpty() ? colour : hairstyle + QStringLiteral(", ") + colour;
}
