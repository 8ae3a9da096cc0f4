#pragma once

#include "album/AlbumBrowser.h"
#include "album/AlbumStateKeeper.h"
#include "album/AlbumStep.h"
#include "album/LookRenderer.h"
#include "catalogue/HairstyleChoiceStep.h"
#include "colour/ColouringStep.h"
#include "colour/HairstyleColouring.h"
#include "fitting/FittingCommands.h"
#include "fitting/FittingSteps.h"
#include "fitting/HideOwnHair.h"
#include "fitting/PhotoAutoFit.h"
#include "output/PrintHolders.h"
#include "platform/BlankPicture.h"
#include "platform/FormBuilder.h"
#include "platform/StepHistory.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class FittingArea;
class HSVBox;
class PictureBox;
class TAboutBox;
class TFormExport;
class TFrmNahled;
class UserDialogs;

// The main window: the catalogue column, the fitting area with its tool bars, the colour
// box and the album. Controls carry their original names as member and object names.
// Every command is a member function named after its handler; the handlers live in one
// file per subsystem (FrmMain<Subsystem>.cpp) and raise errors, which the wiring shows
// through the handler guard.
// A menu text as the user reads it: without the mnemonic's ampersand.
QString withoutMnemonic(const QString &text);

class TFrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmMain(UserDialogs &dialogs, QWidget *parent = nullptr);
    ~TFrmMain() override;

    // The dialogs are created after the main window, in this order.
    void attachDialogs(TAboutBox *aboutBox, TFormExport *formExport, TFrmNahled *frmNahled);

    // Runs a command the way a button or menu item does: inside the handler guard.
    void runCommand(const std::function<void()> &handler);
    // The same, announcing the handler's name first (buttons, menu items, shortcuts).
    void runCommand(const QString &handlerName, const std::function<void()> &handler);

    UserDialogs &dialogs() { return m_dialogs; }
    const QString &applicationFolder() const { return m_applicationFolder; }

Q_SIGNALS:
    // Emitted as a command starts, with its handler's name ("ToolButton20Click").
    void commandStarted(const QString &handlerName);

public:
    // --- Application shell ------------------------------------------------------------
    void FormCreate();
    void Konec1Click();
    void Npovda2Click();
    void Oprogramu1Click();

    // --- Catalogue ------------------------------------------------------------------
    void DiscoverCategories();
    void BuildThumbnailStrip();
    void LoadHairstyle(const QString &thumbnailFileName);
    void ComboBoxChange();
    void ThumbnailClick(QWidget *sender);
    void RxSpeedButton1Click();
    void RxSpeedButton2Click();
    void PridatUcesZFotky1Click(); // a hairstyle cut out of a photo (our own command)

    // --- Fitting area -----------------------------------------------------------------
    void ToolButton1Click();  // photo left
    void ToolButton4Click();  // photo right
    void ToolButton5Click();  // photo default position
    void ToolButton6Click();  // photo up
    void ToolButton7Click();  // photo down
    void ToolButton11Click(); // enlarge photo
    void ToolButton12Click(); // shrink photo
    void ToolButton13Click(); // default hairstyle rectangle
    void ToolButton14Click(); // default photo size
    void ToolButton18Click(); // open photo
    void ToolButton19Click(); // default photo
    void btnUcesPlusClick();
    void btnUcesMinusClick();
    void btnKalibraceClick();
    void btnPosuvImgClick();
    void SkrytVlasy1Click();         // hide the client's own hair (our own command)
    void Vyfotitkamerou1Click();     // take the photo with a camera (our own command)
    void btnAutoFotoClick();         // fit the photo to the guide lines by its face
    void PrizpusobitUces1Click();    // seat the hairstyle's face opening on the face
    void OtocitFotkuDoleva1Click();  // turn the photo one degree anticlockwise
    void OtocitFotkuDoprava1Click(); // turn the photo one degree clockwise
    void ControlMouseDown(QWidget *sender, QMouseEvent *event);
    void ControlMouseMove(QWidget *sender, QMouseEvent *event);
    void ControlMouseUp(QWidget *sender, QMouseEvent *event);

    // --- Hair colour ------------------------------------------------------------------
    void HSVBoxChange();
    void RxSpeedButton3Click();
    void Pirozenbarven1Click();       // natural colouring on or off
    void HairColoursClick(int index); // a named natural colour, or the hair's own colours

    // --- Album ------------------------------------------------------------------------
    void ToolButton20Click(); // store snapshot
    void ToolButton23Click(); // delete snapshot
    void Button1Click();      // previous snapshot
    void Button2Click();      // next snapshot
    // Our own album commands: comparing the looks, keeping the album in a file.
    void Porovnat1Click();
    void Ulozitalbum1Click();
    void Otevritalbum1Click();
    // Our own commands that show and hand over a look large.
    void UkazatKlientce1Click();
    void ExportovatVelkyObrazek1Click();
    void Obnovitalbum1Click(); // brings back the album kept by the last session

    // --- Undo, redo and the mirror (our own commands) ------------------------------------
    void Zpet1Click();
    void Znovu1Click();
    void ZrcadlitUces1Click();

    // --- Output -----------------------------------------------------------------------
    void ToolButton21Click(); // export
    void ToolButton3Click();  // print all
    void TiskClick();         // print the shown snapshot
    void ToolButton9Click();  // mail

private:
    // --- Controls (named as the form names them); tests find them by object name --------
    QFrame *pnlPozadi = nullptr;
    QFrame *Panel1 = nullptr;
    QScrollArea *ScrNahledy = nullptr;
    QWidget *ScrNahledyContent = nullptr; // the scroll box's client, parent of the tiles
    QToolButton *RxSpeedButton1 = nullptr;
    QToolButton *RxSpeedButton2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox = nullptr;

    QFrame *pnlFoto = nullptr;
    QFrame *Panel4 = nullptr;
    QFrame *Panel5 = nullptr;
    QFrame *Panel6 = nullptr;
    QFrame *Panel7 = nullptr;
    FittingArea *Panel3 = nullptr;
    PictureBox *ImgFoto = nullptr; // owned by Panel3
    PictureBox *ImgUces = nullptr; // owned by Panel3
    QToolBar *ToolBar1 = nullptr;
    QToolBar *ToolBar2 = nullptr;
    QToolButton *ToolButton19 = nullptr;
    QToolButton *ToolButton18 = nullptr;
    QToolButton *btnUcesPlus = nullptr;
    QToolButton *ToolButton13 = nullptr;
    QToolButton *btnUcesMinus = nullptr;
    QToolButton *ToolButton11 = nullptr;
    QToolButton *ToolButton14 = nullptr;
    QToolButton *ToolButton12 = nullptr;
    QToolButton *btnKalibrace = nullptr;
    QToolButton *btnPosuvImg = nullptr;
    QToolButton *btnAutoFoto = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton4 = nullptr;
    QToolButton *ToolButton5 = nullptr;
    QToolButton *ToolButton6 = nullptr;
    QToolButton *ToolButton7 = nullptr;

    QFrame *Panel9 = nullptr;
    QToolButton *RxSpeedButton3 = nullptr;
    HSVBox *HSVBoxControl = nullptr; // object name "HSVBox"
    // Our own, beside the colour box: the colour picked, the named colours, natural colouring.
    class ColourSwatch *PickedColour = nullptr;
    class HairColourRow *HairColours = nullptr;
    class QCheckBox *NaturalColouring = nullptr;
    QFrame *Panel10 = nullptr;
    PictureBox *SaveImage = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *LbPocet = nullptr;
    QLabel *fmax = nullptr;
    QFrame *Panel11 = nullptr;
    QToolBar *ToolBar4 = nullptr;
    QToolButton *ToolButton20 = nullptr;
    QToolButton *ToolButton21 = nullptr;
    QToolButton *ToolButton23 = nullptr;
    QToolButton *Tisk = nullptr;
    QToolButton *ToolButton8 = nullptr;
    QToolButton *ToolButton9 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel14 = nullptr;

    // Hidden auxiliary controls.
    PictureBox *ImageSave = nullptr;
    PictureBox *ImageSize = nullptr;
    PictureBox *ImageClear = nullptr;
    QScrollArea *ScrollBox = nullptr;
    PictureBox *ImageX[9] = {}; // ImageX1 .. ImageX9
    PictureBox *FotoDef = nullptr;
    QListWidget *DirectoryList = nullptr;
    QListWidget *FileList = nullptr;

    // Menu.
    QAction *Otevt1 = nullptr;
    QAction *Pizpsobitfotkuautomaticky1 = nullptr;
    QAction *Uloit1 = nullptr;
    QAction *isknoutaktulnfoto1 = nullptr;
    QAction *Konec1 = nullptr;
    QAction *Obnovitalbum1 = nullptr;
    QAction *Pirozenbarven1 = nullptr;
    QAction *Zpet1 = nullptr;
    QAction *Znovu1 = nullptr;
    QAction *Npovda2 = nullptr;
    QAction *Oprogramu1 = nullptr;

    void createLayout();
    void createMenu();
    // Underlined letters in the menus and F10 for the menu bar.
    void addMnemonics();
    void wireCommands();
    // Runs the commands of buttons, menu items and shortcuts through runCommand.
    CommandRunner commandRunner();

    UserDialogs &m_dialogs;
    QString m_applicationFolder;
    TAboutBox *m_aboutBox = nullptr;
    TFormExport *m_formExport = nullptr;
    TFrmNahled *m_frmNahled = nullptr;

    // --- Subsystem state: each subsystem adds its members in its own block below. ------
    // [history]
public:
    // Every change to the look is a step here; undo and redo walk it.
    const StepHistory &history() const { return m_history; }

private:
    StepHistory m_history;
    // The undo and redo items name the steps they would take.
    void showHistory();
    // A mouse drag of a layer or in the colour box between its press and its release.
    bool stepUnderWay();
    // The drag or the pick in the colour box ends: the change since its press is a step.
    void finishDrag();
    void finishPick();
    // Runs `command` and keeps what it changed of one part of the look as a step: `capture`
    // reads that part, `show` puts it back. A command that changes nothing adds no step.
    template <class Step, class Look>
    void runAsStep(const QString &text, Look (TFrmMain::*capture)(), void (TFrmMain::*show)(const Look &),
                   const std::function<void()> &command);
    void runAsPlacementStep(const QString &text, const std::function<void()> &command);
    void runAsPhotoStep(const QString &text, const std::function<void()> &command);
    void runAsColouringStep(const QString &text, const std::function<void()> &command);
    void runAsAlbumStep(const QString &text, const std::function<void()> &command);
    // The tile and the hairstyle's colours it brings, as one step.
    void runAsHairstyleChoiceStep(const QString &text, const std::function<void()> &command);
    LayerPlacement placement();
    void showPlacement(const LayerPlacement &placement);
    PhotoLook photoLook();
    void showPhotoLook(const PhotoLook &look);
    ColouringLook colouringLook();
    void showColouringLook(const ColouringLook &look);
    AlbumBrowser::Look albumLook();
    void showAlbumLook(const AlbumBrowser::Look &look);
    TileSelection tileSelection();
    void showTileSelection(const TileSelection &selection);
    std::optional<LayerPlacement> m_dragStart; // where the layers lay at the press of a drag
    std::optional<ColouringLook> m_pickStart;  // the colours at the press in the colour box
    // [catalogue]
public:
    // The thumbnail strip's tiles and the catalogue's folder listing, made at first use.
    class ThumbnailStrip *thumbnailStrip();

private:
    class ThumbnailStrip *m_thumbnailStrip = nullptr; // child of the window
    // [fitting]
public:
    const FittingCommands &fitting() const { return *m_fitting; }
    PhotoAutoFit photoAutoFit; // finds the face of the photo; its cascades load at the first use

private:
    std::unique_ptr<FittingCommands> m_fitting; // over Panel3's layer rectangles
    HideOwnHair m_hideOwnHair;                  // the photo layer with or without the client's own hair
    // The photo layer takes a new photo (opened or taken), fitted as every new photo is.
    void takeNewPhoto(const QImage &photo);
    class CameraSource *m_camera = nullptr; // made at the first "Vyfotit kamerou"
    // The own-hair command's menu item and button show whether it is on.
    void showOwnHairState();
    FittingLayer fittingLayerOf(const QWidget *sender) const;
    // [colour]
public:
    const HairstyleColouring &colouring() const { return m_colouring; }
    // A hairstyle as loaded: kept as it came and shown with the colour picked.
    void showHairstyle(const QImage &bitmap);
    // The hairstyle layer shows the colouring's picture, keyed where its key pixel is.
    void showColouredHairstyle();

private:
    HairstyleColouring m_colouring; // ImgUces shows its recoloured bitmap
    // [album]
public:
    const AlbumBrowser &album() const { return m_album; }

private:
    AlbumBrowser m_album; // LbPocet, fmax and SaveImage show it
    void showAlbum();
    // [large look]
public:
    // The look the fitting area shows, as the large views draw it.
    ShownLook currentShownLook() const;

private:
    QPointer<class PresentationWindow> m_presentation; // open while the client is shown looks

    // The album written after every change, so that no ending of the program loses it.
    AlbumStateKeeper m_albumState{AlbumStateKeeper::defaultFolder()};
    void keepAlbum();

protected:
    // Every way of closing the window (Konec, the title bar, Alt+F4) keeps the album first.
    void closeEvent(QCloseEvent *event) override;

private:
    // [export]
    // What each save dialog reopens with: the file name and filter entry chosen last.
    struct SaveDialogMemory
    {
        QString fileName;
        int filter = 0;
    };
    SaveDialogMemory SavePictureDialog1; // BMP
    SaveDialogMemory SavePictureDialog2; // JPEG
    QString askExportFile(SaveDialogMemory &memory, const QStringList &filters, const QString &suffix);
    // [print]
public:
    // PrintOffsetX / PrintOffsetY: minus the physical offsets of the latest job's printer.
    const PrintOffsets &printOffsets() const { return m_printOffsets; }
    // What the print commands and the placement dialog reach of this window.
    PrintContext printContext();

private:
    PrintOffsets m_printOffsets;
    PrintSlots m_printSlots{blankPicture()}; // ImageX1 .. ImageX9 show them
    // [mail]
    // [help]
    class HelpViewer *m_helpViewer = nullptr; // made at the first "Nápověda"
};

template <class Step, class Look>
void TFrmMain::runAsStep(const QString &text, Look (TFrmMain::*capture)(), void (TFrmMain::*show)(const Look &),
                         const std::function<void()> &command)
{
    Look before = (this->*capture)();
    // What a command changed before it failed is a step too, so it can be undone.
    const auto record = [&] {
        m_history.push(stepBetween<Step>(text, std::move(before), (this->*capture)(),
                                         [this, show](const Look &look) { (this->*show)(look); }));
    };
    try {
        command();
    } catch (...) {
        record();
        throw;
    }
    record();
}
