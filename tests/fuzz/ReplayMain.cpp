// Replays every file of the folders (or the single files) named on the command line through
// the fuzz entry it is linked with: the corpora and the kept reproducers run in every ordinary
// (and sanitizer) build, without libFuzzer. It names the slowest input and its time, which
// tells a fuzzer's time-out that the product itself shares (an ordinary build) from one that
// only the sanitizers or a starved fuzzing process had.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// ImageMagick's coders keep strings made while reading a header for the rest of the process;
// those leaks are the library's, as in the tests.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:AcquireString\n";
}

int main(int argc, char **argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QFileInfo info(path);
        if (info.isFile()) {
            inputs.append(path);
        } else if (info.isDir()) {
            const QDir folder(path);
            for (const QString &name : folder.entryList(QDir::Files, QDir::Name))
                inputs.append(folder.filePath(name));
        } else {
            std::fprintf(stderr, "no file or folder %s\n", argv[i]);
            return 1;
        }
    }
    double slowestSeconds = 0;
    QString slowest;
    for (const QString &input : inputs) {
        QFile file(input);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds >= slowestSeconds) {
            slowestSeconds = seconds;
            slowest = input;
        }
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    if (!inputs.isEmpty())
        std::printf("slowest: %s, %.3f s\n", qPrintable(slowest), slowestSeconds);
    return inputs.isEmpty() ? 1 : 0;
}
