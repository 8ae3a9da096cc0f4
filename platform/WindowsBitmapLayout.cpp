#include "platform/WindowsBitmapLayout.h"

#include "platform/PictureFile.h"
#include "platform/PlatformError.h"

#include <QtEndian>

namespace {

constexpr quint32 Rle8 = 1;
constexpr quint32 Rle4 = 2;
constexpr quint32 BitFields = 3;
constexpr qint64 FileHeaderSize = 14;

[[noreturn]] void invalidBitmap()
{
    throw PlatformError(QStringLiteral("Bitmap image is not valid"));
}

// Walks the run-length stream from `at` without drawing it: no run may lie below the last
// row, and the stream must end with its end-of-bitmap code before the file ends (or with
// the last row complete). A run past the end of its row is clipped by the decoder, and
// writers pad rows that way, so it passes.
void checkRunLengths(const uchar *bytes, qint64 at, qint64 end, qint64 width, qint64 height, bool fourBit)
{
    qint64 x = 0;
    qint64 y = 0;
    while (end - at >= 2) {
        const int count = bytes[at];
        const int code = bytes[at + 1];
        at += 2;
        if (count > 0) {
            if (y >= height)
                invalidBitmap();
            x += count;
            continue;
        }
        switch (code) {
        case 0: // end of line
            x = 0;
            ++y;
            break;
        case 1: // end of bitmap
            return;
        case 2: // delta
            if (end - at < 2)
                invalidBitmap();
            x += bytes[at];
            y += bytes[at + 1];
            at += 2;
            if (y > height)
                invalidBitmap();
            break;
        default: { // absolute run, padded to a 16-bit boundary
            const qint64 dataBytes = fourBit ? (code + 1) / 2 : code;
            const qint64 padded = (dataBytes + 1) & ~qint64(1);
            if (y >= height || end - at < padded)
                invalidBitmap();
            x += code;
            at += padded;
            break;
        }
        }
    }
    if (!(y >= height || (y == height - 1 && x >= width)))
        invalidBitmap();
}

} // namespace

WindowsBitmapLayout WindowsBitmapLayout::check(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qint64 size = data.size();
    if (size < FileHeaderSize + 12 || bytes[0] != 'B' || bytes[1] != 'M')
        invalidBitmap();
    const qint64 dataOffset = qFromLittleEndian<quint32>(bytes + 10);
    const qint64 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    WindowsBitmapLayout layout;
    qint64 coloursUsed = 0;
    qint64 paletteEntry = 4;
    if (headerSize == 12) {
        layout.width = qFromLittleEndian<quint16>(bytes + 18);
        layout.height = qFromLittleEndian<quint16>(bytes + 20);
        layout.bitCount = qFromLittleEndian<quint16>(bytes + 24);
        paletteEntry = 3;
    } else if (headerSize >= 40 && size >= FileHeaderSize + 40 && headerSize <= size - FileHeaderSize) {
        layout.width = qFromLittleEndian<qint32>(bytes + 18);
        layout.height = qFromLittleEndian<qint32>(bytes + 22);
        layout.bitCount = qFromLittleEndian<quint16>(bytes + 28);
        layout.compression = qFromLittleEndian<quint32>(bytes + 30);
        coloursUsed = qFromLittleEndian<quint32>(bytes + 46);
    } else {
        invalidBitmap();
    }
    if (layout.width <= 0 || layout.height == 0)
        invalidBitmap();
    const qint64 rows = layout.height < 0 ? -layout.height : layout.height;
    PictureFile::checkSize(layout.width, rows);

    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        invalidBitmap();
    }
    const bool rle = layout.compression == Rle8 || layout.compression == Rle4;
    if (layout.compression == Rle8 && layout.bitCount != 8)
        invalidBitmap();
    if (layout.compression == Rle4 && layout.bitCount != 4)
        invalidBitmap();
    if (layout.compression == BitFields && layout.bitCount != 16 && layout.bitCount != 32)
        invalidBitmap();
    if (layout.compression > BitFields || (rle && layout.height < 0))
        invalidBitmap();

    // The palette follows the header (and the three masks of a 40-byte header with bit
    // fields); it must be whole, and the pixels come after it, inside the file.
    qint64 paletteStart = FileHeaderSize + headerSize;
    if (layout.compression == BitFields && headerSize == 40)
        paletteStart += 12;
    if (layout.bitCount <= 8) {
        const qint64 maxColours = qint64(1) << layout.bitCount;
        const qint64 colours = coloursUsed == 0 ? maxColours : coloursUsed;
        if (colours > maxColours)
            invalidBitmap();
        paletteStart += colours * paletteEntry;
    }
    if (paletteStart > size || dataOffset < paletteStart || dataOffset >= size)
        invalidBitmap();

    if (rle) {
        checkRunLengths(bytes, dataOffset, size, layout.width, rows, layout.compression == Rle4);
    } else {
        const qint64 rowBytes = ((layout.width * layout.bitCount + 31) / 32) * 4;
        const qint64 lastRowBytes = (layout.width * layout.bitCount + 7) / 8;
        if ((size - dataOffset - lastRowBytes) / rowBytes < rows - 1 || size - dataOffset < lastRowBytes)
            invalidBitmap();
    }
    return layout;
}
