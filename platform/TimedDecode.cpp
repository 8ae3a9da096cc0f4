#include "platform/TimedDecode.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TimedDecode {

namespace {

// Written by the child into memory it shares with the caller; the pixels follow.
struct Result
{
    enum State { Nothing, Picture, Error } state;
    int width;
    int height;
    int format;
    qsizetype bytes;
    char message[1024];
};

const QString Failed = QStringLiteral("Picture cannot be decoded");

class SharedMemory
{
public:
    explicit SharedMemory(size_t size)
        : m_size(size), m_data(::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))
    {
        if (m_data == MAP_FAILED)
            throw PlatformError(QStringLiteral("Out of memory"));
    }
    ~SharedMemory() { ::munmap(m_data, m_size); }
    SharedMemory(const SharedMemory &) = delete;
    SharedMemory &operator=(const SharedMemory &) = delete;

    Result *result() const { return static_cast<Result *>(m_data); }
    uchar *pixels() const { return static_cast<uchar *>(m_data) + sizeof(Result); }
    size_t pixelCapacity() const { return m_size - sizeof(Result); }

private:
    size_t m_size;
    void *m_data;
};

class Pipe
{
public:
    Pipe()
    {
        // Closed on exec: a program another thread starts meanwhile must not hold it open.
        if (::pipe2(m_ends, O_CLOEXEC) != 0)
            throw PlatformError(Failed);
    }
    ~Pipe() { closeBoth(); }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;

    int readEnd() const { return m_ends[0]; }
    void closeEnd(int end)
    {
        if (m_ends[end] >= 0)
            ::close(m_ends[end]);
        m_ends[end] = -1;
    }
    void closeBoth()
    {
        closeEnd(0);
        closeEnd(1);
    }

private:
    int m_ends[2] = {-1, -1};
};

void writeMessage(Result *result, const QString &message)
{
    const QByteArray text = message.left(300).toUtf8();
    const size_t length = std::min(sizeof result->message - 1, size_t(text.size()));
    std::memcpy(result->message, text.constData(), length);
    result->message[length] = '\0';
    result->state = Result::Error;
}

// In the child: decode and leave the outcome in the shared memory.
void decodeInChild(const std::function<QImage()> &decode, const SharedMemory &memory)
{
    Result *result = memory.result();
    try {
        const QImage picture = decode();
        if (size_t(picture.sizeInBytes()) > memory.pixelCapacity()) {
            writeMessage(result, Failed);
            return;
        }
        std::memcpy(memory.pixels(), picture.constBits(), size_t(picture.sizeInBytes()));
        result->width = picture.width();
        result->height = picture.height();
        result->format = int(picture.format());
        result->bytes = picture.sizeInBytes();
        result->state = Result::Picture;
    } catch (const PlatformError &error) {
        writeMessage(result, error.message());
    } catch (...) {
        writeMessage(result, Failed);
    }
}

int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

std::optional<QImage> run(const std::function<QImage()> &decode, qint64 maxPixels, std::chrono::milliseconds limit)
{
    const SharedMemory memory(sizeof(Result) + size_t(maxPixels) * 4 + 65536);
    memory.result()->state = Result::Nothing;
    Pipe done; // the child's end closes when it ends
    const auto end = std::chrono::steady_clock::now() + limit;
    const pid_t child = ::fork();
    if (child < 0)
        throw PlatformError(Failed);
    if (child == 0) {
        done.closeEnd(0);
        decodeInChild(decode, memory);
        ::_exit(0);
    }
    done.closeEnd(1);

    pollfd finished{done.readEnd(), POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        const int ready = left.count() > 0 ? ::poll(&finished, 1, int(left.count())) : 0;
        if (ready > 0)
            break;
        if (ready < 0 && errno == EINTR)
            continue;
        ::kill(child, SIGKILL);
        waitFor(child);
        if (ready < 0)
            throw PlatformError(Failed);
        return std::nullopt;
    }
    const int status = waitFor(child);
    const Result &result = *memory.result();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || result.state == Result::Nothing)
        throw PlatformError(Failed);
    if (result.state == Result::Error)
        throw PlatformError(QString::fromUtf8(result.message));
    QImage picture(result.width, result.height, QImage::Format(result.format));
    if (picture.isNull() || picture.sizeInBytes() != result.bytes)
        throw PlatformError(Failed);
    std::memcpy(picture.bits(), memory.pixels(), size_t(result.bytes));
    return picture;
}

} // namespace TimedDecode
