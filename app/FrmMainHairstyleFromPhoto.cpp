// "Přidat účes z fotky": a hairstyle cut out of a photo goes into the catalogue and the strip.
#include "app/TFrmMain.h"

#include "catalogue/CatalogueNaming.h"
#include "catalogue/HairstyleAddition.h"
#include "catalogue/HairstyleFromPhotoDialog.h"
#include "catalogue/HairstyleMaster.h"
#include "catalogue/ThumbnailStrip.h"
#include "catalogue/ThumbnailTile.h"
#include "fitting/HairstyleFromPhoto.h"
#include "fitting/PhotoFilters.h"
#include "platform/PictureLoader.h"
#include "platform/UserDialogs.h"

#include <QComboBox>

namespace {

// The models are read at the first cut and kept for the run.
HairstyleFromPhoto &cutter()
{
    static HairstyleFromPhoto models;
    return models;
}

} // namespace

void TFrmMain::PridatUcesZFotky1Click()
{
    FileDialogRequest request;
    request.filters = openPhotoFilters();
    const FileDialogResult chosen = dialogs().openFile(request);
    if (!chosen.accepted)
        return;
    const HairCutout cut = cutter().cutOut(PictureLoader::loadFile(chosen.fileName));
    const QString data = CatalogueNaming::dataFolder(applicationFolder());
    QStringList categories;
    for (int i = 0; i < ComboBox->count(); ++i)
        categories << ComboBox->itemText(i);
    HairstyleFromPhotoDialog form(HairstyleMaster::keyedBitmap(cut.master),
                                  QImage(QStringLiteral(":/photos/startup.jpg")), categories, ComboBox->currentText(),
                                  HairstyleAddition::suggestedName(chosen.fileName), data, dialogs(), this);
    if (form.exec() != QDialog::Accepted)
        return;
    const QString category = form.category(), name = form.name();
    HairstyleAddition::save(data, category, name, cut.master);

    // The strip of its category shows it, chosen.
    if (ComboBox->findText(category) < 0) {
        ComboBox->clear();
        DiscoverCategories();
    }
    ComboBox->setCurrentIndex(ComboBox->findText(category));
    BuildThumbnailStrip();
    for (ThumbnailTile *tile : thumbnailStrip()->tiles())
        if (CatalogueNaming::tileCaption(tile->fileName()) == name) {
            ThumbnailClick(tile);
            break;
        }
}
