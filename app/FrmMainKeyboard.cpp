// The menus from the keyboard: the letter each menu title and item underlines (Alt+letter
// opens a menu, the letter alone picks an item in an open one), and F10 for the menu bar.
#include "app/TFrmMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Object name and the text with its mnemonic; the texts stay those of the command tables.
struct Mnemonic
{
    const char *name;
    const char *text;
};

constexpr Mnemonic Mnemonics[] = {
    {"Soubor1", "&Soubor"},
    {"Otevt1", "&Otevřít foto"},
    {"Pizpsobitfotkuautomaticky1", "&Přizpůsobit fotku automaticky"},
    {"Vyfotitkamerou1", "&Vyfotit kamerou"},
    {"PridatUcesZFotky1", "Přidat účes z &fotky..."},
    {"Uloit1", "&Uložit do seznamu"},
    {"Porovnat1", "Po&rovnat"},
    {"UkazatKlientce1", "Uká&zat klientce"},
    {"ExportovatVelkyObrazek1", "&Exportovat velký obrázek..."},
    {"TisknoutVelkyObrazek1", "Tisk&nout velký obrázek..."},
    {"Otevritalbum1", "Otevřít &album..."},
    {"Ulozitalbum1", "Uložit a&lbum..."},
    {"Obnovitalbum1", "O&bnovit album z minula"},
    {"isknoutaktulnfoto1", "&Tisknout aktuální foto"},
    {"Konec1", "&Konec"},
    {"Upravy1", "Ú&pravy"},
    {"Zpet1", "&Zpět"},
    {"Znovu1", "Z&novu"},
    {"ZrcadlitUces1", "Zr&cadlit účes"},
    {"PrizpusobitUces1", "Přizpůsobit úč&es"},
    {"OtocitFotkuDoleva1", "Otočit fotku do&leva"},
    {"OtocitFotkuDoprava1", "Otočit fotku dop&rava"},
    {"SkrytVlasy1", "&Skrýt vlastní vlasy"},
    {"BarvitVlasy1", "&Barvit vlastní vlasy"},
    {"UpravitMasku1", "&Upravit masku vlasů"},
    {"Pirozenbarven1", "&Přirozené barvení"},
    {"Npovda1", "&Nápověda"},
    {"Npovda2", "&Nápověda"},
    {"Oprogramu1", "&O programu"},
};

QAction *actionNamed(QMenuBar *bar, const QString &name)
{
    if (auto *menu = bar->findChild<QMenu *>(name))
        return menu->menuAction();
    return bar->parentWidget()->findChild<QAction *>(name);
}

} // namespace

QString withoutMnemonic(const QString &text)
{
    QString plain = text;
    return plain.remove(QLatin1Char('&'));
}

void TFrmMain::addMnemonics()
{
    for (const Mnemonic &mnemonic : Mnemonics) {
        QAction *action = actionNamed(menuBar(), QLatin1String(mnemonic.name));
        const QString marked = QString::fromUtf8(mnemonic.text);
        // Only over the text it marks: a text changed elsewhere keeps its own words.
        if (action && action->text() == withoutMnemonic(marked))
            action->setText(marked);
    }
    // F10 opens the first menu, as on other desktops; the arrows and Escape go on from there.
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (!menuBar()->actions().isEmpty())
            menuBar()->setActiveAction(menuBar()->actions().constFirst());
    });
}
