#pragma once

#include <QImage>

#include <chrono>
#include <functional>
#include <optional>

// Runs a decoder whose cost its input does not bound in a child process of its own, which
// is ended when it runs past its time: nothing the decoder does can keep the caller busy
// longer, and a crash of the decoder's library ends only the child.
namespace TimedDecode {

// The picture `decode` returns in the child, or nothing when the child ran past `limit`.
// A PlatformError that `decode` raises is raised again here with its message; a child that
// dies, or a picture above `maxPixels`, raises "Picture cannot be decoded".
std::optional<QImage> run(const std::function<QImage()> &decode, qint64 maxPixels, std::chrono::milliseconds limit);

} // namespace TimedDecode
