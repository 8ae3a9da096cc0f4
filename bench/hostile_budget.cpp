// The robustness budget: every hostile picture file, fed through the loader as a photo (and
// as a thumbnail where it is a JPEG) in a process of its own, must be shown or refused within
// 2 s, using at most three times the bytes of the picture it shows plus 100 MB above what the
// process held before. Prints one row a file and role; exits 1 when any row is over budget.
//
//   hostile_budget [SCALE]   SCALE (default 10) enlarges the files that cost with their size
#include "platform/JpegDecoder.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "tests/platform/HostileFiles.h"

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

enum class Role { Photo, Thumbnail };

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
        const QImage image =
            role == Role::Photo ? PictureLoader::loadFile(path) : JpegDecoder::decodeFileCovering(path, QSize(60, 72));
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
    const char *roleName = role == Role::Photo ? "photo" : "thumbnail";
    if (!got) {
        std::printf("| %-32s | %-9s | %8s | %9s | %9s | OVER | %s |\n", qPrintable(name), roleName, "-", "-", "-",
                    killed ? "killed after 60 s" : "the process died");
        return false;
    }
    const qint64 used = sample.peak > sample.baseline ? sample.peak - sample.baseline : 0;
    const qint64 allowed = 3 * sample.shown + MemorySlack;
    const bool ok = sample.seconds <= TimeBudgetSeconds && used <= allowed;
    std::printf("| %-32s | %-9s | %8.3f | %9.1f | %9.1f | %-4s | %s |\n", qPrintable(name), roleName, sample.seconds,
                double(used) / (1 << 20), double(allowed) / (1 << 20),
                !counted ? "ref"
                : ok     ? "ok"
                         : "OVER",
                sample.message);
    std::fflush(stdout);
    return ok || !counted;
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
        bool jpeg;
        bool counted = true;
    };
    std::vector<Entry> entries;
    for (const HostileFiles::HostileFile &file : HostileFiles::all(scale)) {
        const QString path = dir.filePath(QString::fromLatin1(file.name) + '.' + file.extension);
        write(path, file.bytes);
        entries.push_back({QString::fromLatin1(file.name), path, QByteArray(file.extension) == "jpg"});
    }
    const QString bigPng = dir.filePath(QStringLiteral("png_10000x6000_valid.png"));
    write(bigPng, HostileFiles::pngWithText(10000, 6000, 0));
    entries.push_back({QStringLiteral("png_10000x6000_valid"), bigPng, false, false});
    for (const char *extension : {"jpg", "bmp", "png"}) {
        const QString zero = dir.filePath(QStringLiteral("dev_zero.") + extension);
        QFile::link(QStringLiteral("/dev/zero"), zero);
        entries.push_back({QStringLiteral("link_to_dev_zero.") + extension, zero, QByteArray(extension) == "jpg"});
        const QString fifo = dir.filePath(QStringLiteral("fifo.") + extension);
        ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
        entries.push_back({QStringLiteral("named_pipe.") + extension, fifo, QByteArray(extension) == "jpg"});
    }

    std::printf("| %-32s | %-9s | %8s | %9s | %9s | %-4s | %s |\n", "file", "role", "time s", "extra MB", "allowed", "",
                "result");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(34, '-').c_str(), std::string(11, '-').c_str(),
                std::string(10, '-').c_str(), std::string(11, '-').c_str(), std::string(11, '-').c_str(),
                std::string(6, '-').c_str(), std::string(8, '-').c_str());
    bool ok = true;
    for (const Entry &entry : entries) {
        ok &= run(entry.name, entry.path, Role::Photo, warmJpeg, warmPng, entry.counted);
        if (entry.jpeg)
            ok &= run(entry.name, entry.path, Role::Thumbnail, warmJpeg, warmPng);
    }
    std::printf("%s\n", ok ? "all within budget" : "OVER BUDGET");
    return ok ? 0 : 1;
}
