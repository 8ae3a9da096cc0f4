#pragma once

#include "fitting/LayerRect.h"

// The guide lines over the fitting area ("Zobrazit pomocné čáry"), in the area's client
// coordinates, and the rows and column of a hairstyle bitmap they stand for when the
// hairstyle lies at its start rectangle: a hairstyle is drawn for a face whose eyes, mouth
// and nose lie there.
namespace GuideLines {

constexpr LayerRect EyeLine = LayerGeometry::GuideLines[0];
constexpr LayerRect MouthLine = LayerGeometry::GuideLines[1];
constexpr LayerRect CentreLine = LayerGeometry::GuideLines[2];

// The middle pixel of a three-pixel line, in hairstyle bitmap pixels.
constexpr int EyeRow = EyeLine.top + EyeLine.height / 2 - LayerGeometry::HairstyleStart.top;
constexpr int MouthRow = MouthLine.top + MouthLine.height / 2 - LayerGeometry::HairstyleStart.top;
constexpr int CentreColumn = CentreLine.left + CentreLine.width / 2 - LayerGeometry::HairstyleStart.left;

static_assert(EyeRow == 160 && MouthRow == 218 && CentreColumn == 115);

} // namespace GuideLines
