// A look shown large: rendering it from a 24-megapixel photo at the size a 1920 x 1080
// screen gives it, the first time (nothing kept) and again (what does not change is kept),
// and the whole presentation frame; a memcpy of a 1920 x 1080 frame as the limit's yardstick.
// One 60 Hz frame is 16.7 ms.
#include "album/LookRenderer.h"
#include "album/Presentation.h"
#include "bench/support/PictureMemcpy.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

QImage photo24Megapixels()
{
    static const QImage picture = [] {
        QImage image(4000, 6000, QImage::Format_RGB888);
        for (int y = 0; y < image.height(); ++y) {
            uchar *line = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                line[3 * x] = uchar(x / 16);
                line[3 * x + 1] = uchar(y / 24);
                line[3 * x + 2] = uchar((x ^ y) & 0xff);
            }
        }
        return image;
    }();
    return picture;
}

QImage hairstyle()
{
    QImage hair(229, 312, QImage::Format_RGB888);
    for (int y = 0; y < 312; ++y)
        for (int x = 0; x < 229; ++x) {
            const int dx = x - 114, dy = y - 110;
            hair.setPixel(x, y, dx * dx + dy * dy > 95 * 95 ? qRgb(255, 0, 255) : qRgb(80 + x % 50, 50 + y % 30, 30));
        }
    return hair;
}

LookLayers look()
{
    LookLayers layers;
    layers.photo = {photo24Megapixels(), 17, 9, 228, 312, std::nullopt};
    layers.hairstyle = {hairstyle(), 17, 9, 229, 312, qRgb(255, 0, 255)};
    return layers;
}

const QSize Screen(1920, 1080);

void BM_FrameMemcpy(benchmark::State &state)
{
    QImage frame(Screen, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    copyPictureBytes(state, frame);
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LookFirstRender(benchmark::State &state)
{
    const LookLayers layers = look();
    const QSize size = LookRenderer::fittedSize(Screen);
    for (auto _ : state) {
        LookRenderer renderer;
        benchmark::DoNotOptimize(renderer.render(layers, size));
    }
}
BENCHMARK(BM_LookFirstRender)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LookRenderAgain(benchmark::State &state)
{
    const LookLayers layers = look();
    const QSize size = LookRenderer::fittedSize(Screen);
    LookRenderer renderer;
    renderer.render(layers, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.render(layers, size));
}
BENCHMARK(BM_LookRenderAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame of the presentation with the divider in the middle: before and after both drawn.
void BM_PresentationFrame(benchmark::State &state)
{
    Presentation presentation({ShownLook{look(), photo24Megapixels(), QStringLiteral("Mikádo")}});
    QImage frame(Screen, QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        presentation.paint(painter, Screen);
    }
    for (auto _ : state) {
        QPainter painter(&frame);
        presentation.paint(painter, Screen);
    }
}
BENCHMARK(BM_PresentationFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
