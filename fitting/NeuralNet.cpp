// The one file that includes OpenCV's dnn module.
#include "fitting/NeuralNet.h"

#include "platform/PlatformError.h"

#include <QDir>
#include <QFile>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

struct NeuralNet::Impl
{
    cv::dnn::Net net;
    std::vector<cv::String> outputs;
};

NeuralNet::NeuralNet(const QString &path) : m_impl(std::make_unique<Impl>())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QStringLiteral("Soubor modelu %1 nelze přečíst.").arg(QDir::toNativeSeparators(path)));
    const QByteArray bytes = file.readAll();
    try {
        m_impl->net = cv::dnn::readNetFromONNX(bytes.constData(), static_cast<size_t>(bytes.size()));
        m_impl->net.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
        m_impl->net.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
        m_impl->outputs = m_impl->net.getUnconnectedOutLayersNames();
    } catch (const cv::Exception &) {
        throw PlatformError(QStringLiteral("Soubor modelu %1 je poškozený.").arg(QDir::toNativeSeparators(path)));
    }
    if (m_impl->net.empty() || m_impl->outputs.empty())
        throw PlatformError(QStringLiteral("Soubor modelu %1 je poškozený.").arg(QDir::toNativeSeparators(path)));
}

NeuralNet::~NeuralNet() = default;

std::vector<NeuralNet::Output> NeuralNet::run(const std::vector<float> &input, const std::array<int, 4> &shape)
{
    const cv::Mat blob(4, shape.data(), CV_32F, const_cast<float *>(input.data()));
    m_impl->net.setInput(blob);
    std::vector<cv::Mat> outs;
    m_impl->net.forward(outs, m_impl->outputs);
    std::vector<Output> result;
    for (const cv::Mat &o : outs) {
        Output out;
        out.shape.assign(o.size.p, o.size.p + o.dims);
        const cv::Mat flat = o.isContinuous() ? o : o.clone();
        out.values.assign(flat.ptr<float>(), flat.ptr<float>() + flat.total());
        result.push_back(std::move(out));
    }
    return result;
}
