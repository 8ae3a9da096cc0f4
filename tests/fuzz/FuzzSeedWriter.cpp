// Writes the fuzz entries' seed corpora below the folder named on the command line: small
// well-formed pictures of every kind each entry reads, and the hostile files.
#include "tests/platform/HostileFiles.h"
#include "tests/platform/PictureFixtures.h"

#include <Magick++.h>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool save(const QString &folder, const QString &name, const QByteArray &bytes)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The Magick entry reads the extension from the first byte: its index in the entry's table.
constexpr const char *MagickExtensions[] = {"png", "gif", "ico", "pbm", "pgm", "ppm", "psd", "sgi", "pcx",
                                            "tif", "tga", "fax", "cut", "pcd", "rla", "wmf", "eps", "psp"};

int magickIndex(const char *extension)
{
    for (int i = 0; i < int(sizeof MagickExtensions / sizeof *MagickExtensions); ++i)
        if (QByteArray(MagickExtensions[i]) == extension)
            return i;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    const QImage picture = PictureFixtures::halves(24, 16);
    const auto jpegSeeds = {
        PictureFixtures::encode(picture, "JPEG"),
        PictureFixtures::encode(picture, "JPEG", [](Magick::Image &i) { i.type(Magick::GrayscaleType); }),
        PictureFixtures::encode(picture, "JPEG", [](Magick::Image &i) { i.colorSpace(Magick::CMYKColorspace); }),
        HostileFiles::progressiveJpeg(24, 16, 10),
    };
    int n = 0;
    for (const QByteArray &seed : jpegSeeds) {
        const QString name = QStringLiteral("seed%1.jpg").arg(n++);
        ok &= save(out.filePath(QStringLiteral("JpegPhotoFuzz")), name, seed);
        ok &= save(out.filePath(QStringLiteral("JpegThumbnailFuzz")), name, seed);
    }

    const struct
    {
        const char *name;
        Magick::ImageType type;
        Magick::CompressionType compression;
    } bitmaps[] = {{"bilevel", Magick::BilevelType, Magick::NoCompression},
                   {"palette", Magick::PaletteType, Magick::NoCompression},
                   {"palette_rle", Magick::PaletteType, Magick::RLECompression},
                   {"truecolour", Magick::TrueColorType, Magick::NoCompression}};
    for (const auto &kind : bitmaps) {
        const QByteArray bytes = PictureFixtures::encode(picture, "BMP3", [&](Magick::Image &i) {
            i.type(kind.type);
            i.compressType(kind.compression);
        });
        ok &= save(out.filePath(QStringLiteral("WindowsBitmapFuzz")), QString::fromLatin1(kind.name) + ".bmp", bytes);
    }

    const char *magickCoders[][2] = {{"png", "PNG"}, {"gif", "GIF"},  {"ico", "ICO"}, {"pbm", "PBM"},
                                     {"pgm", "PGM"}, {"ppm", "PPM"},  {"psd", "PSD"}, {"sgi", "SGI"},
                                     {"pcx", "PCX"}, {"tif", "TIFF"}, {"tga", "TGA"}, {"fax", "FAX"}};
    for (const auto &coder : magickCoders) {
        const QByteArray bytes = PictureFixtures::encode(picture, coder[1]);
        ok &= save(out.filePath(QStringLiteral("MagickFormatsFuzz")), QString::fromLatin1(coder[0]),
                   QByteArray(1, char(magickIndex(coder[0]))) + bytes);
    }
    // ImageMagick writes no metafiles.
    ok &= save(out.filePath(QStringLiteral("MagickFormatsFuzz")), QStringLiteral("wmf"),
               QByteArray(1, char(magickIndex("wmf"))) + HostileFiles::metafile(24, 16, 2, 8));

    // Not the hostile metafiles: each execution would draw a canvas of millions of pixels, or
    // until the drawing's time limit; the small metafile above seeds the format.
    for (const HostileFiles::HostileFile &file : HostileFiles::all()) {
        const QString name = QString::fromLatin1(file.name);
        const QByteArray extension(file.extension);
        if (extension == "jpg") {
            ok &= save(out.filePath(QStringLiteral("JpegPhotoFuzz")), name, file.bytes);
            ok &= save(out.filePath(QStringLiteral("JpegThumbnailFuzz")), name, file.bytes);
        } else if (extension == "bmp" || extension == "dib" || extension == "rle") {
            ok &= save(out.filePath(QStringLiteral("WindowsBitmapFuzz")), name, file.bytes);
        } else if (magickIndex(file.extension) >= 0 && extension != "wmf" && file.bytes.size() < 65536) {
            ok &= save(out.filePath(QStringLiteral("MagickFormatsFuzz")), name,
                       QByteArray(1, char(magickIndex(file.extension))) + file.bytes);
        }
    }
    return ok ? 0 : 1;
}
