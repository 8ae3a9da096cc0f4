/*
 * Copies a PNG held in memory chunk by chunk into a new array reserved at the input's size,
 * leaving out the text and colour-profile chunks. The walk stops at the first chunk that does not
 * fit, and the rest is copied as it is.
 */
#include "platform/PngChunks.h"

#include <QtEndian>

namespace PngChunks {

namespace {

constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype SignatureSize = 8;
constexpr qsizetype ChunkOverhead = 12; // length, type, CRC

bool isMetadata(const char *type)
{
    const QByteArray name(type, 4);
    return name == "tEXt" || name == "zTXt" || name == "iTXt" || name == "iCCP";
}

} // namespace

QByteArray withoutMetadata(const QByteArray &png)
{
    if (!png.startsWith(QByteArray(Signature, SignatureSize)))
        return png;
    QByteArray kept;
    kept.reserve(png.size());
    kept.append(png.constData(), SignatureSize);
    qsizetype at = SignatureSize;
    // Each step needs at least a whole length, type and CRC left to read.
    while (png.size() - at >= ChunkOverhead) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        // The comparison is unsigned against the remaining room, so no length read from the file
        // can overflow chunkSize. For example, with 20 bytes left, a length of 8 still fits and 9
        // stops the walk.
        if (length > quint32(png.size() - at - ChunkOverhead))
            break;
        const qsizetype chunkSize = ChunkOverhead + qsizetype(length);
        if (!isMetadata(png.constData() + at + 4))
            kept.append(png.constData() + at, chunkSize);
        at += chunkSize;
    }
    // The bytes after the last whole chunk, a broken chunk included, go through unchanged.
    kept.append(png.constData() + at, png.size() - at);
    return kept;
}

} // namespace PngChunks
