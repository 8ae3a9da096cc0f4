#include "platform/TgaLayout.h"

#include "platform/PlatformError.h"

#include <QtEndian>

namespace TgaLayout {

void check(const QByteArray &data)
{
    constexpr qint64 HeaderSize = 18;
    if (data.size() < HeaderSize)
        return;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const int imageType = bytes[2];
    const bool runLength = imageType >= 9 && imageType <= 11;
    if (!runLength && (imageType < 1 || imageType > 3))
        return;
    const qint64 colourMapBytes =
        bytes[1] == 1 ? qint64(qFromLittleEndian<quint16>(bytes + 5)) * ((bytes[7] + 7) / 8) : 0;
    const qint64 width = qFromLittleEndian<quint16>(bytes + 12);
    const qint64 height = qFromLittleEndian<quint16>(bytes + 14);
    const qint64 pixelBytes = (bytes[16] + 7) / 8;
    const qint64 pixels = width * height;
    const qint64 least = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    if (HeaderSize + bytes[0] + colourMapBytes + least > data.size())
        throw PlatformError(QStringLiteral("Insufficient image data in file"));
}

} // namespace TgaLayout
