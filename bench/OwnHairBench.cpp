// The client's own hair: the masks (face landmarks, hair mask, person matte, guided filter),
// the fill, and a colour pick on the coloured hair, on a portrait of the fitting area's size and
// on a 24 MP photo of the same portrait; a hairstyle cut out of the same photos ("Přidat účes z
// fotky..."): the whole cut and its drawing alone. Beside them, a plain memcpy of the 24 MP photo
// as the machine's yardstick.
#include "colour/OwnHairTint.h"
#include "fitting/HairstyleFromPhoto.h"
#include "fitting/OwnHair.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

QImage portrait(double scale)
{
    const QImage small(QStringLiteral(KADELO_SOURCE_DIR "/tests/fitting/portraits/astronaut-aligned.png"));
    if (scale == 1.0)
        return small.convertToFormat(QImage::Format_RGB888);
    return small
        .scaled(static_cast<int>(small.width() * scale), static_cast<int>(small.height() * scale),
                Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

OwnHairFinder &finder()
{
    static OwnHairFinder models;
    return models;
}

void masksAt(benchmark::State &state, double scale)
{
    const QImage photo = portrait(scale);
    if (!finder().find(photo)) { // reads the models
        state.SkipWithError("no face found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(finder().find(photo));
    state.counters["megapixels"] = photo.width() * static_cast<double>(photo.height()) / 1e6;
}

void fillAt(benchmark::State &state, double scale)
{
    const QImage photo = portrait(scale);
    const auto masks = finder().find(photo);
    if (!masks) {
        state.SkipWithError("no face found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OwnHair::hideHair(photo, *masks));
}

HairstyleFromPhoto &cutter()
{
    static HairstyleFromPhoto models;
    return models;
}

void cutAt(benchmark::State &state, double scale)
{
    const QImage photo = portrait(scale);
    const HairCutout first = cutter().cutOut(photo); // reads the models
    for (auto _ : state)
        benchmark::DoNotOptimize(cutter().cutOut(photo));
    state.counters["master_megapixels"] = first.master.width() * static_cast<double>(first.master.height()) / 1e6;
}

// The master drawn from masks found already: what the cut adds to finding the hair.
void drawAt(benchmark::State &state, double scale)
{
    const QImage photo = portrait(scale);
    const auto masks = finder().find(photo);
    if (!masks) {
        state.SkipWithError("no face found");
        return;
    }
    const QTransform toBitmap = HairCutoutGeometry::photoToBitmap((masks->face.leftPupil + masks->face.rightPupil) / 2,
                                                                  masks->face.lipMiddle(), masks->face.rollDegrees);
    const int masterScale = HairCutoutGeometry::masterScale(toBitmap);
    for (auto _ : state)
        benchmark::DoNotOptimize(HairCutoutGeometry::cutOut(photo, masks->hair, toBitmap, masterScale));
}

void BM_HairstyleFromPhoto228x312(benchmark::State &state)
{
    cutAt(state, 1.0);
}
BENCHMARK(BM_HairstyleFromPhoto228x312)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HairstyleFromPhoto24Megapixels(benchmark::State &state)
{
    cutAt(state, 18.6);
}
BENCHMARK(BM_HairstyleFromPhoto24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_HairstyleMasterDrawn24Megapixels(benchmark::State &state)
{
    drawAt(state, 18.6);
}
BENCHMARK(BM_HairstyleMasterDrawn24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OwnHairMasks228x312(benchmark::State &state)
{
    masksAt(state, 1.0);
}
BENCHMARK(BM_OwnHairMasks228x312)->Unit(benchmark::kMillisecond)->UseRealTime();

// 4242 x 5803: 24.6 MP.
void BM_OwnHairMasks24Megapixels(benchmark::State &state)
{
    masksAt(state, 18.6);
}
BENCHMARK(BM_OwnHairMasks24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_OwnHairFill228x312(benchmark::State &state)
{
    fillAt(state, 1.0);
}
BENCHMARK(BM_OwnHairFill228x312)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OwnHairFill24Megapixels(benchmark::State &state)
{
    fillAt(state, 18.6);
}
BENCHMARK(BM_OwnHairFill24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// "Barvit vlastní vlasy": one colour pick once the hair is analysed, against a 60 Hz frame.
void pickAt(benchmark::State &state, double scale)
{
    const QImage photo = portrait(scale);
    const auto masks = finder().find(photo);
    if (!masks) {
        state.SkipWithError("no face found");
        return;
    }
    const OwnHairTint tint(photo, masks->hair);
    int pick = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tint.tinted(qRgb(40 + (++pick % 150), 60, 90)));
    state.counters["frame_ms"] = 1000.0 / 60.0;
}

void BM_OwnHairColourPick228x312(benchmark::State &state)
{
    pickAt(state, 1.0);
}
BENCHMARK(BM_OwnHairColourPick228x312)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OwnHairColourPick24Megapixels(benchmark::State &state)
{
    pickAt(state, 18.6);
}
BENCHMARK(BM_OwnHairColourPick24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Analysing the hair once, when colouring is first switched on for a photo.
void BM_OwnHairColourAnalysis24Megapixels(benchmark::State &state)
{
    const QImage photo = portrait(18.6);
    const auto masks = finder().find(photo);
    if (!masks) {
        state.SkipWithError("no face found");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OwnHairTint(photo, masks->hair));
}
BENCHMARK(BM_OwnHairColourAnalysis24Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The yardstick: copying the 24 MP photo's bytes once.
void BM_Memcpy24Megapixels(benchmark::State &state)
{
    const size_t bytes = static_cast<size_t>(4242) * 5803 * 3;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_Memcpy24Megapixels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
