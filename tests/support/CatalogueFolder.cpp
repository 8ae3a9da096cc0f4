/*
 * Builds the encoded pictures that catalogue tests need and writes them into a TempFolder under
 * data/<category>: JPEG thumbnails in the thumbnail subfolder and, beside them, one BMP hairstyle
 * for each thumbnail.
 */
#include "tests/support/CatalogueFolder.h"

#include <QBuffer>
#include <QPainter>

namespace CatalogueFolder {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90 matters only for lossy formats such as JPEG.
    image.save(&buffer, format, 90);
    return bytes;
}

QByteArray thumbnailJpeg(const QColor &colour)
{
    // The thumbnail is one flat colour, so tests tell thumbnails apart by colour alone.
    QImage image(480, 576, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "JPEG");
}

QByteArray hairstyleBmp(int width)
{
    QImage image(width, 30, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter(&image).fillRect(5, 5, 10, 10, Qt::red);
    return encoded(image, "BMP");
}

void writeCategory(const TempFolder &folder, const QString &category, const QStringList &thumbnails, bool withBitmaps)
{
    folder.makeFolder(QStringLiteral("data/") + category + QLatin1Char('/') + Nahled);
    for (int i = 0; i < thumbnails.size(); ++i) {
        const QString &name = thumbnails.at(i);
        // Hue steps of 60 give each thumbnail a colour different from its neighbours'.
        folder.writeFile(QStringLiteral("data/%1/%2/%3").arg(category, Nahled, name),
                         thumbnailJpeg(QColor::fromHsv(i * 60, 200, 200)));
        if (withBitmaps)
            folder.writeFile(QStringLiteral("data/%1/%2.bmp").arg(category, name.chopped(4)), hairstyleBmp(40 + i));
    }
}

} // namespace CatalogueFolder
