#include "catalogue/FolderListing.h"

#include "catalogue/CatalogueNaming.h"

#include "platform/PlatformError.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isHidden(const QString &name)
{
    return name.startsWith(QLatin1Char('.'));
}

QStringList visible(const QStringList &names)
{
    QStringList result;
    for (const QString &name : names) {
        if (!isHidden(name))
            result.append(name);
    }
    FolderListing::sortNames(result);
    return result;
}

// The root, then one entry per piece of the path, the folder's own name last.
QStringList pathEntries(const QString &folder)
{
    QStringList entries{QStringLiteral("/")};
    const QStringList pieces = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    entries.append(pieces);
    return entries;
}

QString stemOf(const QString &name)
{
    return name.left(name.lastIndexOf(QLatin1Char('.'))).toLower();
}

// The cut-outs of the category above a thumbnail folder that nothing else stands for: a PNG
// beside a bitmap of its name is that bitmap's master, one with a thumbnail has its tile already.
QStringList loneCutOuts(const QString &thumbnailFolder, const QStringList &thumbnails)
{
    const QDir category(QFileInfo(thumbnailFolder).path());
    QSet<QString> taken;
    for (const QString &name : thumbnails)
        taken.insert(stemOf(name));
    for (const QString &name : category.entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden))
        taken.insert(stemOf(name));
    QStringList found;
    for (const QString &name : category.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::NoSort)) {
        if (!isHidden(name) && !taken.contains(stemOf(name)))
            found.append(name);
    }
    return found;
}

[[noreturn]] void accessDenied(const QString &folder)
{
    throw PlatformError(QStringLiteral("Access denied: \"%1\"").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

int systemFolderProbe(const QString &path, int accessMode)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info
    {};
    if (stat(name.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    return access(name.constData(), accessMode) == 0 ? 0 : errno;
}

void FolderListing::refuse(const QString &folder, int reason) const
{
    if (reason != EACCES)
        throw PlatformError(QStringLiteral("File not found"));
    // The folder is there but something on the way refuses: name the first folder, from the
    // root down, that cannot be entered (a category folder above an intact thumbnail folder).
    const QStringList pieces = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        prefix += QLatin1Char('/') + pieces.at(i);
        if (m_probe(prefix, X_OK) == EACCES)
            accessDenied(prefix);
    }
    accessDenied(folder);
}

void FolderListing::sortNames(QStringList &names)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&collator](const QString &a, const QString &b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

void FolderListing::list(const QString &path)
{
    if (path.isEmpty() || path == m_listedFolder)
        return;

    // Check before moving, so that a refused folder leaves the working folder alone.
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (const int reason = m_probe(target, R_OK | X_OK))
        refuse(target, reason);
    if (!QDir::setCurrent(path))
        accessDenied(target);

    const QString listed = QDir::currentPath();
    const QDir folder(listed);
    const QStringList subFolders = visible(folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));

    m_listedFolder = listed;
    m_subFolders = subFolders;
    m_entries = pathEntries(listed) + subFolders;

    if (listed != m_fileListFolder) {
        // Name filters of QDir ignore letter case unless told otherwise.
        m_thumbnails = visible(folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::NoSort));
        if (folder.dirName() == CatalogueNaming::thumbnailFolderName()) {
            m_thumbnails += loneCutOuts(listed, m_thumbnails);
            sortNames(m_thumbnails);
        }
        m_fileListFolder = listed;
    }
}
