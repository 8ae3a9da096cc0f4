// The automatic fit of the photo to the guide lines, fitting the hairstyle, and opening a
// large JPEG:
// - the first load of the face finder's cascades, on its own;
// - the command on the start-up photo and on a 6000 x 4000 JPEG portrait, once the photo is
//   open and the finder's models are loaded, each run on a photo not searched before
//   (goal: under 100 ms);
// - "Přizpůsobit účes" on the same photos, on a photo not searched before and right after
//   the photo's fit (the face kept); the fitting area's picture with the backdrop continued
//   and the photo turned, and a stored snapshot of it, on the 24-megapixel photo;
// - opening that JPEG through the program's open path next to a plain libjpeg decode of the
//   same file into memory, the decoder's own speed (goal: the open within 1.2 times it), and
//   the peak memory of an open next to the photo's pixel bytes.
#include "album/SnapshotComposer.h"
#include "app/KadeloWindows.h"
#include "app/TFrmMain.h"
#include "bench/support/BenchMain.h"
#include "fitting/FittingArea.h"
#include "fitting/OpenCvFaceFinder.h"
#include "platform/PictureBox.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "platform/PrinterCanvas.h"
#include "platform/UserDialogs.h"
#include "tests/support/Controls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

namespace {

// Answers the open dialog with one file and records the messages shown.
class QuietDialogs : public UserDialogs
{
public:
    QString fileToOpen;
    int messages = 0;
    void showWarning(const QString &) override { ++messages; }
    void showError(const QString &) override { ++messages; }
    void showMessage(const QString &, const QString &, MessageIcon) override { ++messages; }
    bool askYesNo(const QString &, const QString &) override { return false; }
    FileDialogResult openFile(const FileDialogRequest &) override { return {true, fileToOpen, 0}; }
    FileDialogResult saveFile(const FileDialogRequest &) override { return {}; }
    std::unique_ptr<PrinterCanvas> choosePrinter() override { return nullptr; }
};

// The working folder of the run: an empty catalogue and a 6000 x 4000 JPEG portrait.
struct Fixture
{
    QTemporaryDir folder;
    QString bigJpeg;

    Fixture()
    {
        QDir(folder.path()).mkpath(QStringLiteral("data"));
        const QImage sitter(QStringLiteral(KADELO_SOURCE_DIR "/tests/fixtures/portraits/grace_hopper.jpg"));
        QImage big(6000, 4000, QImage::Format_RGB888);
        big.fill(QColor(236, 232, 226));
        {
            QPainter painter(&big);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSize drawn = sitter.size().scaled(big.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRect(QPoint((big.width() - drawn.width()) / 2, 0), drawn), sitter);
        }
        bigJpeg = folder.filePath(QStringLiteral("portrait.jpg"));
        big.save(bigJpeg, "JPEG", 90);
    }
};

Fixture &fixture()
{
    static Fixture instance;
    return instance;
}

// A plain libjpeg decode of the file into one buffer of RGB rows: what the decoder itself costs.
struct PlainError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void plainError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<PlainError *>(cinfo->err)->jump, 1);
}

bool plainDecode(const QByteArray &data, std::vector<unsigned char> &pixels)
{
    jpeg_decompress_struct cinfo;
    PlainError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = plainError;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const size_t stride = cinfo.output_width * 3u;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Read and decode, as the open does, into fresh memory each time.
bool plainOpen(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    std::vector<unsigned char> pixels;
    const bool ok = plainDecode(file.readAll(), pixels);
    benchmark::DoNotOptimize(pixels.data());
    return ok;
}

// CPU time of the whole process (every thread), in milliseconds.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Starts a new measure of the peak resident memory (Linux: "5" to clear_refs).
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

void BM_FaceFinderCascadesFirstLoad(benchmark::State &state)
{
    for (auto _ : state) {
        OpenCvFaceFinder finder;
        finder.loadCascades();
    }
}
BENCHMARK(BM_FaceFinderCascadesFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

// The command after the photo is open, the cascades loaded by a first run.
void autoFit(benchmark::State &state, const QString &photo)
{
    QDir::setCurrent(fixture().folder.path());
    QuietDialogs dialogs;
    dialogs.fileToOpen = photo;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;
    if (!photo.isEmpty())
        main.ToolButton18Click();
    dialogs.messages = 0; // the empty catalogue's own complaints at start
    main.btnAutoFotoClick();
    if (dialogs.messages > 0) {
        state.SkipWithError("no face found");
        return;
    }
    // A copy is another picture to the fit: each run searches the face anew.
    PictureBox *photoLayer = control<PictureBox>(main, "ImgFoto");
    const QImage picture = photoLayer->picture();
    const double cpuBefore = processCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        photoLayer->setPicture(picture.copy());
        state.ResumeTiming();
        main.btnAutoFotoClick();
    }
    // All threads' time: the machine is shared, so the wall time says little on its own.
    state.counters["process_cpu_ms"] =
        (processCpuMs() - cpuBefore) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const LayerRect r = control<FittingArea>(main, "Panel3")->photoRect();
    state.counters["photo_width"] = control<PictureBox>(main, "ImgFoto")->picture().width();
    state.counters["layer_left"] = r.left;
    state.counters["layer_top"] = r.top;
    state.counters["layer_width"] = r.width;
    state.counters["layer_height"] = r.height;
    state.counters["turn_degrees"] = control<FittingArea>(main, "Panel3")->photoDegrees();
}

// "Přizpůsobit účes" with the first shipped hairstyle, on a photo searched anew each run or
// right after the photo's own fit.
void fitHairstyle(benchmark::State &state, const QString &photo, bool searched)
{
    QDir::setCurrent(fixture().folder.path());
    QuietDialogs dialogs;
    dialogs.fileToOpen = photo;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;
    if (!photo.isEmpty())
        main.ToolButton18Click();
    control<PictureBox>(main, "ImgUces")
        ->setPicture(QImage(QStringLiteral(KADELO_SOURCE_DIR "/data/Dámské/Mikádo.bmp")));
    dialogs.messages = 0;
    main.btnAutoFotoClick();
    if (dialogs.messages > 0) {
        state.SkipWithError("no face found");
        return;
    }
    PictureBox *photoLayer = control<PictureBox>(main, "ImgFoto");
    const QImage picture = photoLayer->picture();
    for (auto _ : state) {
        if (!searched) {
            state.PauseTiming();
            photoLayer->setPicture(picture.copy());
            state.ResumeTiming();
        }
        main.PrizpusobitUces1Click();
    }
    const LayerRect r = control<FittingArea>(main, "Panel3")->hairstyleRect();
    state.counters["hair_left"] = r.left;
    state.counters["hair_top"] = r.top;
    state.counters["hair_width"] = r.width;
}

void BM_FitHairstyle_StartupPhoto(benchmark::State &state)
{
    fitHairstyle(state, QString(), false);
}
BENCHMARK(BM_FitHairstyle_StartupPhoto)->Unit(benchmark::kMillisecond);

void BM_FitHairstyle_Jpeg6000x4000(benchmark::State &state)
{
    fitHairstyle(state, fixture().bigJpeg, false);
}
BENCHMARK(BM_FitHairstyle_Jpeg6000x4000)->Unit(benchmark::kMillisecond);

void BM_FitHairstyle_Jpeg6000x4000_AfterPhotoFit(benchmark::State &state)
{
    fitHairstyle(state, fixture().bigJpeg, true);
}
BENCHMARK(BM_FitHairstyle_Jpeg6000x4000_AfterPhotoFit)->Unit(benchmark::kMillisecond);

// What the area shows after a turn of the fitted 24-megapixel photo (the backdrop continued,
// the photo turned), first with the photo reduced anew, then from the kept reduction; and a
// snapshot stored from it.
void BM_TurnedArea_Jpeg6000x4000(benchmark::State &state)
{
    QDir::setCurrent(fixture().folder.path());
    QuietDialogs dialogs;
    dialogs.fileToOpen = fixture().bigJpeg;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;
    main.ToolButton18Click();
    main.btnAutoFotoClick();
    auto *area = control<FittingArea>(main, "Panel3");
    PictureBox *photoLayer = control<PictureBox>(main, "ImgFoto");
    const QImage picture = photoLayer->picture();
    const bool anew = state.range(0) != 0;
    for (auto _ : state) {
        if (anew) {
            state.PauseTiming();
            photoLayer->setPicture(picture.copy());
            state.ResumeTiming();
        }
        main.OtocitFotkuDoprava1Click();
        benchmark::DoNotOptimize(area->photoScene());
    }
    state.counters["turn_degrees"] = area->photoDegrees();
}
BENCHMARK(BM_TurnedArea_Jpeg6000x4000)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// The snapshot of the fitted, turned 24-megapixel photo with its backdrop continued, as
// storing it composes it.
void BM_TurnedSnapshot_Jpeg6000x4000(benchmark::State &state)
{
    QDir::setCurrent(fixture().folder.path());
    QuietDialogs dialogs;
    dialogs.fileToOpen = fixture().bigJpeg;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;
    main.ToolButton18Click();
    main.btnAutoFotoClick();
    main.OtocitFotkuDoprava1Click();
    auto *area = control<FittingArea>(main, "Panel3");
    const LayerRect r = area->photoRect();
    ComposeLayer photo{control<PictureBox>(main, "ImgFoto")->picture(), r.left, r.top, r.width, r.height, std::nullopt};
    photo.continueBackdrop = true;
    photo.degrees = area->photoDegrees();
    for (auto _ : state)
        benchmark::DoNotOptimize(SnapshotComposer::compose(photo, ComposeLayer{}));
}
BENCHMARK(BM_TurnedSnapshot_Jpeg6000x4000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AutoFit_StartupPhoto(benchmark::State &state)
{
    autoFit(state, QString());
}
BENCHMARK(BM_AutoFit_StartupPhoto)->Unit(benchmark::kMillisecond);

void BM_AutoFit_Jpeg6000x4000(benchmark::State &state)
{
    autoFit(state, fixture().bigJpeg);
}
BENCHMARK(BM_AutoFit_Jpeg6000x4000)->Unit(benchmark::kMillisecond);

void BM_PlainLibjpegDecode_6000x4000(benchmark::State &state)
{
    const QString path = fixture().bigJpeg;
    for (auto _ : state)
        if (!plainOpen(path))
            state.SkipWithError("decode failed");
}
BENCHMARK(BM_PlainLibjpegDecode_6000x4000)->Unit(benchmark::kMillisecond)->Iterations(8);

// The program's open path ("Otevřít fotku": decode, both picture controls, the fit), each
// time next to a plain decode of the same file, so the ratio comes from one run.
void BM_OpenPhoto_6000x4000(benchmark::State &state)
{
    const QString path = fixture().bigJpeg;
    QDir::setCurrent(fixture().folder.path());
    QuietDialogs dialogs;
    dialogs.fileToOpen = path;
    KadeloWindows windows = createWindows(dialogs);
    TFrmMain &main = *windows.FrmMain;

    // Peak memory of the first open, above what the program held before it.
    const long long before = statusKilobytes("VmRSS:");
    const bool peakKnown = resetPeakMemory();
    main.ToolButton18Click();
    const long long peak = statusKilobytes("VmHWM:");
    const QImage &photo = control<PictureBox>(main, "ImgFoto")->picture();
    state.counters["pixel_MB"] = static_cast<double>(photo.sizeInBytes()) / 1e6;
    state.counters["open_peak_MB"] = peakKnown ? static_cast<double>(peak - before) * 1024 / 1e6 : -1;
    state.counters["file_MB"] = static_cast<double>(QFile(path).size()) / 1e6;

    qint64 openNs = 0;
    qint64 plainNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        main.ToolButton18Click();
        openNs += timer.nsecsElapsed();
        state.PauseTiming();
        timer.start();
        plainOpen(path);
        plainNs += timer.nsecsElapsed();
        state.ResumeTiming();
    }
    state.counters["ratio_to_libjpeg"] = plainNs > 0 ? static_cast<double>(openNs) / static_cast<double>(plainNs) : 0;
}
BENCHMARK(BM_OpenPhoto_6000x4000)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    return runBenchmarksWithApplication(argc, argv);
}
