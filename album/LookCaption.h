#pragma once

#include <QColor>
#include <QString>

// The words under a look shown to a client: the hairstyle's name and the colour picked for
// it, by the nearest of the names a salon uses.
namespace LookCaption {

// The nearest named hair colour ("kaštanová", "medová blond", ...).
QString colourName(QColor colour);

// "Mikádo, kaštanová"; with no colour added to the hairstyle's own ("Mikádo, vlastní barva
// účesu"); the colour alone for a hairstyle without a name.
QString caption(const QString &hairstyle, QColor picked, bool natural);

} // namespace LookCaption
