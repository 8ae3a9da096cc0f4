#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>
#include <vector>

// Hostile picture files, written by the tests themselves: each one damaged, oversized or
// built to cost time or memory in a way a real file once did. Tests check the verdict; the
// robustness budget program measures what each one costs; the fuzzers start from them.
namespace HostileFiles {

struct HostileFile
{
    const char *name;      // readable, unique
    const char *extension; // the loader's extension, no dot
    QByteArray bytes;
    // The start of the error the loader raises; empty when the picture loads.
    QString refusedWith;
    friend void PrintTo(const HostileFile &file, std::ostream *os) { *os << file.name; }
};

// Every hostile file; `scale` 1 gives the small versions the unit tests use, larger
// values the full-cost versions the budget program measures.
std::vector<HostileFile> all(int scale = 1);

// A JPEG with `scans` scans: a DC scan, then single-coefficient AC scans of each component
// (a valid progression of up to 190 scans), then repeated copies of the last scan.
QByteArray progressiveJpeg(int width, int height, int scans);

// A placeable Windows metafile of width x height pixels at 72 dpi drawing `rectangles`
// rectangles of `side` x `side` pixels at its top left corner (in the default white brush).
QByteArray metafile(int width, int height, int rectangles, int side);

// A placeable metafile of width x height pixels at 72 dpi holding one polygon of `points`
// points, alternately on its top and bottom edge.
QByteArray zigzagMetafile(int width, int height, int points);

// A PNG of width x height in one flat colour, with `textMegabytes` of zTXt compressed text.
QByteArray pngWithText(int width, int height, int textMegabytes);

} // namespace HostileFiles
