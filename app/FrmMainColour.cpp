// Hair colour commands: the hairstyle shown is the loaded one plus the colour picked.
#include "app/TFrmMain.h"

#include "colour/HSVBox.h"
#include "colour/NamedHairColours.h"

#include <QAction>

void TFrmMain::HSVBoxChange()
{
    // The box has picked the colour the user pointed at; the look takes it.
    m_commands.pickColour(HSVBoxControl->colour());
}

void TFrmMain::RxSpeedButton3Click()
{
    m_commands.resetColour();
}

void TFrmMain::Pirozenbarven1Click()
{
    m_commands.setNatural(!look().hairstyle.natural);
    // A checkable item turns its tick over by itself; the look decides it.
    Pirozenbarven1->setChecked(look().hairstyle.natural);
}

void TFrmMain::HairColoursClick(int index)
{
    const NamedHairColour &named = namedHairColours().at(index);
    if (!named.colour) {
        RxSpeedButton3Click();
        return;
    }
    m_commands.chooseNamedColour(named.name, *named.colour);
}

void TFrmMain::ZrcadlitUces1Click()
{
    m_commands.mirrorHairstyle();
}

void TFrmMain::showHairstyle(const QImage &bitmap)
{
    m_commands.loadHairstyle(bitmap);
}
