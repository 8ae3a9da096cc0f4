#include "platform/PictureFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureFile {

namespace {

[[noreturn]] void cannotOpen(const QString &path, const QString &reason, ReadFailure failure, int systemError)
{
    throw ReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason), failure, systemError, 0);
}

[[noreturn]] void cannotOpen(const QString &path, int error)
{
    cannotOpen(path, QString::fromLocal8Bit(std::strerror(error)), ReadFailure::System, error);
}

// How far past its bound a file is read to see that it goes on: a whole block, as some files
// in /proc answer reads of whole records only.
constexpr qint64 ReadSlack = 64 * 1024;

// Megabytes as the user reads them: whole ones, or one decimal below ten.
QString megabytes(qint64 bytes)
{
    const double value = double(bytes) / (1 << 20);
    return value >= 10 || value == double(qint64(value)) ? QString::number(qint64(value))
                                                         : QString::number(value, 'f', 1);
}

} // namespace

Reader::Reader(const QString &path, qint64 maxBytes) : m_path(path), m_maxBytes(maxBytes)
{
    // Non-blocking, so a named pipe without a writer cannot hold the open; whether it is a
    // regular file is then asked of the opened descriptor, not of the name.
    const QByteArray name = QFile::encodeName(path);
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        cannotOpen(path, errno);
    struct stat status
    {};
    if (::fstat(m_fd, &status) != 0) {
        const int error = errno;
        ::close(m_fd);
        cannotOpen(path, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(m_fd);
        if (S_ISDIR(status.st_mode))
            cannotOpen(path, QStringLiteral("Is a directory"), ReadFailure::Directory, 0);
        cannotOpen(path, QStringLiteral("Not a regular file"), ReadFailure::NotRegular, 0);
    }
    m_reportedSize = status.st_size;
}

Reader::~Reader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void Reader::refuseTooLarge() const
{
    throw ReadError(
        QStringLiteral("Soubor je příliš velký: \"%1\" (čte se nejvýše %2 MB).").arg(m_path, megabytes(m_maxBytes)),
        ReadFailure::TooLarge, 0, m_maxBytes);
}

qint64 Reader::readInto(char *buffer, qint64 capacity)
{
    // Past the bound is asked for, so a file of exactly maxBytes still ends cleanly.
    const qint64 allowed = std::min(capacity, m_maxBytes + ReadSlack - m_read);
    if (allowed <= 0)
        refuseTooLarge();
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, static_cast<size_t>(allowed));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            cannotOpen(m_path, errno);
        }
        m_read += got;
        if (m_read > m_maxBytes)
            refuseTooLarge();
        return got;
    }
}

QByteArray Reader::read(qint64 count)
{
    QByteArray data;
    data.resize(static_cast<qsizetype>(std::max<qint64>(0, std::min(count, m_maxBytes + ReadSlack - m_read))));
    qint64 filled = 0;
    while (filled < data.size()) {
        const qint64 got = readInto(data.data() + filled, data.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(static_cast<qsizetype>(filled));
    return data;
}

QByteArray Reader::readRest()
{
    // The reported size is only a first guess for the buffer (one byte more, so the end is
    // seen without growing it): the file may grow while it is read, or report 0 and read
    // on, so the bound counts the bytes that arrive.
    QByteArray data;
    const qint64 guess = std::max<qint64>(m_reportedSize - m_read + 1, ReadSlack);
    data.resize(static_cast<qsizetype>(std::max<qint64>(1, std::min(guess, m_maxBytes + ReadSlack - m_read))));
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size())
            data.resize(static_cast<qsizetype>(std::min<qint64>(filled * 2, filled + m_maxBytes + ReadSlack - m_read)));
        const qint64 got = readInto(data.data() + filled, data.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(static_cast<qsizetype>(filled));
    return data;
}

QByteArray read(const QString &path, qint64 maxBytes)
{
    Reader reader(path, maxBytes);
    return reader.readRest();
}

void checkSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw PlatformError(QStringLiteral("Invalid image size"));
    if (width > MaxPixels / height)
        refuseTooLarge(width, height);
}

QString tooLargeMessage(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("Obrázek je příliš velký (otevře se nejvýše %1 milionů pixelů).")
            .arg(MaxPixels / 1'000'000);
    return QStringLiteral("Obrázek je příliš velký: %1 x %2 pixelů (otevře se nejvýše %3 milionů pixelů).")
        .arg(width)
        .arg(height)
        .arg(MaxPixels / 1'000'000);
}

void refuseTooLarge(qint64 width, qint64 height)
{
    throw PlatformError(tooLargeMessage(width, height));
}

void refuseEmpty(const QString &path)
{
    throw PlatformError(QStringLiteral("Soubor \"%1\" je prázdný.").arg(path));
}

} // namespace PictureFile
