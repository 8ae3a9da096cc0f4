// The looks behind an album file's pages: back as they were written, invisible to another
// TIFF reader, and never in the way of the pages when they are damaged.
#include "album/AlbumLooks.h"
#include "album/AlbumFile.h"

#include <Magick++.h>
#include <gtest/gtest.h>

namespace {

QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setPixel(1, 2, qRgb(1, 2, 3));
    return picture;
}

QList<QImage> pages(int count)
{
    QList<QImage> snapshots;
    for (int k = 0; k < count; ++k)
        snapshots.append(filled(229, 312, qRgb(20 * k, 0, 0)).convertToFormat(QImage::Format_RGB888));
    return snapshots;
}

// Five looks of one photo: plain, with the own hair hidden, mirrored, turned, with the own hair
// coloured by a hand-corrected mask; two hairstyles.
QList<Look> looks()
{
    Look look;
    look.photo.opened = filled(300, 400, qRgb(90, 140, 200));
    look.photo.shown = look.photo.opened;
    look.photo.naturalSize = {300, 400};
    look.hairstyle.loaded = filled(229, 312, qRgb(255, 0, 255));
    look.hairstyle.shown = filled(229, 312, qRgb(255, 40, 255));
    look.hairstyle.boxColour = QColor(40, 0, 0);
    look.hairstyle.boxMarkers = QColor::fromHsv(0, 99, 16);
    look.placement = {{17, 9, 228, 312}, {-5, 2000000000, 229, -312}};
    look.choice = {QStringLiteral("Dámské"), QStringLiteral("Mikádo.jpg")};
    look.hairstyle.file = QStringLiteral("/usr/share/kadelo/Dámské/Mikádo.bmp");
    Look hidden = look;
    hidden.photo.ownHairHidden = true;
    hidden.photo.ownHairless = filled(300, 400, qRgb(10, 10, 10));
    hidden.photo.shown = hidden.photo.ownHairless;
    Look mirrored = look;
    mirrored.hairstyle.mirrored = true;
    mirrored.hairstyle.natural = true;
    mirrored.hairstyle.shown = look.hairstyle.shown.mirrored(true, false);
    // A turned photo's turn and its backdrop are part of what was composed.
    Look turned = look;
    turned.placement.photoDegrees = -7.25;
    turned.placement.backdropContinued = true;
    Look coloured = look;
    coloured.photo.ownHairColoured = true;
    coloured.photo.hairMask = QImage(300, 400, QImage::Format_Grayscale8);
    coloured.photo.hairMask.fill(0);
    for (int y = 10; y < 100; ++y)
        for (int x = 20; x < 220; ++x)
            coloured.photo.hairMask.scanLine(y)[x] = uchar(x % 256);
    coloured.photo.shown = filled(300, 400, qRgb(160, 60, 40));
    coloured.photo.ownHairless = hidden.photo.ownHairless;
    return {look, hidden, mirrored, turned, coloured};
}

void expectSame(const QList<Look> &read, const QList<Look> &written)
{
    ASSERT_EQ(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        // Pixels compare in one format; the rest compares as it is.
        Look a = read.at(i), b = written.at(i);
        for (Look *look : {&a, &b})
            for (QImage *picture : {&look->photo.opened, &look->photo.shown, &look->photo.ownHairless,
                                    &look->hairstyle.loaded, &look->hairstyle.shown, &look->photo.hairMask})
                if (!picture->isNull())
                    *picture = picture->convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(a == b) << "look " << i;
    }
}

TEST(AlbumLooks, ComeBackAsWrittenBehindPagesThatStayTheSame)
{
    const QByteArray tiff = AlbumFile::encode(pages(3), 1);
    const QByteArray file = AlbumLooks::attach(tiff, looks());
    ASSERT_TRUE(file.startsWith(tiff));

    const AlbumLooks::Split split = AlbumLooks::split(file);
    EXPECT_EQ(split.tiff, tiff);
    expectSame(split.looks, looks());
    // Pictures the looks share are read back shared, as they were kept.
    EXPECT_EQ(split.looks.at(0).photo.opened.cacheKey(), split.looks.at(2).photo.opened.cacheKey());
}

TEST(AlbumLooks, AnotherReaderSeesOnlyThePages)
{
    const QByteArray file = AlbumLooks::attach(AlbumFile::encode(pages(3), 0), looks());
    Magick::Blob blob(file.constData(), size_t(file.size()));
    std::vector<Magick::Image> read;
    Magick::readImages(&read, blob);
    ASSERT_EQ(read.size(), 3u);
    for (const Magick::Image &page : read) {
        EXPECT_EQ(page.columns(), 229u);
        EXPECT_EQ(page.rows(), 312u);
    }
    // Our own reader of the pages, given the whole file, reads them the same.
    EXPECT_EQ(AlbumFile::decode(file, QStringLiteral("a.tif")).snapshots.size(), 3);
}

// Files whose looks cannot be read: the pages are all there, the looks are not.
TEST(AlbumLooks, DamagedOrMissingLooksLeaveThePages)
{
    const QByteArray tiff = AlbumFile::encode(pages(2), 0);
    const QByteArray file = AlbumLooks::attach(tiff, looks());
    const qsizetype payload = file.size() - tiff.size() - 16;
    struct Case
    {
        const char *what;
        QByteArray file;
        QByteArray tiff; // the pages part split() should give
    };
    QByteArray flipped = file;
    flipped[tiff.size() + payload / 2] = char(flipped[tiff.size() + payload / 2] ^ 0x5a);
    QByteArray longer = file;
    longer[file.size() - 9] = char(0x7f); // a length past the start of the file
    QByteArray truncated = file;
    truncated.remove(tiff.size() + 10, 20);
    const std::vector<Case> cases{
        {"no looks at all", tiff, tiff},
        {"a byte of a picture changed", flipped, tiff},
        {"a length past the start", longer, longer},
        {"looks cut short", truncated, truncated.left(truncated.size() - 16 - payload)},
        {"only the tag", QByteArrayLiteral("KDLOOKS1"), QByteArrayLiteral("KDLOOKS1")},
    };
    for (const Case &c : cases) {
        const AlbumLooks::Split split = AlbumLooks::split(c.file);
        EXPECT_TRUE(split.looks.isEmpty()) << c.what;
        EXPECT_EQ(split.tiff, c.tiff) << c.what;
    }
    // Nothing written for an album without looks.
    EXPECT_EQ(AlbumLooks::attach(tiff, {}), tiff);
}

} // namespace
