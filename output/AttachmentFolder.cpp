#include "output/AttachmentFolder.h"

#include "platform/PlatformError.h"
#include "platform/TemporaryFolder.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char FolderPrefix[] = "kadelo-mail-";
constexpr std::size_t FolderSuffixLength = 6; // mkdtemp's XXXXXX

bool isOurPrivateFolder(const QByteArray &path)
{
    struct stat info
    {};
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 0777) == 0700;
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path); // what cannot go stays; the rest still goes
    return 0;
}

// Removes a folder with everything below it, on its own file system only, links as links.
// Plain system calls: this also runs while the process ends, after Qt has gone.
void removeTree(const QByteArray &path)
{
    nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

[[noreturn]] void cannotCreate(const QString &path, int error)
{
    throw PlatformError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

AttachmentFolder::~AttachmentFolder()
{
    if (!m_folder.isEmpty() && isOurPrivateFolder(m_folder))
        removeTree(m_folder);
}

QString AttachmentFolder::path(const QString &fileName)
{
    if (!m_folder.isEmpty() && isOurPrivateFolder(m_folder)) {
        // Each hand-off marks the folder as in use, so no later run takes it for a leftover.
        utimensat(AT_FDCWD, m_folder.constData(), nullptr, 0);
        return QFile::decodeName(m_folder);
    }

    const QString parent = systemTemporaryFolder();
    if (!m_leftoversChecked) {
        m_leftoversChecked = true;
        removeLeftovers(parent, LeftoverAgeSeconds);
    }
    QByteArray pattern = QFile::encodeName(parent + QLatin1Char('/') + QLatin1String(FolderPrefix)) + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        cannotCreate(QFile::decodeName(pattern) + QLatin1Char('/') + fileName, errno);
    m_folder = pattern;
    return QFile::decodeName(m_folder);
}

void AttachmentFolder::removeLeftovers(const QString &parent, qint64 maxAgeSeconds)
{
    const QByteArray folder = QFile::encodeName(parent);
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    const std::size_t prefixLength = std::strlen(FolderPrefix);
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strncmp(name, FolderPrefix, prefixLength) != 0 ||
            std::strlen(name) != prefixLength + FolderSuffixLength)
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info
        {};
        if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
            continue;
        if (now - info.st_mtime >= maxAgeSeconds)
            removeTree(path);
    }
    closedir(dir);
}

QString MailAttachmentFolder(const QString &fileName)
{
    static AttachmentFolder folder;
    return folder.path(fileName);
}

void WriteAttachmentFile(const QString &path, const QByteArray &data)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        cannotCreate(path, errno);
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, static_cast<size_t>(data.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            cannotCreate(path, error);
        }
        written += n;
    }
    if (::close(fd) != 0)
        cannotCreate(path, errno);
}
