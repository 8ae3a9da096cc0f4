#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// The natural hair colours a stylist picks most, by name, in the order of the row beside the
// colour box: darkest to lightest, grey, and last the hair's own colour (no colour picked).
struct NamedHairColour
{
    QString name;
    std::optional<QRgb> colour; // none: the hairstyle's own colours
};

const QList<NamedHairColour> &namedHairColours();
