// Fuzz entry: a photo decoded by libjpeg at full size.
#include "platform/JpegDecoder.h"
#include "platform/PlatformError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        JpegDecoder::decode(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const PlatformError &) {
    }
    return 0;
}
