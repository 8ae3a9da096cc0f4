// Catalogue commands: categories, the thumbnail strip and hairstyle loading.
#include "app/TFrmMain.h"

#include "catalogue/CatalogueNaming.h"
#include "catalogue/CategoryDiscovery.h"
#include "catalogue/HairstyleMaster.h"
#include "catalogue/StripLayout.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "platform/BlankPicture.h"
#include "platform/PictureBox.h"
#include "platform/PlatformError.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Moves the choice by one tile, as the arrow buttons do.
void stepSelection(TFrmMain &window, const QString &category, int step)
{
    ThumbnailStrip *strip = window.thumbnailStrip();
    const Look::Choice &choice = window.look().choice;
    int chosen = -1;
    if (choice.category == category && !choice.hairstyle.isEmpty())
        for (int i = 0; ThumbnailTile *tile = strip->tileAt(i); ++i)
            if (tile->fileName() == choice.hairstyle)
                chosen = i;
    if (ThumbnailTile *tile = strip->tileAt(StripLayout::arrowTarget(chosen, step)))
        window.ThumbnailClick(tile);
}

// The hidden list controls show what the listing found, as the original's did.
void showListing(QListWidget *directoryList, QListWidget *fileList, const FolderListing &listing)
{
    directoryList->clear();
    directoryList->addItems(listing.entries());
    fileList->clear();
    fileList->addItems(listing.thumbnails());
}

} // namespace

ThumbnailStrip *TFrmMain::thumbnailStrip()
{
    if (!m_thumbnailStrip) {
        m_thumbnailStrip = new ThumbnailStrip(ScrNahledyContent, this);
        m_thumbnailStrip->takeKeysFrom(ScrNahledy);
        connect(m_thumbnailStrip, &ThumbnailStrip::clicked, this, [this](QWidget *sender) {
            runCommand(QStringLiteral("ThumbnailClick"), [this, sender] { ThumbnailClick(sender); });
        });
    }
    return m_thumbnailStrip;
}

void TFrmMain::DiscoverCategories()
{
    const CategoryList found = discoverCategories(thumbnailStrip()->listing(), applicationFolder());
    if (!found.dataFolderFound)
        return;
    showListing(DirectoryList, FileList, thumbnailStrip()->listing());
    ComboBox->addItems(found.categories);
    if (ComboBox->count() > 0)
        ComboBox->setCurrentIndex(0);
}

void TFrmMain::BuildThumbnailStrip()
{
    ThumbnailStrip *strip = thumbnailStrip();
    // The strip stays hidden while its tiles are made, and blank when listing fails.
    ScrNahledy->hide();
    strip->clear();

    // The category the user picked in the selector.
    m_stripCategory = ComboBox->currentText();
    FolderListing &listing = strip->listing();
    listing.list(CatalogueNaming::thumbnailFolder(applicationFolder(), m_stripCategory));
    showListing(DirectoryList, FileList, listing);
    const QStringList thumbnails = listing.thumbnails();

    const QList<ThumbnailStrip::Failure> failures = strip->build(listing.listedFolder(), thumbnails, blankPicture());
    ScrNahledy->verticalScrollBar()->setValue(0);
    ScrNahledy->show();

    // A damaged thumbnail or a missing hairstyle spoils neither the strip nor the
    // selection look; everything that failed is told in one error at the end.
    QStringList errors;
    for (const ThumbnailStrip::Failure &failure : failures)
        errors.append(QStringLiteral("%1: %2").arg(failure.path, failure.message));
    if (!thumbnails.isEmpty()) {
        try {
            LoadHairstyle(thumbnails.first());
        } catch (const PlatformError &error) {
            errors.append(error.message());
        }
    }
    strip->setAllPlain();
    m_commands.showCategory(m_stripCategory);
    if (!errors.isEmpty())
        throw PlatformError(errors.join(QLatin1Char('\n')));
}

QString TFrmMain::hairstyleFile(const QString &thumbnailFileName) const
{
    const QString path = CatalogueNaming::hairstylePath(applicationFolder(), m_stripCategory, thumbnailFileName);
    return CatalogueNaming::findHairstyleBitmap(path);
}

void TFrmMain::LoadHairstyle(const QString &thumbnailFileName)
{
    const QString file = hairstyleFile(thumbnailFileName);
    m_commands.loadHairstyle(HairstyleMaster::loadHairstyle(file), file);
}

void TFrmMain::ComboBoxChange()
{
    BuildThumbnailStrip();
}

void TFrmMain::ThumbnailClick(QWidget *sender)
{
    ThumbnailTile *tile = ThumbnailTile::of(sender);
    if (!tile)
        return;
    const QString file = hairstyleFile(tile->fileName());
    m_commands.chooseHairstyle(m_stripCategory, tile->fileName(), HairstyleMaster::loadHairstyle(file), file);
}

void TFrmMain::RxSpeedButton1Click()
{
    stepSelection(*this, m_stripCategory, -1);
}

void TFrmMain::RxSpeedButton2Click()
{
    stepSelection(*this, m_stripCategory, +1);
}
