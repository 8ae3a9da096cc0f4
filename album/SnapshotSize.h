#pragma once

// A snapshot, and the hairstyle bitmap it is composed for, is 229 x 312 pixels.
namespace SnapshotSize {

constexpr int Width = 229;
constexpr int Height = 312;

} // namespace SnapshotSize
