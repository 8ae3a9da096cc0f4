#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// What the listing asks of the system about a folder before it enters it: 0 when path is a
// folder that grants accessMode (access(2)'s R_OK, X_OK), else the reason as an errno value
// (ENOENT, ENOTDIR, EACCES). Tests stand in for it where permissions bind nobody (root).
using FolderProbe = std::function<int(const QString &path, int accessMode)>;
int systemFolderProbe(const QString &path, int accessMode);

// Lists one catalogue folder at a time, as the main window's hidden folder and file lists
// did: the folder's path entries and sub-folders, and its thumbnails. Listing a folder
// makes it the process's working folder and leaves it there.
class FolderListing
{
public:
    explicit FolderListing(FolderProbe probe = systemFolderProbe) : m_probe(std::move(probe)) {}

    // Lists `path`. Nothing happens when the path is empty or the same text as the
    // folder listed last. A folder that is missing raises a PlatformError "File not
    // found"; one that exists but cannot be entered or read, or lies in a folder that
    // cannot be entered, raises "Access denied: "<that folder>"". Either changes nothing,
    // the working folder included.
    void list(const QString &path);

    // The listed folder as the system reports it, without a trailing "/" (except "/").
    const QString &listedFolder() const { return m_listedFolder; }

    // The root, one entry per folder on the path below it, outermost first, the listed
    // folder's own name, then its sub-folders (see subFolders()).
    const QStringList &entries() const { return m_entries; }

    // The listed folder's own sub-folders, hidden ones ("." names) left out, sorted
    // alphabetically without regard to letter case.
    const QStringList &subFolders() const { return m_subFolders; }

    // Files of the folder the file list last read whose names match "*.jpg" in any letter
    // case, hidden ones left out, sorted alphabetically without regard to letter case. When
    // that folder is a category's thumbnail folder, the salon's cut-outs are sorted in too:
    // "*.png" files of the category folder with neither a bitmap nor a thumbnail of the same
    // name (letter case ignored), by their own names.
    const QStringList &thumbnails() const { return m_thumbnails; }

    // Sorting used for every list: the user's locale collation, ignoring letter case;
    // names equal under it keep a fixed order by their exact spelling.
    static void sortNames(QStringList &names);

private:
    [[noreturn]] void refuse(const QString &folder, int reason) const;

    FolderProbe m_probe;
    QString m_listedFolder;
    QStringList m_entries;
    QStringList m_subFolders;
    QString m_fileListFolder;
    QStringList m_thumbnails;
};
