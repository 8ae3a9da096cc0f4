#pragma once

#include <QImage>
#include <QString>

// A hairstyle added to the catalogue from its master (a cut-out with real alpha): the master
// "<name>.png", the key-colour bitmap "<name>.bmp" derived by the catalogue's one rule and the
// thumbnail "Náhled/<name>.jpg", all in one category folder of the data folder and nowhere
// else. A new category is made with its thumbnail folder.
namespace HairstyleAddition {

// The name a photo's file suggests: its base name, without what a file name may hold but a
// hairstyle name may not.
QString suggestedName(const QString &photoPath);

// Raises PlatformError (Czech) when `name` cannot be a category's or a hairstyle's name: empty,
// a path ("/", "..", a leading "."), control characters, or longer than 100 characters.
void checkName(const QString &name);

// Whether the category already holds a hairstyle of that name (its bitmap, master or thumbnail,
// letter case aside), which saving would replace.
bool exists(const QString &dataFolder, const QString &category, const QString &name);

// Writes the three files, each through a temporary file renamed over it, the thumbnail last so
// that the strip never lists a half-written hairstyle. Raises PlatformError (Czech, with the
// system's reason) when a name is refused or the folder cannot be written; then every file is
// as it was and a category made for it is gone again.
void save(const QString &dataFolder, const QString &category, const QString &name, const QImage &master);

} // namespace HairstyleAddition
