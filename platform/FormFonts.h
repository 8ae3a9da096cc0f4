#pragma once

#include <QFont>

// The fonts the forms were laid out with, each replaced by an installed font of the same
// character widths, so every caption fits the place the layout gives it. Liberation Sans
// has Arial's widths; of the fonts at hand it also comes closest to MS Sans Serif and to
// Tahoma (within two or three pixels a line, where DejaVu Sans runs a sixth wider).
enum class FormTypeface {
    MsSansSerif, // the forms' default font
    Arial,
    Tahoma,
};

// The family that stands in for `typeface`.
QString formFontFamily(FormTypeface typeface);

// `typeface` at `pixelSize` pixels (the forms' negative heights).
QFont formFont(FormTypeface typeface, int pixelSize, bool bold = false);
