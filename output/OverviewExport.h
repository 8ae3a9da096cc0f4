#pragma once

#include <QImage>

class UserDialogs;

// "Exportovat přehled": asks for a file and writes the comparison sheet there, as PNG or as
// JPEG at quality 90 (by the name's extension, else by the chosen filter), replacing an
// existing file only after the dialog's question and only once the new one is complete.
// Returns false when the user cancelled. Throws PlatformError when the write fails.
bool exportOverview(UserDialogs &dialogs, const QImage &sheet);

// "Exportovat velký obrázek...": the same for one look drawn large, offered as JPEG first.
bool exportLargePicture(UserDialogs &dialogs, const QImage &picture);
