#pragma once

#include <QString>

// The folder the open, save and export dialogs open in. They follow the working folder,
// but listing the catalogue leaves that inside the application's data/ folder: a picture
// saved there would join the catalogue (a JPEG in a Náhled folder becomes a thumbnail
// without a hairstyle), and an installed catalogue is read-only. So while the working
// folder lies inside data/, a dialog opens in the last folder the user chose in one, or,
// before any, in the user's pictures folder.
class DialogStartFolder
{
public:
    // `applicationFolder` holds data/; `picturesFolder` empty means picturesLocation().
    explicit DialogStartFolder(const QString &applicationFolder, const QString &picturesFolder = QString());

    // The folder a dialog opened now starts in, the working folder being `workingFolder`.
    QString folderFor(const QString &workingFolder) const;

    // A file was chosen in a dialog: later dialogs may come back to its folder.
    void chosen(const QString &filePath);

    // The user's pictures folder, or the home folder when there is none.
    static QString picturesLocation();

private:
    bool insideCatalogue(const QString &folder) const;

    QString m_dataFolder;
    QString m_picturesFolder;
    QString m_chosenFolder;
};
