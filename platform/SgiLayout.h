#pragma once

#include <QByteArray>

// ImageMagick's SGI reader follows a run-length file's row offsets wherever they point (into
// the header, into the middle of another row) and fills rows that decode short with
// whatever the buffer held, without a word. This check walks the offsets first.
namespace SgiLayout {

// Raises PlatformError "Corrupt image (SGI row offsets)" when `data` is a run-length SGI file
// whose row offsets point before the row data or past the file, or whose rows do not decode
// to exactly one picture row each. Anything else passes: the decoder judges it.
void check(const QByteArray &data);

} // namespace SgiLayout
