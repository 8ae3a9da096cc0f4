#pragma once

#include <QByteArray>

// PNG files carry text and colour profiles as compressed chunks that inflate without bound
// (a megabyte of zTXt can hold gigabytes); no picture here uses them.
namespace PngChunks {

// `png` without its tEXt, zTXt, iTXt and iCCP chunks, every other byte as it was. A stream
// that is not a PNG or whose chunk list breaks off is copied from that point on unchanged,
// so the decoder reports the damage in its own words.
QByteArray withoutMetadata(const QByteArray &png);

} // namespace PngChunks
