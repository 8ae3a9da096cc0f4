#include "fitting/HairstyleOpening.h"

#include "fitting/GuideLines.h"

#include <algorithm>
#include <vector>

namespace {

class KeyMask
{
public:
    KeyMask(const QImage &bitmap, QRgb key)
        : m_pixels(bitmap.convertToFormat(QImage::Format_RGB32)), m_key(key & 0xffffffu)
    {}

    int width() const { return m_pixels.width(); }
    int height() const { return m_pixels.height(); }
    bool isKey(int x, int y) const
    {
        return (reinterpret_cast<const QRgb *>(m_pixels.constScanLine(y))[x] & 0xffffffu) == m_key;
    }

    // The top of the key run that reaches up column x from the bottom row, or -1 when the
    // column has no hair over it. Read from below, curls' gaps above the face do not count;
    // a loose strand across the face, a few rows thin with key above it, is looked past.
    int openingTop(int x) const
    {
        const int thin = std::max(2, height() * 15 / 1000);
        int y = height() - 1;
        if (!isKey(x, y))
            return -1;
        for (;;) {
            while (y > 0 && isKey(x, y - 1))
                --y;
            if (y == 0)
                return -1;
            int hair = 0;
            while (y - 1 - hair >= 0 && !isKey(x, y - 1 - hair))
                ++hair;
            if (hair >= thin || y - 1 - hair < 0)
                return y;
            y -= hair + 1; // the key row above the strand
        }
    }

    struct Run
    {
        int left;  // first key pixel
        int right; // one past the last
        bool closed;
    };

    // The opening's edges on row y, looking out from column x: the first hair of some
    // thickness on each side. Thinner hair (a loose strand, a curl's tip) lies over the
    // face and is looked past; closed when hair is found on both sides.
    Run runThrough(int x, int y) const
    {
        const int thick = std::max(2, width() * 6 / 100);
        auto edge = [&](int step) {
            for (int at = x; at >= 0 && at < width(); at += step) {
                if (isKey(at, y))
                    continue;
                int hair = 0;
                while (hair < thick && at + hair * step >= 0 && at + hair * step < width() &&
                       !isKey(at + hair * step, y))
                    ++hair;
                if (hair >= thick || at + hair * step < 0 || at + hair * step >= width())
                    return at;
                at += (hair - 1) * step;
            }
            return -1;
        };
        const int l = edge(-1);
        const int r = edge(1);
        return {l + 1, r < 0 ? width() : r, l >= 0 && r >= 0};
    }

private:
    QImage m_pixels;
    QRgb m_key;
};

// How deep below the opening's top the temples lie, as a share of the opening's width: the
// hairline arcs down to them from its highest point.
constexpr double TempleDepth = 0.22;
// Where a fringe meets the hair at the sides, below its edge.
constexpr int FringeProbe = 3;
// A hairstyle is drawn for a face with its eyes on row 160 and its mouth on row 218 of 312;
// an opening whose top lies lower than 112 is cut by a fringe, not by the hairline.
constexpr double FringeFrom = 112.0 / LayerGeometry::HairstyleStart.height;

} // namespace

std::optional<HairstyleOpening> measureHairstyleOpening(const QImage &bitmap, QRgb key, bool mirrored)
{
    if (bitmap.isNull() || bitmap.width() < 8 || bitmap.height() < 8)
        return std::nullopt;
    const KeyMask mask(bitmap, key);
    // Where the face's middle lies in a bitmap drawn to the guide lines (column 115 of 229).
    const double drawn = (GuideLines::CentreColumn + 0.5) * mask.width() / LayerGeometry::HairstyleStart.width;
    const double centre = mirrored ? mask.width() - drawn : drawn;
    const int middle = std::clamp(static_cast<int>(centre), 0, mask.width() - 1);

    // The top over the middle fifth of the opening: the upper quartile of the columns' tops,
    // so that curls hanging over the forehead or one loose strand do not move it, while a
    // parting's gap does not lift it either.
    std::vector<int> tops;
    const int span = std::max(1, mask.width() / 10);
    for (int x = std::max(0, middle - span); x <= std::min(mask.width() - 1, middle + span); ++x) {
        const int columnTop = mask.openingTop(x);
        if (columnTop >= 0)
            tops.push_back(columnTop);
    }
    if (tops.size() * 2 < static_cast<size_t>(2 * span + 1))
        return std::nullopt;
    std::sort(tops.begin(), tops.end());
    const int top = tops[tops.size() / 4];
    // Where most columns' hair ends: below curls and a ragged fringe's points.
    const int clearTop = tops[tops.size() / 2];

    // Down from the top, the key run through the middle until it has reached the temples'
    // depth; an opening that leaves the hair at the sides before that is none to go by.
    // A side-swept fringe or a curl hides one side of the opening: the side that shows more
    // of it gives the width, as a hairstyle is drawn around the face's middle.
    auto symmetricWidth = [&](const KeyMask::Run &run) { return 2 * std::max(centre - run.left, run.right - centre); };
    std::optional<KeyMask::Run> temple;
    int templeRow = top;
    bool deepEnough = false;
    for (int y = top; y < mask.height(); ++y) {
        if (!mask.isKey(middle, y))
            continue;
        const KeyMask::Run run = mask.runThrough(middle, y);
        if (!run.closed)
            break;
        temple = run;
        templeRow = y;
        if (y - top >= TempleDepth * symmetricWidth(run)) {
            deepEnough = true;
            break;
        }
    }
    if (!temple || !deepEnough)
        return std::nullopt;

    HairstyleOpening opening;
    opening.top = top;
    int probe = std::min(templeRow, clearTop + FringeProbe);
    while (probe < templeRow && !mask.isKey(middle, probe))
        ++probe;
    const KeyMask::Run below = mask.runThrough(middle, probe);
    opening.fringe = top >= FringeFrom * mask.height() && below.closed && mask.isKey(middle, probe);
    // Under a fringe the temples are hidden: the width where the fringe meets the sides.
    const KeyMask::Run edges = opening.fringe ? below : *temple;
    opening.templeRow = (opening.fringe ? probe : templeRow) + 0.5;
    const double half = symmetricWidth(edges) / 2;
    opening.left = centre - half;
    opening.right = centre + half;
    return opening;
}
