#pragma once

#include "platform/PlatformError.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Limits and file access shared by the picture decoders.
namespace PictureFile {

// Largest picture, in pixels, that any decoder decodes at all.
constexpr qint64 MaxPixels = 120'000'000;
// Largest picture file that is read at all.
constexpr qint64 MaxFileBytes = qint64(1) << 30;

// Why a file could not be read; the words the user reads are the caller's.
enum class ReadFailure { System, Directory, NotRegular, TooLarge };

class ReadError : public PlatformError
{
public:
    ReadError(const QString &message, ReadFailure failure, int systemError, qint64 maxBytes)
        : PlatformError(message), m_failure(failure), m_systemError(systemError), m_maxBytes(maxBytes)
    {}
    ReadFailure failure() const { return m_failure; }
    int systemError() const { return m_systemError; } // errno for ReadFailure::System
    qint64 maxBytes() const { return m_maxBytes; }    // the bound for ReadFailure::TooLarge

private:
    ReadFailure m_failure;
    int m_systemError;
    qint64 m_maxBytes;
};

// A regular file opened for reading, counting what it reads. Opening raises ReadError
// "Cannot open file "<path>". <reason>" when it cannot be opened or is not a regular file (a
// device, a named pipe or a socket is refused without waiting on it).
class Reader
{
public:
    Reader(const QString &path, qint64 maxBytes);
    ~Reader();
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Up to `count` further bytes, fewer only at the end of the file. Raises ReadError: the
    // system's reason, or refuseTooLarge() once more than maxBytes would have been read.
    QByteArray read(qint64 count);
    // Everything left, within maxBytes.
    QByteArray readRest();
    // Fills `buffer` with up to `capacity` bytes; 0 at the end of the file.
    qint64 readInto(char *buffer, qint64 capacity);

    [[noreturn]] void refuseTooLarge() const;

    const QString &path() const { return m_path; }
    qint64 bytesRead() const { return m_read; }
    qint64 maxBytes() const { return m_maxBytes; }
    // What the file system reports; a guess only (a file in /proc reports 0 and reads on).
    qint64 reportedSize() const { return m_reportedSize; }

private:
    QString m_path;
    qint64 m_maxBytes;
    qint64 m_read = 0;
    qint64 m_reportedSize = 0;
    int m_fd = -1;
};

// The whole file, at most maxBytes of it (counted in the bytes actually read, never the
// reported size). Raises ReadError like Reader, and "Soubor je příliš velký ..." past maxBytes.
QByteArray read(const QString &path, qint64 maxBytes = MaxFileBytes);

// Raises PlatformError when a picture of width x height is above MaxPixels (or has no
// pixels at all); called before any pixels are allocated.
void checkSize(qint64 width, qint64 height);

// Raises the size error for a picture of width x height (without the size when either is
// unknown, 0): for a decoder that runs out of its own limits first.
[[noreturn]] void refuseTooLarge(qint64 width, qint64 height);

// The size error's own words, for a test or a caller that names it.
QString tooLargeMessage(qint64 width, qint64 height);

// "Soubor ... je prázdný", for a picture file of no bytes.
[[noreturn]] void refuseEmpty(const QString &path);

} // namespace PictureFile
