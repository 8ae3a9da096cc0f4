// Reading a picture file: only regular files, never waiting on a pipe, never trusting the
// reported size.
#include "platform/PictureFile.h"
#include "platform/JpegDecoder.h"
#include "platform/PictureLoader.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <jpeglib.h>

#include <jerror.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class SpecialFiles : public testing::TestWithParam<const char *>
{
protected:
    std::string notRegular(const QString &path)
    {
        return QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path).toStdString();
    }
    QTemporaryDir m_dir;
};

// Each file is read as a photo (by the loader), as a thumbnail and as a hairstyle bitmap.
TEST_P(SpecialFiles, DeviceBehindALinkIsRefusedWithoutReading)
{
    const QString path = m_dir.filePath(QStringLiteral("zero.") + GetParam());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    EXPECT_EQ(messageOf([&] { PictureLoader::loadFile(path); }), notRegular(path));
    EXPECT_EQ(messageOf([&] { PictureFile::read(path); }), notRegular(path));
}

TEST_P(SpecialFiles, NamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const QString path = m_dir.filePath(QStringLiteral("pipe.") + GetParam());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(messageOf([&] { PictureLoader::loadFile(path); }), notRegular(path));
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialFiles, testing::Values("jpg", "bmp", "png"));

TEST(PictureFile, ThumbnailDecoderRefusesDevicesToo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zero.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
    EXPECT_EQ(messageOf([&] {
                  JpegDecoder::decodeFileCovering(path, {60, 72});
              }),
              QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(path).toStdString());
}

TEST(PictureFile, ReadsRegularFilesWholeAndThroughLinks)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.bin"));
    QByteArray bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.append(static_cast<char>(i * 7));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_EQ(PictureFile::read(path), bytes);
    const QString link = dir.filePath(QStringLiteral("link.bin"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(PictureFile::read(link), bytes);
    const QString empty = dir.filePath(QStringLiteral("empty.bin"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    EXPECT_TRUE(PictureFile::read(empty).isEmpty());
}

// The bound counts the bytes read: exactly the bound reads, one byte more is refused in
// words that name the file and the bound; a file in /proc reports no size and reads on.
TEST(PictureFile, ReadsAtMostItsBoundCountingWhatArrives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bytes.bin"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100'000, 'x'));
    file.close();
    EXPECT_EQ(PictureFile::read(path, 100'000).size(), 100'000);
    const std::string tooLarge =
        QStringLiteral("Soubor je příliš velký: \"%1\" (čte se nejvýše 0.1 MB).").arg(path).toStdString();
    EXPECT_EQ(messageOf([&] { PictureFile::read(path, 99'999); }), tooLarge);

    const QString pagemap = dir.filePath(QStringLiteral("pagemap.tif"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), pagemap));
    if (QFileInfo(pagemap).isReadable()) {
        EXPECT_EQ(messageOf([&] { PictureFile::read(pagemap, qint64(1) << 20); }),
                  QStringLiteral("Soubor je příliš velký: \"%1\" (čte se nejvýše 1 MB).").arg(pagemap).toStdString());
    }
}

// A large file that is no picture of its format costs its first bytes, not its size: a
// sparse gigabyte of nothing, for every role that reads a JPEG or a PNG.
TEST(PictureFile, GigabyteOfNothingIsRefusedFromItsFirstBytes)
{
    QTemporaryDir dir;
    for (const char *extension : {"jpg", "png", "bmp", "tif"}) {
        const QString path = dir.filePath(QStringLiteral("nothing.") + extension);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(PictureFile::MaxFileBytes));
        file.close();
        const QString photo = errorOf([&] { PictureLoader::loadFile(path); });
        const QString preview = errorOf([&] { PictureLoader::loadPreview(path, QSize(160, 160)); });
        EXPECT_FALSE(photo.isEmpty());
        EXPECT_EQ(preview, photo) << extension;
        EXPECT_FALSE(photo.contains(QStringLiteral("příliš velký"))) << photo.toStdString();
        if (QByteArrayView(extension) == "jpg") {
            EXPECT_EQ(photo, QStringLiteral("JPEG error #%1").arg(JERR_NO_SOI));
            EXPECT_EQ(messageOf([&] { JpegDecoder::decodeFileCovering(path, {60, 72}); }), photo.toStdString());
        }
    }
}

TEST(PictureFile, UnreadableFileNamesTheReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    EXPECT_EQ(messageOf([&] { PictureFile::read(path); }),
              QStringLiteral("Cannot open file \"%1\". Permission denied").arg(path).toStdString());
}

} // namespace
