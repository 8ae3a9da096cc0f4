#include "platform/PrintFile.h"

#include "platform/PlatformError.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The PDF's trailer ends within its last kilobyte.
constexpr off_t TailSize = 1024;

QByteArray readTail(int fd)
{
    struct stat info
    {};
    if (fstat(fd, &info) != 0 || info.st_size == 0)
        return {};
    const off_t start = info.st_size > TailSize ? info.st_size - TailSize : 0;
    QByteArray tail(static_cast<qsizetype>(info.st_size - start), '\0');
    const ssize_t n = pread(fd, tail.data(), static_cast<size_t>(tail.size()), start);
    tail.truncate(n > 0 ? n : 0);
    return tail;
}

// Why writes to the file failed: the printer did not say, so one more block is written at
// its end, and the system's answer is the reason (a full disk answers "No space left").
int writeFailure(int fd)
{
    static const char block[64 * 1024] = {};
    if (lseek(fd, 0, SEEK_END) < 0)
        return errno;
    const ssize_t n = write(fd, block, sizeof block);
    if (n < 0)
        return errno;
    return n < static_cast<ssize_t>(sizeof block) ? ENOSPC : EIO;
}

// A fresh name beside the target; made with the usual permissions (0666 less the umask).
int createBeside(const QByteArray &target, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate() % 0x1000000, 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

PrintFile::PrintFile(QString target) : m_target(std::move(target))
{
    QByteArray name;
    const int fd = createBeside(QFile::encodeName(m_target), name);
    if (fd < 0)
        fail(errno);
    ::close(fd);
    m_temporary = name;
}

PrintFile::~PrintFile()
{
    if (!m_committed && !m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

QString PrintFile::temporaryPath() const
{
    return QFile::decodeName(m_temporary);
}

bool PrintFile::isCompletePdf(const QByteArray &tail)
{
    return tail.trimmed().endsWith("%%EOF");
}

void PrintFile::fail(int error)
{
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
    throw PlatformError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(m_target, QString::fromLocal8Bit(std::strerror(error))));
}

void PrintFile::commit()
{
    const int fd = ::open(m_temporary.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        fail(errno);
    if (!isCompletePdf(readTail(fd))) {
        const int error = writeFailure(fd);
        ::close(fd);
        fail(error);
    }
    // An existing target keeps its permissions.
    struct stat existing
    {};
    const QByteArray target = QFile::encodeName(m_target);
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    if ((replacing && fchmod(fd, existing.st_mode & 07777) != 0) || fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(m_temporary.constData(), target.constData()) != 0)
        fail(errno);
    m_committed = true;
}
