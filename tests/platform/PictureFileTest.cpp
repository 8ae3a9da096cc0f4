// Reading a picture file: only regular files, never waiting on a pipe, never trusting the
// reported size.
#include "platform/JpegDecoder.h"
#include "platform/PictureFile.h"
#include "platform/PictureLoader.h"
#include "tests/support/ErrorText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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
    EXPECT_EQ(messageOf([&] { JpegDecoder::decodeFileCovering(path, {60, 72}); }),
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
