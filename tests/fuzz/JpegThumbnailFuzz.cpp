// Fuzz entry: a thumbnail decoded by libjpeg with DCT scaling to cover a tile.
#include "platform/JpegDecoder.h"
#include "platform/PlatformError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        JpegDecoder::decodeCovering(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                                    QSize(60, 72));
    } catch (const PlatformError &) {
    }
    return 0;
}
