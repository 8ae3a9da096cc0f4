// A decoder run in a child process: its picture, its error, its running out of time and its
// crash reach the caller as the caller's own outcome.
#include "platform/TimedDecode.h"
#include "platform/PlatformError.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace std::chrono_literals;

TEST(TimedDecode, ThePictureComesBackWithItsFormatAndPixels)
{
    for (const QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
        QImage picture(37, 5, format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgba(x * 6, y * 50, 200, x < 10 ? 255 : 128));
        const std::optional<QImage> got = TimedDecode::run([&] { return picture; }, 1000, 10s);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, picture);
    }
}

TEST(TimedDecode, TheDecodersErrorReachesTheCallerWordForWord)
{
    EXPECT_EQ(errorOf([] {
                  TimedDecode::run([]() -> QImage { throw PlatformError(QStringLiteral("Poškozený obrázek")); }, 10,
                                   10s);
              }),
              QStringLiteral("Poškozený obrázek"));
}

TEST(TimedDecode, ADecoderThatNeverEndsIsEndedAtItsTime)
{
    const std::optional<QImage> got = TimedDecode::run(
        []() -> QImage {
            for (;;)
                std::this_thread::sleep_for(1s);
        },
        10, 200ms);
    EXPECT_FALSE(got.has_value());
}

TEST(TimedDecode, ACrashOrAPictureAboveTheLimitIsAFailureOfTheDecoder)
{
    EXPECT_EQ(errorOf([] { TimedDecode::run([]() -> QImage { std::abort(); }, 10, 10s); }),
              QStringLiteral("Picture cannot be decoded"));
    EXPECT_EQ(errorOf([] { TimedDecode::run([] { return QImage(2000, 2000, QImage::Format_ARGB32); }, 10, 10s); }),
              QStringLiteral("Picture cannot be decoded"));
}

} // namespace
