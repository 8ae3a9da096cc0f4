#include "colour/NamedHairColours.h"

const QList<NamedHairColour> &namedHairColours()
{
    // Picked for the natural tint, which takes the colour's lightness and hue: black is a
    // little off black, so the locks keep their shine.
    static const QList<NamedHairColour> colours{
        {QStringLiteral("černá"), qRgb(28, 24, 22)},
        {QStringLiteral("tmavě hnědá"), qRgb(66, 44, 32)},
        {QStringLiteral("kaštanová"), qRgb(112, 52, 32)},
        {QStringLiteral("měděná"), qRgb(168, 86, 44)},
        {QStringLiteral("zlatavá blond"), qRgb(214, 172, 104)},
        {QStringLiteral("platinová blond"), qRgb(232, 226, 208)},
        {QStringLiteral("šedá"), qRgb(150, 150, 150)},
        {QStringLiteral("vlastní barva účesu"), std::nullopt},
    };
    return colours;
}
