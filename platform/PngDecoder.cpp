/*
 * Decodes PNG bytes through libpng, reading from memory with a custom read callback. runPng does
 * all the libpng work behind a setjmp and reports plain status codes. decode turns those codes
 * into exceptions afterwards, so no C++ exception crosses libpng's frames. The picture is
 * allocated only after the header passes the area and data-size checks. When a cover size is given
 * for a non-interlaced file, only every step-th pixel of every step-th row is copied into a
 * smaller picture.
 */
#include "platform/PngDecoder.h"

#include "platform/PictureFile.h"
#include "platform/PlatformError.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace PngDecoder {

namespace {

// As with libjpeg: what crosses the setjmp boundary is plain data; the picture (and a row of
// the file, when only some of its pixels are kept) is made through a callback that cannot throw.
using AllocateFn = unsigned char *(*)(void *context, int width, int height, std::ptrdiff_t *stride, size_t fileRowBytes,
                                      unsigned char **fileRow);

// Everything libpng's callbacks and the jump target share. It is heap-allocated and outlives
// runPng, so decode can read the message and size after the jump.
struct DecodeJob
{
    const unsigned char *data;
    size_t size;
    size_t position;
    int coverWidth; // 0: every pixel
    int coverHeight;
    AllocateFn allocate;
    void *context;
    std::jmp_buf jump;
    char message[256];
    long long width;
    long long height;
};

// TooLarge keeps width and height in the job so that decode can name them.
enum class JobStatus { Ok, Error, TooLarge, NoMemory };

// Deflate packs at most about 1032 bytes into one; a file shorter than its rows packed that
// tightly cannot hold the picture its header claims.
constexpr long long MaxDeflateRatio = 1032;

// Keeps libpng's message and jumps back to runPng's setjmp; libpng needs an error handler that
// does not return.
void onError(png_structp png, png_const_charp message)
{
    auto *job = static_cast<DecodeJob *>(png_get_error_ptr(png));
    std::snprintf(job->message, sizeof job->message, "%s", message);
    std::longjmp(job->jump, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readData(png_structp png, png_bytep target, size_t length)
{
    auto *job = static_cast<DecodeJob *>(png_get_io_ptr(png));
    // The position never passes the size, so the subtraction cannot wrap; a short file fails
    // through the error handler instead.
    if (length > job->size - job->position)
        png_error(png, "Read Error: file is cut short");
    std::memcpy(target, job->data + job->position, length);
    job->position += length;
}

JobStatus runPng(DecodeJob *job)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, job, onError, onWarning);
    if (!png)
        return JobStatus::NoMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return JobStatus::NoMemory;
    }
    // Any libpng error from here on, including those raised by readData and the data check below,
    // lands here and frees both structs.
    if (setjmp(job->jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return JobStatus::Error;
    }
    png_set_read_fn(png, job, readData);
    // The program's own area limit decides, not libpng's default side limit.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    job->width = png_get_image_width(png, info);
    job->height = png_get_image_height(png, info);
    // Both sides are at most 0x7fffffff here, so the product fits in a long long.
    if (job->width * job->height > PictureFile::MaxPixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return JobStatus::TooLarge;
    }
    const long long packedRow = static_cast<long long>(png_get_rowbytes(png, info)) + 1;
    // For example, an 8-bit RGB file 4000 pixels square has 12001 packed bytes per row, 48,004,000
    // in all. A 1000-byte file allows only 1,032,000, so it is refused before anything is
    // allocated.
    if (static_cast<long long>(job->size) * MaxDeflateRatio < packedRow * job->height)
        png_error(png, "Not enough image data");

    // These transforms leave every colour type as 8-bit RGB triples, matching Format_RGB888 and
    // the three bytes per pixel copied below.
    png_set_expand(png); // palette and low-bit grey to 8 bits, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    long long step = 1;
    if (passes == 1 && job->coverWidth > 0 && job->coverHeight > 0)
        step = std::max(std::min(job->width / job->coverWidth, job->height / job->coverHeight), 1LL);
    std::ptrdiff_t stride = 0;
    unsigned char *fileRow = nullptr;
    // The file-row buffer is asked for only when rows are thinned; with a step of 1, libpng writes
    // straight into the picture.
    unsigned char *pixels = job->allocate(job->context, static_cast<int>((job->width + step - 1) / step),
                                          static_cast<int>((job->height + step - 1) / step), &stride,
                                          step > 1 ? static_cast<size_t>(job->width) * 3 : 0, &fileRow);
    if (!pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return JobStatus::NoMemory;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (long long y = 0; y < job->height; ++y) {
            unsigned char *target = pixels + stride * static_cast<std::ptrdiff_t>(y / step);
            if (step == 1) {
                png_read_row(png, target, nullptr);
                continue;
            }
            // Every row must still be read to advance the decoder, even the ones that are skipped.
            png_read_row(png, fileRow, nullptr);
            if (y % step != 0)
                continue;
            for (long long x = 0; x < job->width; x += step, target += 3)
                std::memcpy(target, fileRow + 3 * x, 3);
        }
    }
    // A file cut after its pixels still lacks its end.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return JobStatus::Ok;
}

struct Output
{
    QImage image;
    std::vector<unsigned char> fileRow;
};

// The noexcept wrapper turns allocation failure into a null return, so no exception unwinds
// through libpng; a null QImage counts as failure too.
unsigned char *allocateImage(void *context, int width, int height, std::ptrdiff_t *stride, size_t fileRowBytes,
                             unsigned char **fileRow) noexcept
{
    auto *output = static_cast<Output *>(context);
    try {
        output->image = QImage(width, height, QImage::Format_RGB888);
        output->fileRow.resize(fileRowBytes);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    if (output->image.isNull())
        return nullptr;
    *stride = output->image.bytesPerLine();
    *fileRow = output->fileRow.data();
    return output->image.bits();
}

} // namespace

QImage decode(const QByteArray &data, const QSize &cover)
{
    Output output;
    auto job = std::make_unique<DecodeJob>();
    // An invalid cover gives zeros, which keep the step at 1.
    job->coverWidth = cover.isValid() ? cover.width() : 0;
    job->coverHeight = cover.isValid() ? cover.height() : 0;
    job->data = reinterpret_cast<const unsigned char *>(data.constData());
    job->size = static_cast<size_t>(data.size());
    job->allocate = allocateImage;
    job->context = &output;
    // The image lives in Output, which libpng filled through the pointer from allocateImage.
    switch (runPng(job.get())) {
    case JobStatus::Ok:
        return output.image;
    case JobStatus::Error:
        throw PlatformError(QString::fromLocal8Bit(job->message));
    case JobStatus::TooLarge:
        PictureFile::refuseTooLarge(job->width, job->height);
    case JobStatus::NoMemory:
        break;
    }
    throw PlatformError(QStringLiteral("Out of memory"));
}

} // namespace PngDecoder
