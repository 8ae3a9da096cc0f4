#pragma once

#include <opencv2/core.hpp>

#include <vector>

// An 8-bit picture of 1 to 4 channels as a model's planar float input: value * scale + offset,
// one plane per channel. Only the files that include OpenCV anyway include this.
inline std::vector<float> planarInput(const cv::Mat &picture, float scale, float offset)
{
    const int channels = picture.channels();
    const size_t plane = static_cast<size_t>(picture.rows) * static_cast<size_t>(picture.cols);
    std::vector<float> out(plane * static_cast<size_t>(channels));
    for (int y = 0; y < picture.rows; ++y) {
        const uchar *row = picture.ptr<uchar>(y);
        for (int x = 0; x < picture.cols; ++x)
            for (int c = 0; c < channels; ++c)
                out[static_cast<size_t>(c) * plane + static_cast<size_t>(y) * static_cast<size_t>(picture.cols) +
                    static_cast<size_t>(x)] = row[x * channels + c] * scale + offset;
    }
    return out;
}
