#include "album/AlbumLooks.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <cmath>

namespace {

const QByteArray Tag = QByteArrayLiteral("KDLOOKS1");
constexpr int TrailerBytes = 16; // the length and the tag
// Version 2 added the own hair's colouring and its mask; version 1 files are read still.
constexpr quint32 Version = 2;
constexpr quint32 FirstVersion = 1;
constexpr int PicturesOfFirstVersion = 5;
// Nine looks of six pictures each at most; anything more is not ours.
constexpr quint32 MaxLooks = 9;
constexpr quint32 MaxPictures = 6 * MaxLooks;
constexpr int MaxPictureMegapixels = 100;

QByteArray encodePng(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Fast over small: a photo of many megapixels is written in well under a second.
    writer.setQuality(90);
    writer.write(picture);
    return bytes;
}

QImage decodePng(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > qint64(MaxPictureMegapixels) * 1000 * 1000)
        return QImage();
    return reader.read();
}

void writeRect(QDataStream &out, const LayerRect &rect)
{
    out << qint32(rect.left) << qint32(rect.top) << qint32(rect.width) << qint32(rect.height);
}

LayerRect readRect(QDataStream &in)
{
    qint32 left = 0, top = 0, width = 0, height = 0;
    in >> left >> top >> width >> height;
    return {left, top, width, height};
}

// The pictures of every look, each once, and each look's pictures by their index (-1: none).
class PictureTable
{
public:
    qint32 add(const QImage &picture)
    {
        if (picture.isNull())
            return -1;
        const auto found = m_indices.constFind(picture.cacheKey());
        if (found != m_indices.cend())
            return *found;
        m_pictures.append(picture);
        return m_indices[picture.cacheKey()] = qint32(m_pictures.size() - 1);
    }
    const QList<QImage> &pictures() const { return m_pictures; }

private:
    QList<QImage> m_pictures;
    QHash<qint64, qint32> m_indices;
};

// In the order of lookPictures().
QList<QImage *> picturesOf(Look &look)
{
    return {&look.photo.opened,     &look.photo.shown,     &look.photo.ownHairless,
            &look.hairstyle.loaded, &look.hairstyle.shown, &look.photo.hairMask};
}

void writeLook(QDataStream &out, const Look &look, const QList<qint32> &pictures)
{
    for (qint32 index : pictures)
        out << index;
    out << look.photo.naturalSize << look.photo.ownHairHidden << look.photo.ownHairColoured;
    out << look.hairstyle.mirrored << look.hairstyle.natural << look.hairstyle.boxColour << look.hairstyle.boxMarkers;
    writeRect(out, look.placement.photo);
    writeRect(out, look.placement.hairstyle);
    out << look.placement.photoDegrees << look.placement.backdropContinued;
    out << look.choice.category << look.choice.hairstyle << look.hairstyle.file;
}

bool readLook(QDataStream &in, quint32 version, const QList<QImage> &table, Look &look)
{
    QList<QImage *> pictures = picturesOf(look);
    if (version == FirstVersion)
        pictures = pictures.first(PicturesOfFirstVersion);
    for (QImage *picture : pictures) {
        qint32 index = -1;
        in >> index;
        if (index < -1 || index >= table.size())
            return false;
        *picture = index < 0 ? QImage() : table.at(index);
    }
    in >> look.photo.naturalSize >> look.photo.ownHairHidden;
    if (version > FirstVersion)
        in >> look.photo.ownHairColoured;
    in >> look.hairstyle.mirrored >> look.hairstyle.natural >> look.hairstyle.boxColour >> look.hairstyle.boxMarkers;
    look.placement.photo = readRect(in);
    look.placement.hairstyle = readRect(in);
    in >> look.placement.photoDegrees >> look.placement.backdropContinued;
    in >> look.choice.category >> look.choice.hairstyle >> look.hairstyle.file;
    return in.status() == QDataStream::Ok && std::isfinite(look.placement.photoDegrees);
}

QList<Look> readLooks(const QByteArray &payload)
{
    QDataStream in(payload);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0, pictureCount = 0;
    in >> version >> pictureCount;
    if (in.status() != QDataStream::Ok || version < FirstVersion || version > Version || pictureCount > MaxPictures)
        return {};
    QList<QImage> table;
    for (quint32 i = 0; i < pictureCount; ++i) {
        QByteArray png;
        in >> png;
        const QImage picture = in.status() == QDataStream::Ok ? decodePng(png) : QImage();
        if (picture.isNull())
            return {};
        table.append(picture);
    }
    quint32 lookCount = 0;
    in >> lookCount;
    if (in.status() != QDataStream::Ok || lookCount > MaxLooks)
        return {};
    QList<Look> looks(lookCount);
    for (Look &look : looks)
        if (!readLook(in, version, table, look))
            return {};
    return in.atEnd() ? looks : QList<Look>();
}

} // namespace

QByteArray AlbumLooks::attach(const QByteArray &tiff, const QList<Look> &looks)
{
    if (looks.isEmpty())
        return tiff;
    PictureTable table;
    QList<QList<qint32>> indices;
    for (const Look &look : looks) {
        QList<qint32> own;
        for (const QImage &picture : lookPictures(look))
            own.append(table.add(picture));
        indices.append(own);
    }
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Version << quint32(table.pictures().size());
    for (const QImage &picture : table.pictures())
        out << encodePng(picture);
    out << quint32(looks.size());
    for (qsizetype i = 0; i < looks.size(); ++i)
        writeLook(out, looks.at(i), indices.at(i));

    QByteArray length(8, '\0');
    qToLittleEndian<quint64>(quint64(payload.size()), length.data());
    return tiff + payload + length + Tag;
}

AlbumLooks::Split AlbumLooks::split(const QByteArray &file)
{
    if (file.size() < TrailerBytes || !file.endsWith(Tag))
        return {file, {}};
    const quint64 length = qFromLittleEndian<quint64>(file.constData() + file.size() - TrailerBytes);
    if (length > quint64(file.size() - TrailerBytes))
        return {file, {}};
    const qsizetype start = file.size() - TrailerBytes - qsizetype(length);
    return {file.left(start), readLooks(file.mid(start, qsizetype(length)))};
}
