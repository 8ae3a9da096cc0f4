#pragma once

#include <cstdint>

// A layer's rectangle in the fitting area's client coordinates. Nothing bounds it: a layer
// may lie outside the area and its width or height may be zero or negative.
struct LayerRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const LayerRect &, const LayerRect &) = default;
};

// Signed 32-bit arithmetic that wraps instead of overflowing, as the layer values are
// counted without any bound.
constexpr int wrappingAdd(int a, std::int64_t b)
{
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) + b));
}
