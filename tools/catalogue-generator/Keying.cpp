#include "Keying.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Pixels of one kind (hair or key) in 8-connected regions; each region's pixels by index.
std::vector<std::vector<int>> regions(const std::vector<unsigned char> &hair, int w, int h, bool ofHair)
{
    std::vector<std::vector<int>> found;
    std::vector<unsigned char> seen(hair.size(), 0);
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || (hair[start] != 0) != ofHair)
            continue;
        std::vector<int> region;
        stack.push_back(start);
        seen[start] = 1;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            region.push_back(i);
            const int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const int n = ny * w + nx;
                    if (!seen[n] && (hair[n] != 0) == ofHair) {
                        seen[n] = 1;
                        stack.push_back(n);
                    }
                }
        }
        found.push_back(std::move(region));
    }
    return found;
}

bool touchesBorder(const std::vector<int> &region, int w, int h)
{
    return std::any_of(region.begin(), region.end(), [w, h](int i) {
        const int x = i % w, y = i / w;
        return x == 0 || y == 0 || x == w - 1 || y == h - 1;
    });
}

} // namespace

QImage keyOut(const QImage &hairCanvas, int alphaThreshold)
{
    const QImage argb = hairCanvas.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();
    // Coverage softened over a pixel's neighbours before the cut: the outline then follows the
    // strands' shapes instead of stepping with every single antialiased pixel.
    std::vector<float> alpha(static_cast<std::size_t>(w) * h), across(alpha.size());
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * w + x] = static_cast<float>(qAlpha(src[x]));
    }
    auto at = [w, h](const std::vector<float> &v, int x, int y) {
        return v[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            across[static_cast<std::size_t>(y) * w + x] =
                0.25f * at(alpha, x - 1, y) + 0.5f * at(alpha, x, y) + 0.25f * at(alpha, x + 1, y);
    std::vector<unsigned char> hair(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float soft = 0.25f * at(across, x, y - 1) + 0.5f * at(across, x, y) + 0.25f * at(across, x, y + 1);
            hair[static_cast<std::size_t>(y) * w + x] = soft >= static_cast<float>(alphaThreshold);
        }
    // A few hair pixels alone beside the outline read as dirt, not as a loose hair; a few key
    // pixels inside the hair show the photo through a hole.
    constexpr std::size_t Speck = 12, Hole = 80;
    for (const std::vector<int> &region : regions(hair, w, h, true))
        if (region.size() < Speck)
            for (int i : region)
                hair[i] = 0;
    std::vector<unsigned char> holes(hair.size(), 0);
    for (const std::vector<int> &region : regions(hair, w, h, false))
        if (region.size() < Hole && !touchesBorder(region, w, h))
            for (int i : region)
                holes[i] = 1;

    QImage out(argb.size(), QImage::Format_RGB888);
    for (int y = 0; y < h; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = src[x];
            if (!hair[static_cast<std::size_t>(y) * w + x]) {
                out.setPixel(x, y, KeyColour);
                continue;
            }
            // Hair never reaches the key: green stays at least 1 (see KeyColour).
            out.setPixel(x, y, qRgb(std::max(qRed(p), 4), std::max(qGreen(p), 6), std::max(qBlue(p), 4)));
        }
    }
    // Hair by its neighbours' coverage but hardly painted itself has no colour of its own yet.
    std::vector<unsigned char> fill(holes);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (hair[i] && alpha[i] < 60) {
                fill[i] = 1;
                out.setPixel(x, y, KeyColour);
            }
        }
    fillFromNeighbours(out, fill);
    return out;
}

void fillFromNeighbours(QImage &keyed, std::vector<unsigned char> &fill)
{
    const int w = keyed.width(), h = keyed.height();
    // Grown in from the hair around, a ring at a time.
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<std::pair<int, QRgb>> ring;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!fill[static_cast<std::size_t>(y) * w + x])
                    continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || fill[static_cast<std::size_t>(ny) * w + nx])
                            continue;
                        const QRgb c = keyed.pixel(nx, ny);
                        if (c == KeyColour)
                            continue;
                        r += qRed(c);
                        g += qGreen(c);
                        b += qBlue(c);
                        ++n;
                    }
                if (n > 0)
                    ring.push_back({y * w + x, qRgb(r / n, std::max(g / n, 6), b / n)});
            }
        for (const auto &[i, c] : ring) {
            keyed.setPixel(i % w, i / w, c);
            fill[i] = 0;
            changed = true;
        }
    }
}

void drawKeyed(QImage &target, const QImage &keyedHair, QPoint at)
{
    const QRgb key = keyedHair.pixel(0, keyedHair.height() - 1);
    for (int y = 0; y < keyedHair.height(); ++y) {
        for (int x = 0; x < keyedHair.width(); ++x) {
            const QRgb p = keyedHair.pixel(x, y);
            const QPoint t(at.x() + x, at.y() + y);
            if (p != key && target.rect().contains(t))
                target.setPixel(t, p);
        }
    }
}
