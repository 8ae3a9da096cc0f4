#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

// One learned model read from an ONNX file and run on the CPU. OpenCV's dnn module stays inside
// NeuralNet.cpp. An object is not to be used from two threads at once.
class NeuralNet
{
public:
    // Raises PlatformError naming the file when it cannot be read or is not a model.
    explicit NeuralNet(const QString &path);
    ~NeuralNet();
    NeuralNet(const NeuralNet &) = delete;
    NeuralNet &operator=(const NeuralNet &) = delete;

    struct Output
    {
        std::vector<int> shape;
        std::vector<float> values;
    };
    // Runs the model on one input of `shape` (batch, channels, height, width; planar floats).
    // The outputs come in the model's order.
    std::vector<Output> run(const std::vector<float> &input, const std::array<int, 4> &shape);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
