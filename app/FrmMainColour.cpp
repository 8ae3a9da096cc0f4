// Hair colour commands: the hairstyle shown is the loaded one plus the colour picked.
#include "app/TFrmMain.h"

#include "colour/HSVBox.h"
#include "colour/NamedHairColours.h"
#include "platform/PictureBox.h"

#include <QAction>

void TFrmMain::HSVBoxChange()
{
    m_colouring.recolour(HSVBoxControl->red(), HSVBoxControl->green(), HSVBoxControl->blue());
    showColouredHairstyle();
}

void TFrmMain::RxSpeedButton3Click()
{
    runAsColouringStep(QStringLiteral("původní barva účesu"), [this] {
        // The loaded colours in either mode: nothing added.
        m_colouring.showLoaded();
        showColouredHairstyle();
        HSVBoxControl->setRgb(0, 0, 0);
    });
}

void TFrmMain::Pirozenbarven1Click()
{
    runAsColouringStep(QStringLiteral("přirozené barvení"), [this] {
        m_colouring.setNaturalMode(Pirozenbarven1->isChecked());
        HSVBoxChange();
    });
}

void TFrmMain::HairColoursClick(int index)
{
    const NamedHairColour &named = namedHairColours().at(index);
    if (!named.colour) {
        RxSpeedButton3Click();
        return;
    }
    const QRgb colour = *named.colour;
    // The named colours are meant for the natural tint: added to the hair, they would only
    // lighten it.
    runAsColouringStep(QStringLiteral("barva vlasů – ") + named.name, [this, colour] {
        Pirozenbarven1->setChecked(true);
        m_colouring.setNaturalMode(true);
        HSVBoxControl->setRgb(qRed(colour), qGreen(colour), qBlue(colour));
        HSVBoxChange();
    });
}

void TFrmMain::ZrcadlitUces1Click()
{
    runAsColouringStep(QStringLiteral("zrcadlení účesu"), [this] {
        m_colouring.mirror();
        showColouredHairstyle();
    });
}

void TFrmMain::showHairstyle(const QImage &bitmap)
{
    m_colouring.load(bitmap);
    showColouredHairstyle();
    HSVBoxChange();
}

void TFrmMain::showColouredHairstyle()
{
    ImgUces->setKeyMirrored(m_colouring.mirrored());
    ImgUces->setPicture(m_colouring.shown());
}
