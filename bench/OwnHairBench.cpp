// Hiding the client's own hair: finding it and filling it in, on a portrait of the fitting
// area's size and on a 24 MP photo of the same portrait (what the first switch-on costs).
#include "fitting/OwnHair.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr FaceLines AlignedFace{160.5, 218.5, 115.5};

QImage portrait()
{
    return QImage(QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/astronaut-aligned.png"));
}

void hideAt(benchmark::State &state, double scale)
{
    const QImage small = portrait();
    const QImage photo =
        scale == 1.0 ? small
                     : small.scaled(static_cast<int>(small.width() * scale), static_cast<int>(small.height() * scale),
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const FaceLines face{AlignedFace.eyeY * scale, AlignedFace.mouthY * scale, AlignedFace.centreX * scale};
    if (!OwnHair::findHair(photo, face)) {
        state.SkipWithError("no hair found");
        return;
    }
    for (auto _ : state) {
        const std::optional<OwnHairMask> hair = OwnHair::findHair(photo, face);
        benchmark::DoNotOptimize(OwnHair::hideHair(photo, *hair, face));
    }
    state.counters["megapixels"] = photo.width() * static_cast<double>(photo.height()) / 1e6;
}

void BM_HideOwnHair228x312(benchmark::State &state)
{
    hideAt(state, 1.0);
}
BENCHMARK(BM_HideOwnHair228x312)->Unit(benchmark::kMillisecond);

// 4242 x 5805: 24.6 MP.
void BM_HideOwnHair24Megapixels(benchmark::State &state)
{
    hideAt(state, 18.6);
}
BENCHMARK(BM_HideOwnHair24Megapixels)->Unit(benchmark::kMillisecond)->Iterations(3);

// Only the search for the hair, on the fitting area's size.
void BM_FindOwnHair228x312(benchmark::State &state)
{
    const QImage photo = portrait();
    for (auto _ : state)
        benchmark::DoNotOptimize(OwnHair::findHair(photo, AlignedFace));
}
BENCHMARK(BM_FindOwnHair228x312)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
