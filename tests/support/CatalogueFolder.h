#pragma once

#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

// Catalogue trees that tests write into an application folder.
namespace CatalogueFolder {

// The thumbnail folder's name in every category.
inline const QString Nahled = QStringLiteral(u"N\u00e1hled");

QByteArray encoded(const QImage &image, const char *format);

// A thumbnail of 480 x 576: decoded at 1/8 it is exactly the 60 x 72 that it must cover.
QByteArray thumbnailJpeg(const QColor &colour);

// A hairstyle bitmap told apart by its width: white surround, a red block of hair.
QByteArray hairstyleBmp(int width);

// Fills `category` with thumbnails and, for each, a hairstyle whose width is 40 + its
// index, unless `withBitmaps` is false.
void writeCategory(const TempFolder &folder, const QString &category, const QStringList &thumbnails,
                   bool withBitmaps = true);

} // namespace CatalogueFolder
