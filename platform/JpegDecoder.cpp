#include "platform/JpegDecoder.h"

#include "platform/PlatformError.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

// jpeglib.h first: jerror.h's list depends on the configuration it brings.
#include <jpeglib.h>

#include <jerror.h>

namespace JpegDecoder {

namespace {

// Everything that crosses the setjmp boundary is plain data: no C++ object with a
// destructor lives in runJpeg's frame or in the libjpeg frames that longjmp skips.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    int code;
};

// A progressive file may hold any number of scans, each one a pass over the whole picture;
// real files have about ten. libjpeg's own tools offer the same kind of limit.
constexpr int MaxScans = 100;

// Slack above the coefficient buffers of a progressive picture, for tables and row buffers.
constexpr long WorkingMemorySlack = 32L << 20;

enum class JobStatus { Ok, JpegError, TooLarge, NoMemory };

// Gives the decoder its output rows: a picture of width x height in 24-bit RGB. Must not
// throw; returns nullptr when the picture cannot be made.
using AllocateFn = unsigned char *(*)(void *context, int width, int height, std::ptrdiff_t *stride);

// A file read as the decoder asks for it: a picture's own end ends the reading, and a file
// that is no JPEG is refused after its first bytes, whatever its size.
struct FileSource
{
    jpeg_source_mgr pub;
    PictureFile::Reader *reader;
    std::exception_ptr failure; // raised again once libjpeg has been left
    bool emptyInWords;          // an empty file refused as empty, not as JPEG error #42
    JOCTET buffer[64 * 1024];
};

struct DecodeJob
{
    const unsigned char *data; // nullptr: from `file`
    unsigned long size;        // of data, or the file's reported size
    FileSource *file;
    int coverWidth; // 0: full size
    int coverHeight;
    AllocateFn allocate;
    void *context;
    // results
    int code;
    long long width;
    long long height;
};

void onJpegError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    err->code = cinfo->err->msg_code;
    std::longjmp(err->jump, 1);
}

// libjpeg pads a truncated stream and skips over corrupt entropy data, only warning about
// it; the grey or garbled rest would pass for a picture, so each is refused like damage.
// Warnings about metadata alone (JFIF revision, Adobe transform, ICC marker) are not.
bool damagesPixels(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
#if JPEG_LIB_VERSION >= 70 || defined(D_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

void onJpegMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && damagesPixels(cinfo->err->msg_code))
        onJpegError(cinfo);
}

void onJpegProgress(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxScans) {
        cinfo->err->msg_code = JERR_BAD_PROGRESSION;
        onJpegError(cinfo);
    }
}

bool readSome(FileSource *source, qint64 *got) noexcept
{
    try {
        *got = source->reader->readInto(reinterpret_cast<char *>(source->buffer), qint64(sizeof source->buffer));
        return true;
    } catch (...) {
        source->failure = std::current_exception();
        return false;
    }
}

bool recordEmpty(FileSource *source) noexcept
{
    try {
        PictureFile::refuseEmpty(source->reader->path());
    } catch (...) {
        source->failure = std::current_exception();
    }
    return source->failure != nullptr;
}

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillFromFile(j_decompress_ptr cinfo)
{
    auto *source = reinterpret_cast<FileSource *>(cinfo->src);
    qint64 got = 0;
    if (!readSome(source, &got)) {
        cinfo->err->msg_code = JERR_FILE_READ;
        onJpegError(reinterpret_cast<j_common_ptr>(cinfo));
    }
    if (got == 0) {
        if (source->reader->bytesRead() == 0) {
            if (source->emptyInWords)
                recordEmpty(source);
            cinfo->err->msg_code = JERR_INPUT_EMPTY;
            onJpegError(reinterpret_cast<j_common_ptr>(cinfo));
        }
        // As libjpeg's own file source: a fake end marker, and the warning that the file was
        // cut short (which refuses the picture).
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = static_cast<size_t>(got);
    return TRUE;
}

void skipInFile(j_decompress_ptr cinfo, long count)
{
    auto *source = reinterpret_cast<FileSource *>(cinfo->src);
    if (count <= 0)
        return;
    while (count > static_cast<long>(source->pub.bytes_in_buffer)) {
        count -= static_cast<long>(source->pub.bytes_in_buffer);
        fillFromFile(cinfo);
    }
    source->pub.next_input_byte += count;
    source->pub.bytes_in_buffer -= static_cast<size_t>(count);
}

long long totalBlocks(const jpeg_decompress_struct *cinfo)
{
    long long blocks = 0;
    for (int component = 0; component < cinfo->num_components; ++component) {
        const jpeg_component_info &info = cinfo->comp_info[component];
        blocks += static_cast<long long>(info.width_in_blocks) * info.height_in_blocks;
    }
    return blocks;
}

bool progressionComplete(const jpeg_decompress_struct *cinfo)
{
    if (!cinfo->coef_bits)
        return false;
    for (int component = 0; component < cinfo->num_components; ++component) {
        for (int k = 0; k < DCTSIZE2; ++k) {
            if (cinfo->coef_bits[component][k] != 0)
                return false;
        }
    }
    return true;
}

void chooseScale(jpeg_decompress_struct *cinfo, int coverWidth, int coverHeight)
{
    cinfo->scale_denom = 8;
    for (unsigned num = 1; num <= 8; ++num) {
        cinfo->scale_num = num;
        jpeg_calc_output_dimensions(cinfo);
        if (num == 8 || (static_cast<int>(cinfo->output_width) >= coverWidth &&
                         static_cast<int>(cinfo->output_height) >= coverHeight))
            return;
    }
}

void cmykToRgb(const unsigned char *cmyk, unsigned char *rgb, unsigned width, bool inverted)
{
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned v = inverted ? cmyk[c] : 255u - cmyk[c];
            rgb[c] = static_cast<unsigned char>((v * k + 127) / 255);
        }
    }
}

JobStatus runJpeg(DecodeJob *job)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onJpegError;
    err.pub.emit_message = onJpegMessage;
    err.code = 0;
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    progress.progress_monitor = onJpegProgress;
    if (setjmp(err.jump)) {
        job->code = err.code;
        jpeg_destroy_decompress(&cinfo);
        return JobStatus::JpegError;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress;
    if (job->file) {
        FileSource *source = job->file;
        source->pub.init_source = initSource;
        source->pub.fill_input_buffer = fillFromFile;
        source->pub.skip_input_data = skipInFile;
        source->pub.resync_to_restart = jpeg_resync_to_restart;
        source->pub.term_source = termSource;
        source->pub.bytes_in_buffer = 0;
        source->pub.next_input_byte = nullptr;
        cinfo.src = &source->pub;
    } else {
        jpeg_mem_src(&cinfo, job->data, job->size);
    }
    jpeg_read_header(&cinfo, TRUE);
    job->width = cinfo.image_width;
    job->height = cinfo.image_height;
    if (job->width * job->height > MaxPixels) {
        jpeg_destroy_decompress(&cinfo);
        return JobStatus::TooLarge;
    }
    // Huffman coding spends at least one bit on every block's DC coefficient, so a file
    // shorter than that cannot hold the picture its header claims: refused as cut short
    // before the pixels (and a progressive file's coefficient buffers) are allocated.
    if (!cinfo.arith_code && static_cast<long long>(job->size) * 8 < totalBlocks(&cinfo)) {
        err.pub.msg_code = JWRN_JPEG_EOF;
        onJpegError(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    // Enough for the whole-picture coefficient buffers of a progressive file (two bytes a
    // coefficient per component, full size even when scaled down); libjpeg refuses a file
    // that would need more instead of spilling to a backing store.
    const long long components = cinfo.num_components < 4 ? cinfo.num_components : 4;
    cinfo.mem->max_memory_to_use = static_cast<long>(components * 2 * job->width * job->height) + WorkingMemorySlack;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    if (job->coverWidth > 0 || job->coverHeight > 0)
        chooseScale(&cinfo, job->coverWidth, job->coverHeight);
    jpeg_start_decompress(&cinfo);
    // A progressive file has been read to its end marker by now. One that stops after a
    // complete scan is no damage to libjpeg, yet coefficients it never sent are missing
    // detail: refused like a stream cut short. (Encoders must send every coefficient.)
    if (cinfo.progressive_mode && !progressionComplete(&cinfo)) {
        err.pub.msg_code = JERR_MISSING_DATA;
        onJpegError(reinterpret_cast<j_common_ptr>(&cinfo));
    }

    std::ptrdiff_t stride = 0;
    unsigned char *pixels = job->allocate(job->context, static_cast<int>(cinfo.output_width),
                                          static_cast<int>(cinfo.output_height), &stride);
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return JobStatus::NoMemory;
    }
    // CMYK rows go through a row of libjpeg's own pool, which it frees on every path.
    JSAMPARRAY cmykRow = cmyk ? (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                           cinfo.output_width * 4, 1)
                              : nullptr;
    while (cinfo.output_scanline < cinfo.output_height) {
        unsigned char *target = pixels + stride * static_cast<std::ptrdiff_t>(cinfo.output_scanline);
        if (cmyk) {
            jpeg_read_scanlines(&cinfo, cmykRow, 1);
            cmykToRgb(cmykRow[0], target, cinfo.output_width, cinfo.saw_Adobe_marker);
        } else {
            JSAMPROW row = target;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JobStatus::Ok;
}

unsigned char *allocateImage(void *context, int width, int height, std::ptrdiff_t *stride) noexcept
{
    auto *image = static_cast<QImage *>(context);
    try {
        *image = QImage(width, height, QImage::Format_RGB888);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    if (image->isNull())
        return nullptr;
    *stride = image->bytesPerLine();
    return image->bits();
}

QImage runJob(DecodeJob &job, const QSize &cover)
{
    QImage image;
    job.coverWidth = cover.isValid() ? cover.width() : 0;
    job.coverHeight = cover.isValid() ? cover.height() : 0;
    job.allocate = allocateImage;
    job.context = &image;
    switch (runJpeg(&job)) {
    case JobStatus::Ok:
        return image;
    case JobStatus::JpegError:
        if (job.file && job.file->failure)
            std::rethrow_exception(job.file->failure);
        throw PlatformError(QStringLiteral("JPEG error #%1").arg(job.code));
    case JobStatus::TooLarge:
        PictureFile::checkSize(job.width, job.height);
        break;
    case JobStatus::NoMemory:
        break;
    }
    throw PlatformError(QStringLiteral("Out of memory"));
}

QImage decodeBytes(const QByteArray &data, const QSize &cover)
{
    DecodeJob job{};
    job.data = reinterpret_cast<const unsigned char *>(data.constData());
    job.size = static_cast<unsigned long>(data.size());
    return runJob(job, cover);
}

QImage decodeFromFile(const QString &path, const QSize &cover, qint64 maxBytes, bool emptyInWords)
{
    PictureFile::Reader reader(path, maxBytes);
    auto source = std::make_unique<FileSource>();
    source->reader = &reader;
    source->emptyInWords = emptyInWords;
    DecodeJob job{};
    // A file that reports no size (as in /proc) is taken as empty by the check that the
    // file can hold the picture it claims.
    job.size = static_cast<unsigned long>(reader.reportedSize());
    job.file = source.get();
    return runJob(job, cover);
}

} // namespace

QImage decode(const QByteArray &data)
{
    return decodeBytes(data, QSize());
}

QImage decodeFile(const QString &path, qint64 maxBytes)
{
    return decodeFromFile(path, QSize(), maxBytes, true);
}

QImage decodeCovering(const QByteArray &data, const QSize &cover)
{
    return decodeBytes(data, cover);
}

QImage decodeFileCovering(const QString &path, const QSize &cover, qint64 maxBytes)
{
    return decodeFromFile(path, cover, maxBytes, false);
}

} // namespace JpegDecoder
