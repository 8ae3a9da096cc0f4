// Storing and exporting a snapshot: composing it from a start-up-sized photo and from a
// 6000 x 4000 photo shrunk into the layer, and encoding it as JPEG and as BMP. Keeping an
// album: saving and opening a nine-snapshot album file, the comparison sheet of nine, and the
// album written to the state folder after a store (what every store adds to its own time).
#include "album/AlbumFile.h"
#include "album/AlbumStateKeeper.h"
#include "album/ComparisonSheet.h"
#include "album/SnapshotComposer.h"
#include "output/BmpWriter.h"
#include "output/JpegFromPicture.h"
#include "platform/PictureFile.h"
#include "platform/PrinterCanvas.h"
#include "platform/SafeFile.h"
#include "platform/UserDialogs.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QImage noise(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB888);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x) {
            state = state * 1664525u + 1013904223u;
            line[x] = static_cast<uchar>((state >> 24) / 4 + x / 12 + y / 8);
        }
    }
    return image.convertToFormat(format);
}

QImage hairstyle()
{
    QImage hair = noise(229, 312, QImage::Format_Indexed8);
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x)
            if ((x - 114) * (x - 114) + (y - 100) * (y - 100) > 90 * 90)
                hair.setPixel(x, y, hair.pixelIndex(0, 311));
    return hair;
}

void composeWith(benchmark::State &state, const QImage &photo)
{
    const QImage hair = hairstyle();
    const ComposeLayer photoLayer{photo, 17, 9, 228, 312, std::nullopt};
    const ComposeLayer hairLayer{hair, 17, 9, 229, 312, hair.pixel(0, 311)};
    for (auto _ : state)
        benchmark::DoNotOptimize(SnapshotComposer::compose(photoLayer, hairLayer));
}

void BM_ComposeStartUpPhoto(benchmark::State &state)
{
    composeWith(state, noise(228, 314, QImage::Format_RGB888));
}
BENCHMARK(BM_ComposeStartUpPhoto)->Unit(benchmark::kMillisecond);

void BM_ComposeLargePhoto(benchmark::State &state)
{
    composeWith(state, noise(6000, 4000, QImage::Format_RGB888));
}
BENCHMARK(BM_ComposeLargePhoto)->Unit(benchmark::kMillisecond);

void BM_EncodeSnapshotJpeg(benchmark::State &state)
{
    const QImage snapshot = noise(229, 312, QImage::Format_RGB888);
    for (auto _ : state)
        benchmark::DoNotOptimize(JpegFromPicture(snapshot, 80)->encoded());
}
BENCHMARK(BM_EncodeSnapshotJpeg)->Unit(benchmark::kMillisecond);

void BM_EncodeSnapshotBmp(benchmark::State &state)
{
    const QImage snapshot = noise(229, 312, QImage::Format_RGB888);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBmp(snapshot));
}
BENCHMARK(BM_EncodeSnapshotBmp)->Unit(benchmark::kMillisecond);

QList<QImage> nineSnapshots()
{
    QList<QImage> snapshots;
    for (int i = 0; i < 9; ++i)
        snapshots.append(noise(229, 312, QImage::Format_RGB888).mirrored(i % 2 == 1, i % 3 == 2));
    return snapshots;
}

// Encoding and the safe write of the file, as "Uložit album..." does them.
void BM_SaveNineSnapshotAlbum(benchmark::State &state)
{
    const QList<QImage> snapshots = nineSnapshots();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("album.tif"));
    for (auto _ : state)
        writeFileSafely(file, AlbumFile::encode(snapshots, 4));
}
BENCHMARK(BM_SaveNineSnapshotAlbum)->Unit(benchmark::kMillisecond);

// Reading and decoding the file, as "Otevřít album..." does them.
void BM_OpenNineSnapshotAlbum(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("album.tif"));
    writeFileSafely(file, AlbumFile::encode(nineSnapshots(), 4));
    for (auto _ : state)
        benchmark::DoNotOptimize(AlbumFile::decode(PictureFile::read(file), file));
}
BENCHMARK(BM_OpenNineSnapshotAlbum)->Unit(benchmark::kMillisecond);

// No one to answer: a failed write would show nothing, and the benchmark checks the result.
class NoDialogs : public UserDialogs
{
public:
    void showWarning(const QString &) override {}
    void showError(const QString &) override {}
    void showMessage(const QString &, const QString &, MessageIcon) override {}
    bool askYesNo(const QString &, const QString &) override { return false; }
    FileDialogResult openFile(const FileDialogRequest &) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    std::unique_ptr<PrinterCanvas> choosePrinter() override { return nullptr; }
};

// The ninth store kept: nine pages encoded and written safely into the state folder.
void BM_KeepNineSnapshotAlbum(benchmark::State &state)
{
    const QList<QImage> snapshots = nineSnapshots();
    QTemporaryDir folder;
    AlbumStateKeeper keeper(folder.path());
    NoDialogs dialogs;
    int cursor = 0;
    for (auto _ : state) {
        cursor = 8 - cursor; // another album every time, so every keep writes
        if (!keeper.keep(dialogs, snapshots, cursor))
            state.SkipWithError("the album was not kept");
    }
}
BENCHMARK(BM_KeepNineSnapshotAlbum)->Unit(benchmark::kMillisecond);

void BM_NineSnapshotComparisonSheet(benchmark::State &state)
{
    const QList<QImage> snapshots = nineSnapshots();
    const QList<int> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparisonSheet::compose(snapshots, numbers));
}
BENCHMARK(BM_NineSnapshotComparisonSheet)->Unit(benchmark::kMillisecond);

} // namespace

// The comparison sheet writes numbers, which needs the fonts of a running application.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
