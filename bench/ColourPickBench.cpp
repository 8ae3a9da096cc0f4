// One colour pick on a hairstyle of the shipped size and on a large one, next to one memcpy
// of the same bitmap: undo + tint, then the same with the hairstyle layer taking the
// result, then with the layer repainted as well. The natural tint beside the additive one,
// on the same bitmaps and on hair with a fine texture (tens of thousands of colours).
#include "bench/support/BenchMain.h"
#include "bench/support/PictureMemcpy.h"
#include "colour/NaturalTint.h"
#include "colour/Recolourer.h"
#include "platform/PictureBox.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace {

// A hairstyle-like bitmap: hair in an oval on a white (transparent) background.
QImage hairstyle(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(60, 40, 20));
    gradient.setColorAt(1, QColor(150, 110, 60));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(width * 0.1, height * 0.05, width * 0.8, height * 0.7));
    return image;
}

// The same hair with a fine texture: every channel of every pixel a little off its
// neighbours, as in scanned or photographed hair, so the natural tint meets about as many
// distinct colours as such a bitmap can have.
QImage texturedHairstyle(int width, int height)
{
    QImage image = hairstyle(width, height);
    const QRgb key = image.pixel(0, height - 1);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            if (image.pixel(x, y) == key)
                continue;
            for (int c = 0; c < 3; ++c) // -16 … 15 in each channel
                row[3 * x + c] =
                    static_cast<uchar>(std::clamp(row[3 * x + c] + int((noise >> (9 * c + 5)) & 31) - 16, 0, 254));
        }
    }
    return image;
}

QImage benchHairstyle(const benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    return state.range(2) ? texturedHairstyle(width, height) : hairstyle(width, height);
}

void BM_Memcpy(benchmark::State &state)
{
    copyPictureBytes(state, hairstyle(int(state.range(0)), int(state.range(1))));
}
BENCHMARK(BM_Memcpy)->Apply(hairstyleSizes);

// The picks alternate between two colours, as a drag does.
void BM_PickUndoAndTint(benchmark::State &state)
{
    QImage shown = hairstyle(int(state.range(0)), int(state.range(1)));
    Recolourer recolourer;
    recolourer.intensityRgbAll(shown, 0, 0, 0);
    int step = 0;
    for (auto _ : state) {
        QImage bitmap = shown;
        recolourer.undo(bitmap);
        recolourer.intensityRgbAll(bitmap, step & 1 ? 40 : 90, 20, step & 1 ? 0 : 10);
        std::swap(shown, bitmap);
        recolourer.recycle(std::move(bitmap));
        ++step;
        benchmark::DoNotOptimize(shown.constBits());
    }
    state.SetBytesProcessed(state.iterations() * shown.sizeInBytes());
}
BENCHMARK(BM_PickUndoAndTint)->Apply(hairstyleSizes);

void sizesAndTextures(benchmark::internal::Benchmark *bench)
{
    bench->ArgNames({"w", "h", "textured"})
        ->Args({229, 312, 0})
        ->Args({2000, 2700, 0})
        ->Args({229, 312, 1})
        ->Args({2000, 2700, 1})
        ->Unit(benchmark::kMicrosecond);
}

// The additive tint alone, on the bitmaps the natural one gets below.
void BM_AdditiveTint(benchmark::State &state)
{
    const QImage loaded = benchHairstyle(state);
    QImage target(loaded.size(), loaded.format());
    int step = 0;
    for (auto _ : state) {
        addClampedRgb(loaded, target, step & 1 ? 110 : 0, step & 1 ? 40 : 128, step & 1 ? 30 : 128);
        benchmark::DoNotOptimize(target.bits());
        ++step;
    }
}
BENCHMARK(BM_AdditiveTint)->Apply(sizesAndTextures);

// One natural pick, the analysis made once beforehand (as for a drag in the colour box).
void BM_NaturalTint(benchmark::State &state)
{
    const QImage loaded = benchHairstyle(state);
    const HairAnalysis hair(loaded);
    state.counters["colours"] = double(hair.distinctColours());
    QImage target;
    int step = 0;
    for (auto _ : state) {
        hair.tint(step & 1 ? qRgb(110, 40, 30) : qRgb(0, 128, 128), target);
        benchmark::DoNotOptimize(target.bits());
        ++step;
    }
}
BENCHMARK(BM_NaturalTint)->Apply(sizesAndTextures);

// The analysis, once per loaded hairstyle.
void BM_NaturalAnalysis(benchmark::State &state)
{
    const QImage loaded = benchHairstyle(state);
    for (auto _ : state) {
        HairAnalysis hair(loaded);
        benchmark::DoNotOptimize(hair.statistics());
    }
}
BENCHMARK(BM_NaturalAnalysis)->Apply(sizesAndTextures);

// The whole natural pick as the colour command does it: undo and tint, the analysis kept.
void BM_NaturalPickUndoAndTint(benchmark::State &state)
{
    QImage shown = benchHairstyle(state);
    Recolourer recolourer;
    recolourer.setNaturalMode(true);
    recolourer.recolour(shown, 0, 0, 0);
    int step = 0;
    for (auto _ : state) {
        QImage bitmap = shown;
        recolourer.undo(bitmap);
        recolourer.recolour(bitmap, step & 1 ? 110 : 0, step & 1 ? 40 : 128, step & 1 ? 30 : 128);
        std::swap(shown, bitmap);
        recolourer.recycle(std::move(bitmap));
        ++step;
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_NaturalPickUndoAndTint)->Apply(sizesAndTextures);

// The whole pick as the colour command does it; repaint = 1 also paints the layer (at the
// layer's screen size, 229 × 312), which rebuilds its keyed picture.
void BM_PickOnLayer(benchmark::State &state)
{
    PictureBox layer;
    layer.resize(229, 312);
    layer.setTransparent(true);
    layer.setPicture(hairstyle(int(state.range(0)), int(state.range(1))));
    const bool repaint = state.range(2) != 0;
    QImage screen(layer.size(), QImage::Format_ARGB32_Premultiplied);
    Recolourer recolourer;
    {
        QImage bitmap = layer.picture();
        recolourer.intensityRgbAll(bitmap, 0, 0, 0);
        layer.setPicture(bitmap);
    }
    int step = 0;
    for (auto _ : state) {
        QImage previous = layer.picture();
        QImage bitmap = previous;
        recolourer.undo(bitmap);
        recolourer.intensityRgbAll(bitmap, step & 1 ? 40 : 90, 20, step & 1 ? 0 : 10);
        layer.setPicture(bitmap);
        recolourer.recycle(std::move(previous));
        if (repaint)
            layer.render(&screen);
        ++step;
    }
    state.SetBytesProcessed(state.iterations() * layer.picture().sizeInBytes());
}
BENCHMARK(BM_PickOnLayer)
    ->ArgNames({"w", "h", "repaint"})
    ->Args({229, 312, 0})
    ->Args({2000, 2700, 0})
    ->Args({229, 312, 1})
    ->Args({2000, 2700, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarksWithApplication(argc, argv);
}
