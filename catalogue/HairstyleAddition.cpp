#include "catalogue/HairstyleAddition.h"

#include "catalogue/CatalogueNaming.h"
#include "catalogue/HairstyleMaster.h"
#include "platform/PlatformError.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <optional>
#include <vector>

namespace HairstyleAddition {

namespace {

constexpr int MaxNameLength = 100;
constexpr int ThumbnailQuality = 90;

// The picture in `format` through Qt's own writers (24-bit BMP for an RGB888 picture).
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw PlatformError(QStringLiteral("Účes nelze uložit: %1").arg(writer.errorString()));
    return data;
}

// A file of `folder` whose name is `fileName` ignoring letter case, or nothing.
std::optional<QString> presentIgnoringCase(const QString &folder, const QString &fileName)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return std::nullopt;
}

// A file about to be written, and what it held before.
struct Written
{
    QString path;
    std::optional<QByteArray> before;
};

void restore(const std::vector<Written> &written)
{
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        try {
            if (it->before)
                writeFileSafely(it->path, *it->before);
            else
                QFile::remove(it->path);
        } catch (const PlatformError &) {
            // The first failure is the one reported; the rest is undone as far as it goes.
        }
    }
}

} // namespace

QString suggestedName(const QString &photoPath)
{
    QString name = QFileInfo(photoPath).completeBaseName();
    for (QChar &c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u' ';
    name = name.simplified();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.left(MaxNameLength).trimmed();
}

void checkName(const QString &name)
{
    const auto refuse = [&](const QString &why) {
        throw PlatformError(QStringLiteral("Název „%1“ nelze použít: %2").arg(name, why));
    };
    if (name.trimmed().isEmpty())
        throw PlatformError(QStringLiteral("Zadejte název."));
    if (name != name.trimmed())
        refuse(QStringLiteral("nesmí začínat ani končit mezerou."));
    if (name.size() > MaxNameLength)
        refuse(QStringLiteral("je delší než %1 znaků.").arg(MaxNameLength));
    if (name.startsWith(u'.'))
        refuse(QStringLiteral("nesmí začínat tečkou."));
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            refuse(QStringLiteral("nesmí obsahovat lomítko ani řídicí znaky."));
}

bool exists(const QString &dataFolder, const QString &category, const QString &name)
{
    const QString folder = QDir(dataFolder).filePath(category);
    const QString thumbnails = QDir(folder).filePath(CatalogueNaming::thumbnailFolderName());
    return presentIgnoringCase(folder, name + QStringLiteral(".bmp")) ||
           presentIgnoringCase(folder, name + QStringLiteral(".png")) ||
           presentIgnoringCase(thumbnails, name + QStringLiteral(".jpg"));
}

void save(const QString &dataFolder, const QString &category, const QString &name, const QImage &master)
{
    checkName(category);
    checkName(name);
    if (master.isNull())
        throw PlatformError(QStringLiteral("Účes nelze uložit: chybí obrázek."));
    const QImage bitmap = HairstyleMaster::keyedBitmap(master);
    const QByteArray png = encoded(master.convertToFormat(QImage::Format_ARGB32), "PNG");
    const QByteArray bmp = encoded(bitmap.convertToFormat(QImage::Format_RGB888), "BMP");
    const QByteArray jpg = encoded(HairstyleMaster::thumbnail(master), "JPEG", ThumbnailQuality);

    const QDir data(dataFolder);
    const QString folder = data.filePath(category);
    const QString thumbnails = QDir(folder).filePath(CatalogueNaming::thumbnailFolderName());
    const auto cannot = [&](const QString &reason) {
        return PlatformError(QStringLiteral("Do složky katalogu „%1“ nelze zapisovat: %2").arg(folder, reason));
    };
    if (!QFileInfo(dataFolder).isDir())
        throw cannot(QStringLiteral("složka katalogu neexistuje."));

    // Folders made here are taken away again when the save fails.
    std::vector<QString> madeFolders;
    const auto removeMadeFolders = [&] {
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            QDir().rmdir(*it);
    };
    for (const QString &path : {folder, thumbnails}) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            continue;
        if (info.exists() || info.isSymLink() || !QDir().mkdir(path)) {
            removeMadeFolders();
            throw cannot(info.exists() || info.isSymLink() ? QStringLiteral("„%1“ není složka.").arg(path)
                                                           : QStringLiteral("složku „%1“ nelze vytvořit.").arg(path));
        }
        madeFolders.push_back(path);
    }

    // A name that exists in another letter case is replaced under its own spelling.
    const auto target = [](const QString &in, const QString &fileName) {
        return presentIgnoringCase(in, fileName).value_or(QDir(in).filePath(fileName));
    };
    const std::vector<std::pair<QString, const QByteArray *>> files = {
        {target(folder, name + QStringLiteral(".png")), &png},
        {target(folder, name + QStringLiteral(".bmp")), &bmp},
        {target(thumbnails, name + QStringLiteral(".jpg")), &jpg}};
    std::vector<Written> written;
    try {
        for (const auto &[path, data] : files) {
            Written w{path, std::nullopt};
            if (QFileInfo(path).isSymLink() || (QFileInfo::exists(path) && !QFileInfo(path).isFile()))
                throw cannot(QStringLiteral("„%1“ není obyčejný soubor.").arg(path));
            if (QFileInfo::exists(path)) {
                QFile old(path);
                if (!old.open(QIODevice::ReadOnly))
                    throw cannot(old.errorString());
                w.before = old.readAll();
            }
            written.push_back(w);
            writeFileSafely(path, *data);
        }
    } catch (const PlatformError &error) {
        restore(written);
        removeMadeFolders();
        if (error.message().startsWith(QStringLiteral("Do složky")))
            throw;
        throw cannot(error.message());
    }
}

} // namespace HairstyleAddition
