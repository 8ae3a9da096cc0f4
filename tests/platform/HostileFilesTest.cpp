// Hostile picture files: each one refused with its decoder's error, or loaded whole, and
// the picture-level defences they rely on.
#include "tests/platform/HostileFiles.h"
#include "platform/MagickDecoder.h"
#include "platform/PictureLoader.h"
#include "platform/PlatformError.h"
#include "platform/PngChunks.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <optional>
#include <string>

namespace {

// A metafile the test expects to see drawn gets a minute, so a slow or busy machine (the
// sanitizer build) cannot turn it into a refusal. Refusals keep the program's own limit.
class GenerousDrawingTime
{
public:
    // The default member initializer of m_programs runs before this body, so it holds the limit
    // that was in force before the minute is set.
    GenerousDrawingTime() { MagickDecoder::setMetafileDrawingTime(std::chrono::minutes(1)); }
    // Restores that limit, so the minute does not outlast the test and later refusals still meet
    // the program's own limit.
    ~GenerousDrawingTime() { MagickDecoder::setMetafileDrawingTime(m_programs); }
    GenerousDrawingTime(const GenerousDrawingTime &) = delete;
    GenerousDrawingTime &operator=(const GenerousDrawingTime &) = delete;

private:
    std::chrono::milliseconds m_programs = MagickDecoder::metafileDrawingTime();
};

class EachHostileFile : public testing::TestWithParam<HostileFiles::HostileFile>
{};

TEST_P(EachHostileFile, IsRefusedWithItsDecodersErrorOrLoadsWhole)
{
    const HostileFiles::HostileFile &file = GetParam();
    // The bytes go to a temporary file under the entry's extension, because the loader is handed a
    // path; the directory is removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.") + file.extension);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.bytes);
    out.close();
    // Only a file expected to load gets the minute. An entry with a refusal keeps the program's
    // limit, so a drawing meant to run out of time still does.
    std::optional<GenerousDrawingTime> generous;
    if (file.refusedWith.isEmpty())
        generous.emplace();
    // errorOf gives the error text, or an empty string when nothing is thrown, which is what a
    // loading entry must give.
    const QString message = errorOf([&] { PictureLoader::loadFile(path); });
    if (file.refusedWith.isEmpty()) {
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    } else {
        // refusedWith holds only the start of the message, so only a prefix is compared.
        EXPECT_TRUE(message.startsWith(file.refusedWith))
            << "got \"" << message.toStdString() << "\", expected \"" << file.refusedWith.toStdString() << "...\"";
    }
}

// Each instance is named after its file; gtest needs these names unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EachHostileFile, testing::ValuesIn(HostileFiles::all()),
                         [](const testing::TestParamInfo<HostileFiles::HostileFile> &info) {
                             return std::string(info.param.name);
                         });

TEST(PngChunks, TextAndProfilesAreLeftOutEverythingElseKept)
{
    // The same 8 x 8 picture with no text and with 4 MB of zTXt: stripping the second must give
    // back the first byte for byte, and stripping the first must change nothing.
    const QByteArray plain = HostileFiles::pngWithText(8, 8, 0);
    const QByteArray withText = HostileFiles::pngWithText(8, 8, 4);
    ASSERT_TRUE(withText.contains("zTXt"));
    EXPECT_EQ(PngChunks::withoutMetadata(withText), plain);
    EXPECT_EQ(PngChunks::withoutMetadata(plain), plain);
    // Not a PNG, or a chunk list that breaks off: handed on as it was.
    EXPECT_EQ(PngChunks::withoutMetadata("GIF89a"), QByteArray("GIF89a"));
    // Forty bytes hold the 8-byte signature and the 25-byte IHDR chunk, then break off 7 bytes
    // into the next chunk.
    EXPECT_EQ(PngChunks::withoutMetadata(withText.left(40)), withText.left(40));
    const QImage loaded = PictureLoader::loadData(withText, QStringLiteral("png"));
    EXPECT_EQ(loaded.size(), QSize(8, 8));
    EXPECT_EQ(loaded.pixel(7, 7), qRgb(0xc8, 0x5a, 0x1e));
}

TEST(Metafile, IsDrawnAtItsOwnSizeUpToOneMegapixelThenAtALowerResolution)
{
    const GenerousDrawingTime generous;
    // 300 x 200 is 60,000 pixels, under the megapixel, so it comes out at its own size; (10, 10)
    // lies inside the 50-pixel rectangle painted in the white default brush.
    const QImage small = PictureLoader::loadData(HostileFiles::metafile(300, 200, 1, 50), QStringLiteral("wmf"));
    EXPECT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.pixel(10, 10), qRgb(255, 255, 255));
    // 8000 x 6000 claims 48 megapixels, so it is drawn smaller with its 4:3 shape kept: 1154 x
    // 866, for instance, would pass with 999,364 pixels and a ratio of 1.3326.
    const QImage claimed = PictureLoader::loadData(HostileFiles::metafile(8000, 6000, 1, 100), QStringLiteral("wmf"));
    EXPECT_LE(qint64(claimed.width()) * claimed.height(), 1'000'000);
    EXPECT_GE(qint64(claimed.width()) * claimed.height(), 700'000);
    EXPECT_NEAR(double(claimed.width()) / claimed.height(), 8000.0 / 6000.0, 0.01);
}

struct MessageCase
{
    const char *name;
    const char *magick;
    const char *user;
    friend void PrintTo(const MessageCase &c, std::ostream *os) { *os << c.name; }
};

class MagickMessages : public testing::TestWithParam<MessageCase>
{};

TEST_P(MagickMessages, ReachTheUserAsTheirFirstSentenceWithoutInternals)
{
    EXPECT_EQ(MagickDecoder::userMessage(QString::fromLatin1(GetParam().magick)).toStdString(), GetParam().user);
}

// The cases show what is dropped: the byte counts after a semicolon, a backquoted function name
// with its source location, and an empty `' with a stale system error after it. A backquoted coder
// name inside the sentence stays.
INSTANTIATE_TEST_SUITE_P(
    Table, MagickMessages,
    testing::Values(
        MessageCase{"StripSize",
                    "kadelo: Read error on strip 0; got 18446744071562068106 bytes, expected 768. `TIFFFillStrip' @ "
                    "error/tiff.c/TIFFErrors/597",
                    "Read error on strip 0"},
        MessageCase{"Directory",
                    "kadelo: Sanity check on directory count failed, this is probably not a valid IFD offset. "
                    "`TIFFFetchDirectory' @ error/tiff.c/TIFFErrors/597",
                    "Sanity check on directory count failed, this is probably not a valid IFD offset"},
        MessageCase{"FunctionOnly", "kadelo: Cannot read TIFF directory. `TIFFReadDirectory' @ error/tiff.c/x/1",
                    "Cannot read TIFF directory"},
        MessageCase{"EmptyFileName", "kadelo: improper image header `' @ error/sgi.c/ReadSGIImage/578",
                    "improper image header"},
        MessageCase{"StaleSystemErrorAfterEmptyFileName",
                    "kadelo: unexpected end-of-file `': No such file or directory @ error/fax.c/FaxReadG3/143",
                    "unexpected end-of-file"},
        MessageCase{"CoderNameStays",
                    "kadelo: attempt to perform an operation not allowed by the security policy `EPS' @ "
                    "error/constitute.c/IsCoderAuthorized/408",
                    "attempt to perform an operation not allowed by the security policy `EPS'"}),
    [](const testing::TestParamInfo<MessageCase> &info) { return std::string(info.param.name); });

} // namespace
