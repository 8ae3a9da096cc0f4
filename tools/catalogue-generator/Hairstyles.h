#pragma once

#include <QImage>
#include <QString>

#include <vector>

struct Hairstyle
{
    QString category;
    QString name;
    QImage bitmap; // 229 x 312, 24-bit, key colour around the hair
};

// Every hairstyle of the shipped catalogue, drawn afresh (the same pixels on every run).
std::vector<Hairstyle> drawHairstyles();

// A hairstyle over a portrait as the fitting area shows them at start: the photo stretched
// into its 228 x 312 layer, the bitmap laid at the same corner with its key left out.
QImage fittingView(const QImage &photo, const QImage &bitmap);

// The thumbnail of a hairstyle, 150 x 180: the hairstyle on the start-up portrait, as the
// fitting area will show it.
QImage thumbnailFor(const QImage &bitmap, const QImage &startupPhoto);

// Writes <data>/<category>/<name>.bmp and <data>/<category>/Náhled/<name>.jpg for each.
bool writeCatalogue(const QString &dataFolder, const QImage &startupPhoto);
