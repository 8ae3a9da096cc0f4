#include "colour/OwnHairTint.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cmath>

namespace {

// Lightness and chroma are kept in steps finer than a byte of output, so a pick converts
// a few thousand colours however large the photo is.
constexpr int LightnessSteps = 1024;
constexpr int ChromaSteps = 256;
constexpr double ChromaRange = 0.5;
// Pixels at least this far into the mask make the hair's statistics; the soft edge is
// mostly skin or backdrop.
constexpr int CoreAlpha = 128;

} // namespace

OwnHairTint::OwnHairTint(const QImage &photo, const QImage &hairMask)
{
    if (photo.isNull())
        return;
    m_photo = photo.format() == QImage::Format_RGB888 ? photo : photo.convertToFormat(QImage::Format_RGB888);
    QImage mask =
        hairMask.format() == QImage::Format_Grayscale8 ? hairMask : hairMask.convertToFormat(QImage::Format_Grayscale8);
    if (!mask.isNull() && mask.size() != m_photo.size())
        mask = mask.scaled(m_photo.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_photo.isNull())
        throw PlatformError(QStringLiteral("Out of memory"));
    if (mask.isNull())
        return;

    std::vector<qint32> stepOf(size_t(LightnessSteps) * ChromaSteps, -1);
    std::vector<double> coreLightness;
    double lightnessSum = 0;
    double chromaSum = 0;
    for (int y = 0; y < m_photo.height(); ++y) {
        const uchar *maskRow = mask.constScanLine(y);
        const uchar *row = m_photo.constScanLine(y);
        for (int x = 0; x < m_photo.width(); ++x) {
            if (maskRow[x] == 0)
                continue;
            const uchar *p = row + 3 * x;
            const OkLab lab = okLabFromRgb(qRgb(p[0], p[1], p[2]));
            const double chroma = std::hypot(lab.a, lab.b);
            const int l = std::clamp(int(std::lround(lab.L * (LightnessSteps - 1))), 0, LightnessSteps - 1);
            const int c = std::clamp(int(std::lround(chroma / ChromaRange * (ChromaSteps - 1))), 0, ChromaSteps - 1);
            qint32 &step = stepOf[size_t(l) * ChromaSteps + size_t(c)];
            if (step < 0) {
                step = qint32(m_steps.size());
                m_steps.push_back({double(l) / (LightnessSteps - 1), double(c) * ChromaRange / (ChromaSteps - 1)});
            }
            m_pixels.push_back({quint32(p - m_photo.constBits()), quint32(step), maskRow[x]});
            if (maskRow[x] >= CoreAlpha) {
                coreLightness.push_back(lab.L);
                lightnessSum += lab.L;
                chromaSum += chroma;
            }
        }
    }
    HairStatistics &s = m_statistics;
    s.hairPixels = qint64(coreLightness.size());
    if (s.hairPixels == 0) {
        m_pixels.clear(); // only a faint edge: nothing to tint by
        return;
    }
    s.meanLightness = lightnessSum / double(s.hairPixels);
    s.meanChroma = chromaSum / double(s.hairPixels);
    const auto percentile = [&](double p) {
        auto at = coreLightness.begin() + std::ptrdiff_t(p * double(coreLightness.size() - 1));
        std::nth_element(coreLightness.begin(), at, coreLightness.end());
        return *at;
    };
    s.shadowLightness = percentile(0.02);
    s.shineLightness = percentile(0.98);
}

QImage OwnHairTint::tinted(QRgb picked) const
{
    QImage result = m_photo.copy();
    if (result.isNull() != m_photo.isNull())
        throw PlatformError(QStringLiteral("Out of memory"));
    if (m_pixels.empty())
        return result;

    const OkLab pickedLab = okLabFromRgb(picked);
    std::vector<QRgb> colours(m_steps.size());
    for (size_t i = 0; i < m_steps.size(); ++i)
        colours[i] = naturalTintColour(m_statistics, m_steps[i].lightness, m_steps[i].chroma, pickedLab);

    uchar *bits = result.bits();
    const uchar *source = m_photo.constBits();
    for (const Pixel &pixel : m_pixels) {
        const QRgb colour = colours[pixel.step];
        const uchar *in = source + pixel.offset;
        uchar *out = bits + pixel.offset;
        const quint32 a = pixel.alpha;
        const quint32 rest = 255 - a;
        out[0] = uchar((quint32(qRed(colour)) * a + in[0] * rest + 127) / 255);
        out[1] = uchar((quint32(qGreen(colour)) * a + in[1] * rest + 127) / 255);
        out[2] = uchar((quint32(qBlue(colour)) * a + in[2] * rest + 127) / 255);
    }
    return result;
}
