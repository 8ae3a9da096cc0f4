/*
 * Paints a backdrop that continues a photo past its edges. The photo is first shrunk to about the
 * rectangle's own size, and each output pixel is mapped back through the rotation. Each pixel
 * takes the colour of the nearest texel of the shrunk photo and notes its distance from the photo.
 * A copy of those colours is blurred by three box passes in each direction, and each pixel then
 * blends from its edge colour into the blurred colour as that distance grows.
 */
#include "platform/PhotoBackdrop.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Floats keep the running sums of boxPass from rounding at each step.
struct Rgb
{
    float r = 0, g = 0, b = 0;
};

// One box-blur pass along rows (step 1) or columns (step = width), edges held.
void boxPass(std::vector<Rgb> &pixels, int width, int height, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int step = alongRows ? 1 : width;
    // Results go to a separate buffer because the window still reads the pass's input ahead of and
    // behind the pixel being written.
    std::vector<Rgb> line(static_cast<size_t>(length));
    const float share = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        Rgb *first = pixels.data() + (alongRows ? static_cast<size_t>(l) * width : static_cast<size_t>(l));
        // Clamping repeats the end pixels: with radius 3 at i = 0, pixel 0 is counted four times.
        auto at = [&](int i) -> const Rgb & { return first[static_cast<size_t>(std::clamp(i, 0, length - 1)) * step]; };
        Rgb sum;
        for (int i = -radius; i <= radius; ++i) {
            sum.r += at(i).r;
            sum.g += at(i).g;
            sum.b += at(i).b;
        }
        // After writing i, the window slides by adding i+radius+1 and dropping i-radius, so each
        // pixel costs the same whatever the radius.
        for (int i = 0; i < length; ++i) {
            line[static_cast<size_t>(i)] = {sum.r * share, sum.g * share, sum.b * share};
            const Rgb &in = at(i + radius + 1);
            const Rgb &out = at(i - radius);
            sum.r += in.r - out.r;
            sum.g += in.g - out.g;
            sum.b += in.b - out.b;
        }
        for (int i = 0; i < length; ++i)
            first[static_cast<size_t>(i) * step] = line[static_cast<size_t>(i)];
    }
}

} // namespace

QSize PhotoBackdrop::reducedSize(QSize size, const QRectF &rect)
{
    // Example: in an 800x600 picture, a 3000x100 rectangle gives a 1600x100 reduced size. A
    // zero-sized picture still allows 1 pixel.
    const int limitW = std::max(1, 2 * size.width());
    const int limitH = std::max(1, 2 * size.height());
    const double w = std::clamp(std::abs(rect.width()), 1.0, static_cast<double>(limitW));
    const double h = std::clamp(std::abs(rect.height()), 1.0, static_cast<double>(limitH));
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

QImage PhotoBackdrop::reduced(const QImage &photo, QSize size)
{
    if (photo.isNull() || size.isEmpty())
        return QImage();
    QImage source = photo;
    // Smooth scaling reads every source pixel; thinning first to four times the size keeps
    // the averaging and drops most of that cost.
    if (source.width() > 4 * size.width() && source.height() > 4 * size.height())
        source = source.scaled(4 * size.width(), 4 * size.height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // RGB32 is required, because renderReduced reads the scan lines directly as QRgb.
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

QImage PhotoBackdrop::render(QSize size, const QImage &photo, const QRectF &rect, double degrees)
{
    // Written as !(x > 0) so that NaN widths are refused as well.
    if (photo.isNull() || size.isEmpty() || !(rect.width() > 0) || !(rect.height() > 0))
        return QImage();
    return renderReduced(size, reduced(photo, reducedSize(size, rect)), rect, degrees);
}

QImage PhotoBackdrop::renderReduced(QSize size, const QImage &small, const QRectF &rect, double degrees)
{
    if (small.isNull() || size.isEmpty() || !(rect.width() > 0) || !(rect.height() > 0) || !std::isfinite(degrees))
        return QImage();
    const int width = size.width();
    const int height = size.height();
    const int sw = small.width();
    const int sh = small.height();
    const double fx = sw / rect.width(); // reduced pixels per picture pixel
    const double fy = sh / rect.height();

    // Picture pixel centre -> the unturned photo rectangle.
    QTransform turn;
    turn.translate(rect.center().x(), rect.center().y());
    // Rotating by -degrees undoes the clockwise turn, so a point lands in the unturned rectangle.
    turn.rotate(-degrees);
    turn.translate(-rect.center().x(), -rect.center().y());

    std::vector<Rgb> edge(static_cast<size_t>(width) * height);
    std::vector<float> distance(edge.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QPointF p = turn.map(QPointF(x + 0.5, y + 0.5));
            const double u = (p.x() - rect.left()) * fx;
            const double v = (p.y() - rect.top()) * fy;
            // Clamping to the outermost texel centres makes a pixel outside the photo take its
            // nearest edge colour. Inside the photo, u and v stay unchanged.
            const double uc = std::clamp(u, 0.5, sw - 0.5);
            const double vc = std::clamp(v, 0.5, sh - 0.5);
            const QRgb c =
                reinterpret_cast<const QRgb *>(small.constScanLine(static_cast<int>(vc)))[static_cast<int>(uc)];
            const size_t i = static_cast<size_t>(y) * width + x;
            edge[i] = {static_cast<float>(qRed(c)), static_cast<float>(qGreen(c)), static_cast<float>(qBlue(c))};
            // The distance is in picture pixels, dividing out the reduction, and it is 0 inside
            // the photo.
            distance[i] = static_cast<float>(std::hypot((u - uc) / fx, (v - vc) / fy));
        }
    }

    // Three box passes each way come close to a Gaussian; the radius follows the picture's
    // size so that a snapshot and the larger fitting area look alike.
    const int radius = std::max(3, std::min(width, height) / 14);
    // For example, a 700x500 picture gives a radius of 35 and a reach of 87.5 pixels. The
    // unblurred edge colours are kept for the mix that follows.
    std::vector<Rgb> soft = edge;
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(soft, width, height, radius, true);
        boxPass(soft, width, height, radius, false);
    }

    // The edge's own colours right at the photo, the soft continuation a few radii out.
    const float reach = 2.5f * static_cast<float>(radius);
    QImage out(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            // The smoothstep weight w is 0 at the photo's border, 0.5 at half the reach, and 1 at
            // the reach and beyond.
            const float t = std::min(1.0f, distance[i] / reach);
            const float w = t * t * (3 - 2 * t);
            auto mix = [w](float a, float b) { return static_cast<int>(std::lround(a + (b - a) * w)); };
            line[x] = qRgb(mix(edge[i].r, soft[i].r), mix(edge[i].g, soft[i].g), mix(edge[i].b, soft[i].b));
        }
    }
    return out;
}
