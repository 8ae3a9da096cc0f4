#pragma once

#include "platform/LayerRect.h"

namespace LayerGeometry {

// Start and reset rectangles (the resets differ from the start by one pixel in places).
constexpr LayerRect PhotoStart{17, 9, 228, 312};
constexpr LayerRect HairstyleStart{17, 9, 229, 312};
constexpr LayerRect HairstyleDefault{18, 9, 228, 312};
constexpr LayerRect PhotoDefaultSize{17, 9, 228, 312};
constexpr int PhotoDefaultLeft = 18;
constexpr int PhotoDefaultTop = 9;

// The guide lines Shape1 (eyes), Shape2 (mouth) and Shape3 (the centre, through the nose).
constexpr LayerRect GuideLines[3] = {{8, 168, 249, 3}, {8, 226, 249, 3}, {131, 5, 3, 321}};

// Two pixels out on every side; the centre stays where it is.
constexpr LayerRect enlarged(const LayerRect &r)
{
    return {wrappingAdd(r.left, -2), wrappingAdd(r.top, -2), wrappingAdd(r.width, 4), wrappingAdd(r.height, 4)};
}

// The exact inverse of enlarged().
constexpr LayerRect shrunk(const LayerRect &r)
{
    return {wrappingAdd(r.left, 2), wrappingAdd(r.top, 2), wrappingAdd(r.width, -4), wrappingAdd(r.height, -4)};
}

constexpr LayerRect moved(const LayerRect &r, int dx, int dy)
{
    return {wrappingAdd(r.left, dx), wrappingAdd(r.top, dy), r.width, r.height};
}

constexpr LayerRect movedTo(const LayerRect &r, int left, int top)
{
    return {left, top, r.width, r.height};
}

constexpr LayerRect resized(const LayerRect &r, int width, int height)
{
    return {r.left, r.top, width, height};
}

} // namespace LayerGeometry
