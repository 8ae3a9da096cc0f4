#pragma once

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>

// One memcpy of a picture's bytes: the limit a picture operation is held against in the same run.
inline void copyPictureBytes(benchmark::State &state, const QImage &source)
{
    QImage target(source.size(), source.format());
    for (auto _ : state) {
        std::memcpy(target.bits(), source.constBits(), size_t(source.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * source.sizeInBytes());
}

// The hairstyle sizes the colour and history benchmarks run at: shipped and large.
inline void hairstyleSizes(benchmark::internal::Benchmark *bench)
{
    bench->Args({229, 312})->Args({2000, 2700})->Unit(benchmark::kMicrosecond);
}
