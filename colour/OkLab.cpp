#include "colour/OkLab.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

double srgbToLinear(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

const std::array<double, 256> &linearTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (int i = 0; i < 256; ++i)
            values[size_t(i)] = srgbToLinear(i / 255.0);
        return values;
    }();
    return table;
}

// thresholds[k - 1] is the linear light where rounding moves from byte k - 1 to byte k, so
// encoding is a search instead of a power per channel.
const std::array<double, 255> &byteThresholds()
{
    static const std::array<double, 255> table = [] {
        std::array<double, 255> values{};
        for (int k = 1; k < 256; ++k)
            values[size_t(k - 1)] = srgbToLinear((k - 0.5) / 255.0);
        return values;
    }();
    return table;
}

// The byte at the start of each of 4096 equal steps of linear light: encoding looks up the
// step and moves on past the thresholds inside it (at most a couple), instead of a search.
constexpr int Steps = 4096;

const std::array<quint8, Steps + 1> &stepStartBytes()
{
    static const std::array<quint8, Steps + 1> table = [] {
        const auto &thresholds = byteThresholds();
        std::array<quint8, Steps + 1> values{};
        for (int i = 0; i <= Steps; ++i) {
            const double start = double(i) / Steps;
            values[size_t(i)] =
                quint8(std::upper_bound(thresholds.begin(), thresholds.end(), start) - thresholds.begin());
        }
        return values;
    }();
    return table;
}

} // namespace

double linearFromSrgbByte(int value)
{
    return linearTable()[size_t(std::clamp(value, 0, 255))];
}

int srgbByteFromLinear(double value)
{
    if (!(value > 0.0)) // also NaN
        return 0;
    if (value >= 1.0)
        return 255;
    const auto &thresholds = byteThresholds();
    int byte = stepStartBytes()[size_t(value * Steps)];
    while (byte < 255 && value >= thresholds[size_t(byte)])
        ++byte;
    return byte;
}

OkLab okLabFromRgb(QRgb colour)
{
    const double r = linearFromSrgbByte(qRed(colour));
    const double g = linearFromSrgbByte(qGreen(colour));
    const double b = linearFromSrgbByte(qBlue(colour));
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

QRgb rgbFromOkLab(const OkLab &colour)
{
    const double l = colour.L + 0.3963377774 * colour.a + 0.2158037573 * colour.b;
    const double m = colour.L - 0.1055613458 * colour.a - 0.0638541728 * colour.b;
    const double s = colour.L - 0.0894841775 * colour.a - 1.2914855480 * colour.b;
    const double l3 = l * l * l;
    const double m3 = m * m * m;
    const double s3 = s * s * s;
    const double r = 4.0767416621 * l3 - 3.3077115913 * m3 + 0.2309699292 * s3;
    const double g = -1.2684380046 * l3 + 2.6097574011 * m3 - 0.3413193965 * s3;
    const double b = -0.0041960863 * l3 - 0.7034186147 * m3 + 1.7076147010 * s3;
    return qRgb(srgbByteFromLinear(r), srgbByteFromLinear(g), srgbByteFromLinear(b));
}
