#pragma once

#include <QByteArray>
#include <QString>

// The private folder of one run for mail attachments: made (mode 0700) at the first
// hand-off under the system's temporary folder, made afresh should it have gone or been
// replaced, and removed with what it holds when the run ends; the mail client may read the
// attachment for as long as the program runs. The first hand-off also removes the folders
// that earlier runs of the same user left behind (a run that was killed) once they are a
// day old.
class AttachmentFolder
{
public:
    AttachmentFolder() = default;
    ~AttachmentFolder();

    AttachmentFolder(const AttachmentFolder &) = delete;
    AttachmentFolder &operator=(const AttachmentFolder &) = delete;

    // The folder, made when needed. Throws PlatformError "Cannot create file ..." for the
    // file that was to be written there when no folder can be made.
    QString path(const QString &fileName);

    // Removes this user's attachment folders in parent that nothing has changed for
    // maxAgeSeconds, with what they hold; links are removed, never followed.
    static void removeLeftovers(const QString &parent, qint64 maxAgeSeconds);

    static constexpr qint64 LeftoverAgeSeconds = 24 * 60 * 60;

private:
    QByteArray m_folder;
    bool m_leftoversChecked = false;
};

// The attachment folder of this run: one for the process, removed when it ends.
QString MailAttachmentFolder(const QString &fileName);

// Creates or replaces the file at path with data, never through a link standing at path
// (that is refused). Throws PlatformError "Cannot create file "<path>". <system's reason>".
void WriteAttachmentFile(const QString &path, const QByteArray &data);
