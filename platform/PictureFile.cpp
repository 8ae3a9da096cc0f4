#include "platform/PictureFile.h"

#include "platform/PlatformError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PictureFile {

namespace {

[[noreturn]] void cannotOpen(const QString &path, const QString &reason)
{
    throw PlatformError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

[[noreturn]] void cannotOpen(const QString &path, int error)
{
    cannotOpen(path, QString::fromLocal8Bit(std::strerror(error)));
}

[[noreturn]] void tooLarge(const QString &path, qint64 bytes)
{
    throw PlatformError(QStringLiteral("Picture file \"%1\" is too large (%2 MB; at most %3 MB are read)")
                            .arg(path)
                            .arg(bytes >> 20)
                            .arg(MaxFileBytes >> 20));
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

QByteArray read(const QString &path)
{
    // Non-blocking, so a named pipe without a writer cannot hold the open; whether it is a
    // regular file is then asked of the opened descriptor, not of the name.
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        cannotOpen(path, errno);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0)
        cannotOpen(path, errno);
    if (S_ISDIR(status.st_mode))
        cannotOpen(path, QStringLiteral("Is a directory"));
    if (!S_ISREG(status.st_mode))
        cannotOpen(path, QStringLiteral("Not a regular file"));
    if (status.st_size > MaxFileBytes)
        tooLarge(path, status.st_size);

    // The reported size is only a first guess for the buffer (one byte more, so the end is
    // seen without growing it): the file may grow while it is read, so the limit counts the
    // bytes that arrive.
    QByteArray data;
    data.resize(static_cast<qsizetype>(std::max<qint64>(status.st_size + 1, 4096)));
    qint64 filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled > MaxFileBytes)
                tooLarge(path, filled);
            data.resize(static_cast<qsizetype>(std::min<qint64>(filled * 2, MaxFileBytes + 1)));
        }
        const ssize_t got = ::read(file.get(), data.data() + filled, static_cast<size_t>(data.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            cannotOpen(path, errno);
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > MaxFileBytes)
        tooLarge(path, filled);
    data.truncate(static_cast<qsizetype>(filled));
    return data;
}

void checkSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw PlatformError(QStringLiteral("Invalid image size"));
    if (width > MaxPixels / height)
        refuseTooLarge(width, height);
}

void refuseTooLarge(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0) {
        throw PlatformError(
            QStringLiteral("Picture is too large (at most %1 million pixels are accepted)").arg(MaxPixels / 1'000'000));
    }
    throw PlatformError(QStringLiteral("Picture is too large (%1 x %2 pixels; at most %3 million pixels are "
                                       "accepted)")
                            .arg(width)
                            .arg(height)
                            .arg(MaxPixels / 1'000'000));
}

} // namespace PictureFile
