#pragma once

#include <QByteArray>

// ImageMagick's TGA reader makes room for every pixel its header claims before it reads
// any: a cut file of a few bytes claiming 4000 x 4000 costs the whole picture. This check
// asks whether the file can hold them at all.
namespace TgaLayout {

// Raises PlatformError "Insufficient image data in file" when `data` is shorter than its
// header's pixels can be: raw, every pixel; run-length coded, one packet of 128 pixels at
// the least. Anything else passes: the decoder judges it.
void check(const QByteArray &data);

} // namespace TgaLayout
