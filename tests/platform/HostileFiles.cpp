#include "tests/platform/HostileFiles.h"

#include "tests/platform/PictureFixtures.h"

#include <Magick++.h>
#include <QtEndian>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <string>
#include <utility>
#include <zlib.h>

namespace HostileFiles {

namespace {

QString jpegError(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid");

QByteArray encodeJpeg(int width, int height, bool customScans)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // A DC scan, then every AC coefficient of every component in a scan of its own.
    jpeg_scan_info script[1 + 3 * 63];
    if (customScans) {
        script[0] = jpeg_scan_info{3, {0, 1, 2, 0}, 0, 0, 0, 0};
        int n = 1;
        for (int component = 0; component < 3; ++component)
            for (int k = 1; k < 64; ++k)
                script[n++] = jpeg_scan_info{1, {component, 0, 0, 0}, k, k, 0, 0};
        cinfo.scan_info = script;
        cinfo.num_scans = n;
    } else {
        jpeg_simple_progression(&cinfo);
    }
    jpeg_start_compress(&cinfo, TRUE);
    std::string row(static_cast<size_t>(width) * 3, '\0');
    for (int x = 0; x < width; ++x) {
        row[size_t(x) * 3] = static_cast<char>(x < width / 2 ? 220 : 30);
        row[size_t(x) * 3 + 1] = static_cast<char>(90);
        row[size_t(x) * 3 + 2] = static_cast<char>(x < width / 2 ? 30 : 220);
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    const QByteArray bytes(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QByteArray baselineJpeg(int width, int height)
{
    return PictureFixtures::encode(PictureFixtures::halves(width, height), "JPEG",
                                   [](Magick::Image &image) { image.quality(90); });
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
    chunk.append(type, 4);
    chunk.append(data);
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(chunk.constData() + 4),
                            static_cast<uInt>(data.size() + 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(crc), tail.data());
    return chunk + tail;
}

// A zlib stream of `megabytes` of zeros, made a megabyte at a time.
QByteArray deflatedZeros(int megabytes)
{
    z_stream stream{};
    deflateInit(&stream, 9);
    const std::string zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[1 << 16];
    for (int i = 0; i <= megabytes; ++i) {
        const bool last = i == megabytes;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.data()));
        stream.avail_in = last ? 0 : static_cast<uInt>(zeros.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

QByteArray flatPngRows(int width, int height)
{
    QByteArray raw;
    const QByteArray row = QByteArray(1, '\0') + QByteArray("\xc8\x5a\x1e").repeated(width);
    raw.reserve(row.size() * height);
    for (int y = 0; y < height; ++y)
        raw.append(row);
    QByteArray out(static_cast<qsizetype>(compressBound(static_cast<uLong>(raw.size()))), '\0');
    uLongf length = static_cast<uLongf>(out.size());
    compress2(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(raw.constData()),
              static_cast<uLong>(raw.size()), 6);
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

// A Windows bitmap with a 40-byte header; `pixels` is the data after the palette as is.
QByteArray bitmap(qint32 width, qint32 height, int bitCount, quint32 compression, int paletteColours,
                  const QByteArray &pixels, quint32 coloursUsed = 0)
{
    QByteArray palette;
    for (int i = 0; i < paletteColours; ++i)
        palette.append(QByteArray::fromRawData("\x10\x80\xf0\x00", 4));
    QByteArray header(54, '\0');
    uchar *h = reinterpret_cast<uchar *>(header.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(54 + palette.size() + pixels.size()), h + 2);
    qToLittleEndian<quint32>(static_cast<quint32>(54 + palette.size()), h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(width, h + 18);
    qToLittleEndian<qint32>(height, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(static_cast<quint16>(bitCount), h + 28);
    qToLittleEndian<quint32>(compression, h + 30);
    qToLittleEndian<quint32>(static_cast<quint32>(pixels.size()), h + 34);
    qToLittleEndian<quint32>(coloursUsed, h + 46);
    return header + palette + pixels;
}

QByteArray truecolourBitmap(int width, int height)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    return bitmap(width, height, 24, 0, 0, QByteArray(rowBytes * height, '\x7f'));
}

// An 8-bit run-length bitmap of flat rows: each row one run, then end of line.
QByteArray runLengthBitmap(int width, int height, bool endOfBitmap)
{
    QByteArray stream;
    for (int y = 0; y < height; ++y) {
        for (int left = width; left > 0; left -= 255) {
            stream.append(static_cast<char>(left > 255 ? 255 : left));
            stream.append('\x03');
        }
        stream.append(QByteArray("\0\0", 2));
    }
    if (endOfBitmap)
        stream.append(QByteArray("\0\1", 2));
    return bitmap(width, height, 8, 1, 256, stream);
}

QByteArray sgiRunLength(int width, int height, bool badOffsets)
{
    QByteArray header(512, '\0');
    uchar *h = reinterpret_cast<uchar *>(header.data());
    qToBigEndian<quint16>(474, h);
    h[2] = 1; // run-length
    h[3] = 1; // one byte a channel
    qToBigEndian<quint16>(3, h + 4);
    qToBigEndian<quint16>(static_cast<quint16>(width), h + 6);
    qToBigEndian<quint16>(static_cast<quint16>(height), h + 8);
    qToBigEndian<quint16>(3, h + 10);
    qToBigEndian<quint32>(255, h + 16);
    QByteArray row;
    for (int left = width; left > 0; left -= 127) {
        row.append(static_cast<char>(left > 127 ? 127 : left));
        row.append('\x80');
    }
    row.append('\0');
    const int rows = height * 3;
    const qint64 dataStart = 512 + 8 * rows;
    QByteArray offsets(4 * rows, '\0');
    QByteArray lengths(4 * rows, '\0');
    for (int i = 0; i < rows; ++i) {
        // The bad file points every row into its own offset table.
        const qint64 offset = badOffsets ? 520 : dataStart + qint64(i) * row.size();
        qToBigEndian<quint32>(static_cast<quint32>(offset), offsets.data() + 4 * i);
        qToBigEndian<quint32>(static_cast<quint32>(row.size()), lengths.data() + 4 * i);
    }
    return header + offsets + lengths + row.repeated(rows);
}

// A GIF whose screen and picture claim 65535 x 65535, holding a few pixels of data.
QByteArray hugeGif()
{
    QByteArray gif("GIF89a");
    gif.append(QByteArray::fromHex("ffffffff"
                                   "80"
                                   "00"
                                   "00"
                                   "000000"
                                   "ffffff"));
    gif.append(QByteArray::fromHex("2c"
                                   "00000000"
                                   "ffffffff"
                                   "00"));
    gif.append(QByteArray::fromHex("02"
                                   "02"
                                   "4c01"
                                   "00"
                                   "3b"));
    return gif;
}

// A TIFF whose strip claims more bytes than the file holds (libtiff recomputes it).
QByteArray tiffWithBogusStripSize()
{
    QByteArray tiff = PictureFixtures::encode(PictureFixtures::halves(16, 16), "TIFF",
                                              [](Magick::Image &image) { image.compressType(Magick::NoCompression); });
    // StripByteCounts (279), type LONG, one value: find the tag in the first directory.
    if (tiff.size() < 8)
        return tiff;
    const quint32 ifd = qFromLittleEndian<quint32>(tiff.constData() + 4);
    const quint16 entries = qFromLittleEndian<quint16>(tiff.constData() + ifd);
    for (quint16 i = 0; i < entries; ++i) {
        char *entry = tiff.data() + ifd + 2 + 12 * i;
        const quint16 tag = qFromLittleEndian<quint16>(entry);
        if (tag == 279)
            qToLittleEndian<quint32>(0x80000000u, entry + 8);
    }
    return tiff;
}

} // namespace

QByteArray progressiveJpeg(int width, int height, int scans)
{
    if (scans <= 10)
        return encodeJpeg(width, height, false);
    QByteArray jpeg = encodeJpeg(width, height, true);
    if (scans > 1 + 3 * 63) {
        const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xff\xda", 2));
        const qsizetype end = jpeg.lastIndexOf(QByteArray("\xff\xd9", 2));
        const QByteArray copy = jpeg.mid(lastScan, end - lastScan);
        jpeg.insert(end, copy.repeated(scans - (1 + 3 * 63)));
    }
    return jpeg;
}

QByteArray pngWithText(int width, int height, int textMegabytes)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(width), header.data());
    qToBigEndian<quint32>(static_cast<quint32>(height), header.data() + 4);
    header[8] = 8; // bits a sample
    header[9] = 2; // truecolour
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(pngChunk("IHDR", header));
    if (textMegabytes > 0)
        png.append(pngChunk("zTXt", QByteArray("Comment\0\0", 9) + deflatedZeros(textMegabytes)));
    png.append(pngChunk("IDAT", flatPngRows(width, height)));
    png.append(pngChunk("IEND", QByteArray()));
    return png;
}

namespace {

// A placeable metafile of width x height pixels at 72 dpi holding `records` (each one its
// size in words, its function and its parameters), then the end record.
QByteArray placeableMetafile(int width, int height, const QByteArray &records, int largestRecordWords)
{
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    QByteArray header(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7u, header.data());
    qToLittleEndian<qint16>(qint16(width), header.data() + 10);
    qToLittleEndian<qint16>(qint16(height), header.data() + 12);
    qToLittleEndian<quint16>(72, header.data() + 14);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(header.constData() + i);
    qToLittleEndian<quint16>(checksum, header.data() + 20);

    const QByteArray all = records + QByteArray("\x03\0\0\0\0\0", 6); // end of file
    // Metafile header: type, header words, version, file words, objects, largest record, unused.
    QByteArray meta(18, '\0');
    qToLittleEndian<quint16>(1, meta.data());
    qToLittleEndian<quint16>(9, meta.data() + 2);
    qToLittleEndian<quint16>(0x300, meta.data() + 4);
    qToLittleEndian<quint32>(quint32((meta.size() + all.size()) / 2), meta.data() + 6);
    qToLittleEndian<quint32>(quint32(largestRecordWords), meta.data() + 12);
    return header + meta + all;
}

} // namespace

QByteArray metafile(int width, int height, int rectangles, int side)
{
    QByteArray rectangle(14, '\0'); // size in words, META_RECTANGLE, bottom, right, top, left
    qToLittleEndian<quint32>(7, rectangle.data());
    qToLittleEndian<quint16>(0x041B, rectangle.data() + 4);
    qToLittleEndian<qint16>(qint16(side), rectangle.data() + 6);
    qToLittleEndian<qint16>(qint16(side), rectangle.data() + 8);
    QByteArray records;
    for (int i = 0; i < rectangles; ++i)
        records.append(rectangle);
    return placeableMetafile(width, height, records, 7);
}

QByteArray zigzagMetafile(int width, int height, int points)
{
    // META_POLYGON: its point count, then the points, alternately on the top and bottom edge.
    QByteArray polygon(8 + 4 * points, '\0');
    qToLittleEndian<quint32>(quint32(polygon.size() / 2), polygon.data());
    qToLittleEndian<quint16>(0x0324, polygon.data() + 4);
    qToLittleEndian<qint16>(qint16(points), polygon.data() + 6);
    for (int i = 0; i < points; ++i) {
        qToLittleEndian<qint16>(qint16(qint64(i) * width / points), polygon.data() + 8 + 4 * i);
        qToLittleEndian<qint16>(qint16(i % 2 ? height : 0), polygon.data() + 10 + 4 * i);
    }
    return placeableMetafile(width, height, polygon, int(polygon.size() / 2));
}

std::vector<HostileFile> all(int scale)
{
    std::vector<HostileFile> files;
    const QByteArray jpeg = baselineJpeg(64 * scale, 64 * scale);
    const qsizetype scanStart = jpeg.lastIndexOf(QByteArray("\xff\xda", 2));
    const qsizetype scanEnd = jpeg.lastIndexOf(QByteArray("\xff\xd9", 2));
    const qsizetype middle = (scanStart + scanEnd) / 2;

    files.push_back(
        {"jpeg_scan_flood", "jpg", progressiveJpeg(256 * scale, 256 * scale, 190), jpegError(JERR_BAD_PROGRESSION)});
    files.push_back({"jpeg_repeated_scans", "jpg", progressiveJpeg(256 * scale, 256 * scale, 3000),
                     jpegError(JERR_BAD_PROGRESSION)});
    // A few hundred bytes whose progressive frame claims 12000 x 9000 pixels: its coefficient
    // buffers alone would take 600 MB.
    QByteArray claim = progressiveJpeg(16, 16, 10);
    const qsizetype frame = claim.indexOf(QByteArray("\xff\xc2", 2));
    qToBigEndian<quint16>(9000, claim.data() + frame + 5);
    qToBigEndian<quint16>(12000, claim.data() + frame + 7);
    files.push_back({"jpeg_progressive_claims_108_megapixels", "jpg", claim, jpegError(JWRN_JPEG_EOF)});
    files.push_back({"jpeg_cut", "jpg", jpeg.left(middle), jpegError(JWRN_JPEG_EOF)});
    files.push_back(
        {"jpeg_cut_with_end_marker", "jpg", jpeg.left(middle) + QByteArray("\xff\xd9", 2), jpegError(JWRN_HIT_MARKER)});
    QByteArray marker = jpeg;
    marker.insert(middle, QByteArray("\xff\xd3", 2)); // a restart marker where none belongs
    files.push_back({"jpeg_stray_marker_in_scan", "jpg", marker, jpegError(JWRN_HIT_MARKER)});
    QByteArray extraneous = jpeg;
    extraneous.insert(scanEnd, QByteArray("\x12\x34\x56", 3));
    files.push_back({"jpeg_bytes_before_end_marker", "jpg", extraneous, jpegError(JWRN_EXTRANEOUS_DATA)});

    const QByteArray truecolour = truecolourBitmap(64, 64);
    files.push_back({"bmp_pixels_cut", "bmp", truecolour.left(truecolour.size() - 100), InvalidBitmap});
    const QByteArray runLength = runLengthBitmap(64, 64, true);
    files.push_back({"bmp_rle_cut", "bmp", runLength.left(runLength.size() - 40), InvalidBitmap});
    QByteArray extraRow = runLengthBitmap(64, 65, true);
    qToLittleEndian<qint32>(64, extraRow.data() + 22); // one row of runs more than it has
    files.push_back({"bmp_rle_runs_past_last_row", "rle", extraRow, InvalidBitmap});
    files.push_back(
        {"bmp_rle_without_end", "rle", runLengthBitmap(64, 63, false).replace(22, 1, "\x40"), InvalidBitmap});
    QByteArray shortPalette = bitmap(16, 16, 8, 0, 256, QByteArray(16 * 16, '\x01'));
    files.push_back({"bmp_palette_cut", "bmp", shortPalette.left(54 + 20 * 4), InvalidBitmap});
    // Two colours, and pixels that index far past them.
    files.push_back({"bmp_palette_of_2_indexed_to_255", "bmp", bitmap(16, 16, 8, 0, 2, QByteArray(16 * 16, '\xff'), 2),
                     InvalidBitmap});
    QByteArray paletteOverlap = bitmap(16, 16, 8, 0, 16, QByteArray(16 * 16, '\x01'), 256);
    files.push_back({"bmp_palette_over_pixels", "bmp", paletteOverlap, InvalidBitmap});
    QByteArray offsetPast = truecolour;
    qToLittleEndian<quint32>(static_cast<quint32>(truecolour.size() + 1000), offsetPast.data() + 10);
    files.push_back({"bmp_offset_past_end", "dib", offsetPast, InvalidBitmap});
    QByteArray hugeClaim = truecolourBitmap(32, 32);
    qToLittleEndian<qint32>(10950, hugeClaim.data() + 18);
    qToLittleEndian<qint32>(10950, hugeClaim.data() + 22);
    files.push_back({"bmp_claims_10950_square", "bmp", hugeClaim, InvalidBitmap});

    files.push_back({"png_compressed_text", "png", pngWithText(8, 8, 16 * scale * scale), QString()});
    files.push_back({"sgi_bad_rle_offsets", "sgi", sgiRunLength(16, 16, true), QStringLiteral("Corrupt image")});
    // A header claiming 4000 x 4000 raw pixels, and a kilobyte after it.
    QByteArray tga(18, '\0');
    tga[2] = 2;
    qToLittleEndian<quint16>(4000, tga.data() + 12);
    qToLittleEndian<quint16>(4000, tga.data() + 14);
    tga[16] = 24;
    tga.append(QByteArray(1000, '\x40'));
    files.push_back({"tga_cut_claiming_4000_square", "tga", tga, QStringLiteral("Insufficient image data in file")});
    files.push_back(
        {"gif_65535_square", "gif", hugeGif(), QStringLiteral("Obrázek je příliš velký: 65535 x 65535 pixelů")});
    files.push_back({"tiff_bogus_strip_size", "tif", tiffWithBogusStripSize(), QString()});
    const QByteArray tiff = PictureFixtures::encode(PictureFixtures::halves(16, 16), "TIFF");
    files.push_back({"tiff_cut_before_directory", "tif", tiff.left(tiff.size() / 3),
                     QStringLiteral("Can not read TIFF directory count")});
    // A metafile's drawing cost is not bounded by its bytes: 14 bytes fill its whole canvas, 16
    // kB make one polygon whose every edge crosses it.
    files.push_back({"wmf_canvas_filled_1000_times", "wmf", metafile(2000, 2000, 1000, 2000),
                     QStringLiteral("Picture takes too long to draw")});
    files.push_back({"wmf_claims_8000_square", "wmf", metafile(8000, 8000, 1, 100), QString()});
    files.push_back({"wmf_polygon_of_4000_crossing_edges", "wmf", zigzagMetafile(1400, 1400, 4000),
                     QStringLiteral("Picture takes too long to draw")});
    // Empty, each format says so in the same words.
    using NameAndExtension = std::pair<const char *, const char *>;
    for (const auto &[name, extension] : {NameAndExtension{"png_empty", "png"}, NameAndExtension{"tiff_empty", "tif"},
                                          NameAndExtension{"jpeg_empty", "jpg"}, NameAndExtension{"bmp_empty", "bmp"},
                                          NameAndExtension{"gif_empty", "gif"}})
        files.push_back({name, extension, QByteArray(), QStringLiteral("Soubor \"")});
    return files;
}

} // namespace HostileFiles
