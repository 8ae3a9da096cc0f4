// Hair colour commands.
#include "app/TFrmMain.h"

#include "colour/HSVBox.h"
#include "platform/PictureBox.h"

void TFrmMain::HSVBoxChange()
{
    recolourHairstyle(HSVBoxControl->red(), HSVBoxControl->green(), HSVBoxControl->blue(),
                      ImageEnProc1.naturalMode());
    colourApplied = true;
}

void TFrmMain::RxSpeedButton3Click()
{
    // The loaded colours in either mode: nothing added.
    recolourHairstyle(0, 0, 0, false);
    HSVBoxControl->setRgb(0, 0, 0);
    colourApplied = true;
}

void TFrmMain::Pirozenbarven1Click()
{
    ImageEnProc1.setNaturalMode(Pirozenbarven1->isChecked());
    HSVBoxChange();
}

// The hairstyle as last loaded plus the colour, or tinted naturally with it: a colour already
// applied is undone first, so picks never pile up.
void TFrmMain::recolourHairstyle(int red, int green, int blue, bool natural)
{
    QImage shown = ImgUces->picture();
    QImage bitmap = shown;
    if (colourApplied)
        ImageEnProc1.undo(bitmap);
    if (natural)
        ImageEnProc1.naturalTint(bitmap, red, green, blue);
    else
        ImageEnProc1.intensityRgbAll(bitmap, red, green, blue);
    // Showing the bitmap also takes its transparent colour afresh.
    ImgUces->setPicture(bitmap);
    ImageEnProc1.recycle(std::move(shown));
}
