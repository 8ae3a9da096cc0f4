// Hair colour commands: the hairstyle shown is the loaded one plus the colour picked.
#include "app/TFrmMain.h"

#include "colour/HSVBox.h"
#include "platform/PictureBox.h"

#include <QAction>

void TFrmMain::HSVBoxChange()
{
    ImgUces->setPicture(m_colouring.recolour(HSVBoxControl->red(), HSVBoxControl->green(), HSVBoxControl->blue()));
}

void TFrmMain::RxSpeedButton3Click()
{
    // The loaded colours in either mode: nothing added.
    ImgUces->setPicture(m_colouring.showLoaded());
    HSVBoxControl->setRgb(0, 0, 0);
}

void TFrmMain::Pirozenbarven1Click()
{
    m_colouring.setNaturalMode(Pirozenbarven1->isChecked());
    HSVBoxChange();
}

void TFrmMain::showHairstyle(const QImage &bitmap)
{
    m_colouring.load(bitmap);
    ImgUces->setPicture(bitmap);
    HSVBoxChange();
}
