#pragma once

#include <QByteArray>
#include <QString>

// A file that a printer prints into: the printer writes a temporary file beside the target,
// which replaces the target only once it holds a whole PDF. A printer that could not write
// everything (a full disk) leaves neither a partial file nor a changed target. The PDF
// writer does not tell of failed writes; an incomplete file is known by its missing end.
class PrintFile
{
public:
    // Makes the temporary file in the target's folder. Throws PlatformError
    // "Cannot create file "<target>". <system's reason>".
    explicit PrintFile(QString target);
    // Removes the temporary file unless it was committed.
    ~PrintFile();

    PrintFile(const PrintFile &) = delete;
    PrintFile &operator=(const PrintFile &) = delete;

    const QString &target() const { return m_target; }
    QString temporaryPath() const;

    // Puts the complete temporary file in the target's place. Throws PlatformError
    // "Cannot create file "<target>". <system's reason>" and removes the temporary file
    // when it is incomplete or cannot be put there.
    void commit();

    // Whether data ends as a complete PDF does (its last "%%EOF" marker).
    static bool isCompletePdf(const QByteArray &tail);

private:
    [[noreturn]] void fail(int error);

    QString m_target;
    QByteArray m_temporary;
    bool m_committed = false;
};
