// Undo and redo of a colour step and the mirror, each with the hairstyle layer taking the
// result, next to one memcpy of the same bitmap; and the memory that a history of 100 steps
// keeps, with the shipped hairstyles and with a 2000 x 2700 one (reported as counters).
#include "bench/support/BenchMain.h"
#include "bench/support/PictureMemcpy.h"
#include "colour/ColouringStep.h"
#include "platform/PictureBox.h"
#include "platform/PictureLoader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDirIterator>
#include <QPainter>

namespace {

// A hairstyle-like bitmap: hair in an oval on a white (transparent) background.
QImage hairstyle(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QColor(90, 60, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(width * 0.1, height * 0.05, width * 0.8, height * 0.7));
    return image;
}

QList<QImage> shippedHairstyles()
{
    QList<QImage> found;
    QDirIterator files(QStringLiteral(KADELO_SOURCE_DIR "/data"), {QStringLiteral("*.bmp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        found.append(PictureLoader::loadFile(files.next()));
    return found;
}

void BM_Memcpy(benchmark::State &state)
{
    copyPictureBytes(state, hairstyle(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(BM_Memcpy)->Apply(hairstyleSizes);

// The window's part of a step: the colouring takes the state, the layer shows it.
struct Window
{
    HairstyleColouring colouring;
    PictureBox layer;

    void show(const ColouringLook &look)
    {
        colouring.restore(look.hairstyle);
        layer.setKeyMirrored(colouring.mirrored());
        layer.setPicture(colouring.shown());
    }
    ColouringLook look() const { return {colouring.state(), {}}; }
};

// A keyed layer showing a hairstyle of the benchmark's size, and a history of one tint.
struct TintHistory
{
    Window window;
    StepHistory history;

    explicit TintHistory(const benchmark::State &state)
    {
        window.layer.setTransparent(true);
        window.layer.resize(229, 312);
        window.colouring.load(hairstyle(int(state.range(0)), int(state.range(1))));
        const ColouringLook before = window.look();
        window.colouring.recolour(40, 20, 10);
        history.push(stepBetween<ColouringStep>(QStringLiteral("barva účesu"), before, window.look(),
                                                [this](const ColouringLook &look) { window.show(look); }));
    }
};

void BM_UndoAndRedoOfATint(benchmark::State &state)
{
    TintHistory tint(state);
    for (auto _ : state) {
        tint.history.undo();
        tint.history.redo();
    }
    state.SetItemsProcessed(state.iterations() * 2); // per undo or redo
}
BENCHMARK(BM_UndoAndRedoOfATint)->Apply(hairstyleSizes);

// The same with the layer's picture made as the next repaint makes it: keyed and stretched to
// the layer's 229 x 312. This is what the user waits for after Ctrl+Z.
void BM_UndoOfATintShown(benchmark::State &state)
{
    TintHistory tint(state);
    for (auto _ : state) {
        tint.history.undo();
        benchmark::DoNotOptimize(tint.window.layer.stretchedPicture());
        state.PauseTiming();
        tint.history.redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoOfATintShown)->Apply(hairstyleSizes);

void BM_Mirror(benchmark::State &state)
{
    Window window;
    window.layer.setTransparent(true);
    window.colouring.load(hairstyle(int(state.range(0)), int(state.range(1))));
    window.colouring.recolour(40, 20, 10);
    for (auto _ : state) {
        window.colouring.mirror();
        window.layer.setKeyMirrored(window.colouring.mirrored());
        window.layer.setPicture(window.colouring.shown());
    }
}
BENCHMARK(BM_Mirror)->Apply(hairstyleSizes);

// 100 steps: tints, each tenth a mirror, each fifth a new hairstyle; the history's bytes and
// steps kept afterwards.
void hundredSteps(benchmark::State &state, const QList<QImage> &hairstyles)
{
    for (auto _ : state) {
        Window window;
        StepHistory history;
        window.colouring.load(hairstyles.first());
        const auto push = [&](const ColouringLook &before) {
            history.push(stepBetween<ColouringStep>(QStringLiteral("krok"), before, window.look(),
                                                    [&](const ColouringLook &look) { window.show(look); }));
        };
        for (int i = 1; i <= 100; ++i) {
            const ColouringLook before = window.look();
            if (i % 10 == 0)
                window.colouring.mirror();
            else if (i % 5 == 0)
                window.colouring.load(hairstyles.at((i / 5) % hairstyles.size()));
            else
                window.colouring.recolour(i, 100 - i, 2 * i);
            push(before);
        }
        state.counters["history_MB"] = double(history.bytes()) / (1 << 20);
        state.counters["steps_kept"] = history.count();
    }
}

void BM_HistoryOf100StepsShipped(benchmark::State &state)
{
    static const QList<QImage> shipped = shippedHairstyles();
    hundredSteps(state, shipped);
    state.counters["hairstyles"] = shipped.size();
}
BENCHMARK(BM_HistoryOf100StepsShipped)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HistoryOf100Steps2000x2700(benchmark::State &state)
{
    hundredSteps(state, {hairstyle(2000, 2700)});
}
BENCHMARK(BM_HistoryOf100Steps2000x2700)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarksWithApplication(argc, argv);
}
