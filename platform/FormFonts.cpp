/*
 * Maps each form typeface to one installed family, Liberation Sans in every case, and builds a
 * QFont of it at a pixel size, optionally bold.
 */
#include "platform/FormFonts.h"

QString formFontFamily(FormTypeface typeface)
{
    switch (typeface) {
    case FormTypeface::MsSansSerif:
    case FormTypeface::Arial:
    case FormTypeface::Tahoma:
        break;
    }
    return QStringLiteral("Liberation Sans");
}

QFont formFont(FormTypeface typeface, int pixelSize, bool bold)
{
    QFont font(formFontFamily(typeface));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
