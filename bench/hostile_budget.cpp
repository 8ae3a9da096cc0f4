// The robustness budget: every hostile picture file, fed through each role that reads it in
// a process of its own (photo; thumbnail where it is a JPEG; the open dialog's preview;
// hairstyle where it is a bitmap; album where it is a TIFF), must be shown or refused within
// 2 s, using at most three times the bytes of the picture it shows plus 100 MB above what the
// process held before. Valid pictures up to the size limit ("ref" rows) must open; their
// time and memory are shown, not counted. Prints one row a file and role; exits 1 when any
// row is over budget or a valid picture is refused.
//
//   hostile_budget [SCALE]   SCALE (default 10) enlarges the files that cost with their size
#include "album/AlbumKeeping.h"
#include "platform/JpegDecoder.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/platform/HostileFiles.h"
#include "tests/platform/ValidPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double TimeBudgetSeconds = 2.0;
constexpr qint64 MemorySlack = qint64(100) << 20;
constexpr int KillAfterSeconds = 60;

struct Sample
{
    double seconds = 0;
    qint64 baseline = 0; // bytes resident before the load
    qint64 peak = 0;     // highest resident bytes during it
    qint64 shown = 0;    // bytes of the picture it produced, 0 when refused
    char message[200] = {};
};

qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

enum class Role { Photo, Thumbnail, Preview, Hairstyle, Album };

const char *roleName(Role role)
{
    switch (role) {
    case Role::Photo:
        return "photo";
    case Role::Thumbnail:
        return "thumbnail";
    case Role::Preview:
        return "preview";
    case Role::Hairstyle:
        return "hairstyle";
    case Role::Album:
        return "album";
    }
    return "";
}

// The roles that read a file of this extension.
std::vector<Role> rolesOf(const QString &path)
{
    const QString extension = path.section(QLatin1Char('.'), -1).toLower();
    std::vector<Role> roles{Role::Photo};
    if (extension == QLatin1String("jpg"))
        roles.push_back(Role::Thumbnail);
    roles.push_back(Role::Preview);
    if (extension == QLatin1String("bmp"))
        roles.push_back(Role::Hairstyle);
    if (extension == QLatin1String("tif"))
        roles.push_back(Role::Album);
    return roles;
}

QImage load(const QString &path, Role role)
{
    switch (role) {
    case Role::Photo:
    case Role::Hairstyle: // the catalogue's bitmap goes through the same loader
        return PictureLoader::loadFile(path);
    case Role::Thumbnail:
        return JpegDecoder::decodeFileCovering(path, QSize(60, 72));
    case Role::Preview:
        return PictureLoader::loadPreview(path, QSize(160, 160));
    case Role::Album: {
        const AlbumFile::Contents album = AlbumKeeping::load(path);
        return album.snapshots.value(album.cursor);
    }
    }
    return QImage();
}

// In the child: warm the decoders up on good files, reset the peak, then load.
Sample measure(const QString &path, Role role, const QString &warmJpeg, const QString &warmPng)
{
    Sample sample;
    try {
        JpegDecoder::decodeFile(warmJpeg);
        PictureLoader::loadFile(warmPng);
    } catch (const PlatformError &) {
    }
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    sample.baseline = statusBytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    try {
        const QImage image = load(path, role);
        sample.shown = image.sizeInBytes();
        std::snprintf(sample.message, sizeof sample.message, "shown %d x %d", image.width(), image.height());
    } catch (const PlatformError &error) {
        std::snprintf(sample.message, sizeof sample.message, "%s", error.message().left(150).toUtf8().constData());
    }
    sample.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A decoder run in a child process of its own (metafiles) counts with the child's peak,
    // which starts from the pages it shares with this process.
    rusage children{};
    ::getrusage(RUSAGE_CHILDREN, &children);
    sample.peak = std::max(statusBytes("VmHWM:"), qint64(children.ru_maxrss) * 1024);
    return sample;
}

// `counted` false: a valid picture measured for reference, outside the hostile files' budget.
bool run(const QString &name, const QString &path, Role role, const QString &warmJpeg, const QString &warmPng,
         bool counted = true)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Sample sample = measure(path, role, warmJpeg, warmPng);
        const ssize_t written = ::write(channel[1], &sample, sizeof sample);
        ::_exit(written == ssize_t(sizeof sample) ? 0 : 1);
    }
    ::close(channel[1]);
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    bool killed = false;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(KillAfterSeconds)) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Sample sample;
    const bool got = !killed && ::read(channel[0], &sample, sizeof sample) == ssize_t(sizeof sample);
    ::close(channel[0]);
    if (!got) {
        std::printf("| %-32s | %-9s | %8s | %9s | %9s | OVER | %s |\n", qPrintable(name), roleName(role), "-", "-", "-",
                    killed ? "killed after 60 s" : "the process died");
        return false;
    }
    const qint64 used = sample.peak > sample.baseline ? sample.peak - sample.baseline : 0;
    const qint64 allowed = 3 * sample.shown + MemorySlack;
    const bool ok = sample.seconds <= TimeBudgetSeconds && used <= allowed;
    std::printf("| %-32s | %-9s | %8.3f | %9.1f | %9.1f | %-4s | %s |\n", qPrintable(name), roleName(role),
                sample.seconds, double(used) / (1 << 20), double(allowed) / (1 << 20),
                !counted ? (sample.shown > 0 ? "ref" : "FAIL")
                : ok     ? "ok"
                         : "OVER",
                sample.message);
    std::fflush(stdout);
    return counted ? ok : sample.shown > 0;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int scale = argc > 1 ? std::atoi(argv[1]) : 10;
    QTemporaryDir dir;
    const QString warmJpeg = dir.filePath(QStringLiteral("warm.jpg"));
    const QString warmPng = dir.filePath(QStringLiteral("warm.png"));
    write(warmJpeg, HostileFiles::progressiveJpeg(16, 16, 10));
    write(warmPng, HostileFiles::pngWithText(16, 16, 0));

    struct Entry
    {
        QString name;
        QString path;
        bool counted = true;
    };
    std::vector<Entry> entries;
    for (const HostileFiles::HostileFile &file : HostileFiles::all(scale)) {
        const QString path = dir.filePath(QString::fromLatin1(file.name) + '.' + file.extension);
        write(path, file.bytes);
        entries.push_back({QString::fromLatin1(file.name), path});
    }
    for (const char *extension : {"jpg", "bmp", "png", "tif"}) {
        const QString zero = dir.filePath(QStringLiteral("dev_zero.") + extension);
        QFile::link(QStringLiteral("/dev/zero"), zero);
        entries.push_back({QStringLiteral("link_to_dev_zero.") + extension, zero});
        const QString fifo = dir.filePath(QStringLiteral("fifo.") + extension);
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        entries.push_back({QStringLiteral("named_pipe.") + extension, fifo});
        // Reports no size and reads on.
        const QString pagemap = dir.filePath(QStringLiteral("pagemap.") + extension);
        QFile::link(QStringLiteral("/proc/self/pagemap"), pagemap);
        entries.push_back({QStringLiteral("link_to_proc_pagemap.") + extension, pagemap});
        // A gigabyte of nothing, and one byte more.
        for (const qint64 size : {PictureFile::MaxFileBytes, PictureFile::MaxFileBytes + 1}) {
            const QString name = (size == PictureFile::MaxFileBytes ? QStringLiteral("sparse_1GiB.")
                                                                    : QStringLiteral("sparse_1GiB_plus_1.")) +
                                 extension;
            const QString sparse = dir.filePath(name);
            QFile file(sparse);
            if (file.open(QIODevice::WriteOnly))
                file.resize(size);
            entries.push_back({name, sparse});
        }
    }
    // Valid pictures that must open: sides beyond 16384, grey and colour, up to the area limit.
    using ValidPictures::Colours;
    const auto valid = [&](const char *name, const char *format, Colours colours, int depth, int width, int height) {
        const QString path = dir.filePath(QLatin1String(name) + QLatin1Char('.') + QLatin1String(format));
        if (!ValidPictures::write(path, format, colours, depth, width, height))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        entries.push_back({QLatin1String(name), path, false});
    };
    valid("valid_png_18000x4000_rgb", "png", Colours::Rgb, 8, 18000, 4000);
    valid("valid_png_10000x6000_grey", "png", Colours::Grey, 8, 10000, 6000);
    valid("valid_png_12000x10000_grey16", "png", Colours::Grey, 16, 12000, 10000);
    valid("valid_png_12000x10000_rgba16", "png", Colours::Rgba, 16, 12000, 10000);
    valid("valid_tif_18000x4000_rgb", "tif", Colours::Rgb, 8, 18000, 4000);
    valid("valid_tif_16000x1_rgb", "tif", Colours::Rgb, 8, 16000, 1);
    valid("valid_tif_12000x10000_rgba16", "tif", Colours::Rgba, 16, 12000, 10000);
    valid("valid_gif_20000x3000", "gif", Colours::Palette, 8, 20000, 3000);
    valid("valid_bmp_20000x3000_rgb", "bmp", Colours::Rgb, 8, 20000, 3000);
    valid("valid_jpg_12000x10000", "jpg", Colours::Rgb, 8, 12000, 10000);

    std::printf("| %-32s | %-9s | %8s | %9s | %9s | %-4s | %s |\n", "file", "role", "time s", "extra MB", "allowed", "",
                "result");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(11, '-').c_str(),
                std::string(10, '-').c_str(), std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(6, '-').c_str(), std::string(8, '-').c_str());
    bool ok = true;
    for (const Entry &entry : entries) {
        for (const Role role : rolesOf(entry.path)) {
            // A valid picture is measured where it is shown whole.
            if (!entry.counted && role != Role::Photo)
                continue;
            ok &= run(entry.name, entry.path, role, warmJpeg, warmPng, entry.counted);
        }
    }
    std::printf("%s\n", ok ? "all within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}
