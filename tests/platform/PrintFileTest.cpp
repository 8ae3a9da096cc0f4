#include "platform/PrintFile.h"
#include "platform/PlatformError.h"
#include "tests/support/ErrorText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray WholePdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\nstartxref\n9\n%%EOF\n";

QStringList folderContent(const TempFolder &temp)
{
    return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QString cannotCreate(const QString &path, int error)
{
    return QStringLiteral("Cannot create file \"%1\". %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

// What the printer does: writes its whole output into the temporary file.
void printInto(const PrintFile &file, const QByteArray &data)
{
    QFile out(file.temporaryPath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    out.close();
}

TEST(PrintFile, WholePdfReplacesTheTargetAndNothingElseStays)
{
    TempFolder temp;
    const QString target = temp.writeFile(QStringLiteral("page.pdf"), "an earlier page");
    {
        PrintFile file(target);
        EXPECT_TRUE(file.temporaryPath().startsWith(target + QLatin1Char('.')));
        EXPECT_EQ(QFileInfo(file.temporaryPath()).absolutePath(), temp.path());
        printInto(file, WholePdf);
        file.commit();
    }
    EXPECT_EQ(readAll(target), WholePdf);
    EXPECT_EQ(folderContent(temp), QStringList{QStringLiteral("page.pdf")});
}

struct Failure
{
    const char *description;
    QByteArray existing; // empty: no file there before
    qsizetype printedBytes;
    bool fullDisk; // the disk takes 4 KiB of it
    int reason;
};

class PrintFileFailure : public testing::TestWithParam<Failure>
{};

TEST_P(PrintFileFailure, IncompletePdfIsRefusedWithTheReasonAndLeavesTheTarget)
{
    const Failure &row = GetParam();
    TempFolder temp;
    const QString target = temp.file(QStringLiteral("page.pdf"));
    if (!row.existing.isEmpty())
        temp.writeFile(QStringLiteral("page.pdf"), row.existing);
    // A start, and the end never came.
    const QByteArray printed =
        QByteArray(QByteArray("%PDF-1.4\n") + QByteArray(row.printedBytes, 'x')).left(row.printedBytes);

    PrintFile file(target);
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (row.fullDisk)
            limit = std::make_unique<FileSizeLimit>(4096);
        printInto(file, printed);
        EXPECT_EQ(errorOf([&] { file.commit(); }), cannotCreate(target, row.reason));
    }

    EXPECT_EQ(folderContent(temp), row.existing.isEmpty() ? QStringList() : QStringList{QStringLiteral("page.pdf")});
    if (!row.existing.isEmpty()) {
        EXPECT_EQ(readAll(target), row.existing);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintFileFailure,
                         testing::Values(Failure{"full_disk_new_file", {}, 20000, true, EFBIG},
                                         Failure{"full_disk_over_a_file", "an earlier page", 20000, true, EFBIG},
                                         Failure{"cut_short", {}, 100, false, EIO},
                                         Failure{"nothing_printed", "an earlier page", 0, false, EIO}),
                         [](const testing::TestParamInfo<Failure> &info) { return info.param.description; });

TEST(PrintFile, FolderThatCannotTakeTheFileIsReportedAtOnce)
{
    TempFolder temp;
    const QString target = temp.file(QStringLiteral("missing/page.pdf"));
    EXPECT_EQ(errorOf([&] { PrintFile file(target); }), cannotCreate(target, ENOENT));
}

TEST(PrintFile, PrintThatNeverEndedLeavesNothing)
{
    TempFolder temp;
    {
        PrintFile file(temp.file(QStringLiteral("page.pdf")));
        printInto(file, WholePdf);
    }
    EXPECT_EQ(folderContent(temp), QStringList());
}

} // namespace
