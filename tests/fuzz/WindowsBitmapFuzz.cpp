// Fuzz entry: a hairstyle bitmap (Windows bitmap, run-length ones too).
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        PictureLoader::loadData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)),
                                QStringLiteral("bmp"));
    } catch (const PlatformError &) {
    }
    return 0;
}
