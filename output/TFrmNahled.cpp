#include "output/TFrmNahled.h"

#include "output/PrintConversions.h"
#include "platform/BlankPicture.h"
#include "platform/FormBuilder.h"
#include "platform/FormFonts.h"
#include "platform/HandlerGuard.h"
#include "platform/PictureBox.h"
#include "platform/PlatformError.h"
#include "platform/PrinterCanvas.h"
#include "platform/UserDialogs.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace {

constexpr QPoint PreviewSlots[PrintSlotCount] = {{7, 24},    {90, 24}, {173, 24}, {7, 123},  {90, 123},
                                                 {173, 123}, {7, 222}, {90, 222}, {173, 222}};
constexpr QPoint PositionButtons[PrintSlotCount] = {{219, 23}, {245, 23}, {270, 23}, {219, 57}, {245, 57},
                                                    {270, 57}, {219, 91}, {245, 91}, {270, 91}};

QSpinBox *makeSpinEdit(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *spinEdit = new QSpinBox(parent);
    spinEdit->setObjectName(QLatin1String(name));
    spinEdit->setGeometry(geometry);
    spinEdit->setRange(0, 99999);
    spinEdit->setValue(0);
    return spinEdit;
}

} // namespace

#define HANDLER(name) FORM_HANDLER(TFrmNahled, name)

TFrmNahled::TFrmNahled(UserDialogs &dialogs, QWidget *parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("FrmNahled"));
    setWindowTitle(QStringLiteral("Náhled před tiskem"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(formFont(FormTypeface::MsSansSerif, 11));
    resize(646, 404); // the client area of a 654 x 431 window with a sizeable frame

    // Liberation Sans stands in for Tahoma a few pixels wider, and for Arial at 12 pixels bold
    // and MS Sans Serif ("mm") a little wider than the layout's fonts were drawn: those
    // captions are widened to their text (Label1 +3, Label2 +2, Label3 +2, Label6 +3, Label7
    // and Label8 +2, RadioButtonAuto +2); nothing else moves.
    Label1 = makeLabel(this, "Label1", QStringLiteral("Umístění fotografie na papíře"), {16, 16, 246, 23});
    Label1->setFont(formFont(FormTypeface::Tahoma, 19));

    // The preview page and its pictures, from the bottom up: the sheet, the nine slots,
    // the movable preview on top.
    Panel1 = makePanel(this, "Panel1", {368, 8, 259, 362});
    Panel1->setAutoFillBackground(true);
    QPalette page = Panel1->palette();
    page.setColor(QPalette::Window, QColor(255, 255, 249));
    Panel1->setPalette(page);
    Image10 = makePicture(Panel1, QStringLiteral("Image10"), {1, 1, 257, 360});
    Image10->setPicture(blankPicture());
    for (int k = 0; k < PrintSlotCount; ++k)
        Image[k] = makePicture(Panel1, QStringLiteral("Image%1").arg(k + 1), {PreviewSlots[k], QSize(75, 101)});
    ImagePohyb = makePicture(Panel1, QStringLiteral("ImagePohyb"), {0, 0, 75, 100});
    ImagePohyb->hide();

    Panel3 = makePanel(this, "Panel3", {16, 56, 337, 313});
    Panel2 = makePanel(Panel3, "Panel2", {16, 16, 305, 129});
    Label2 = makeLabel(Panel2, "Label2", QStringLiteral("Umístění fotografie automaticky"), {7, 6, 154, 13});
    Label2->setFont(formFont(FormTypeface::Tahoma, 11));
    Label6 = makeLabel(Panel2, "Label6", QStringLiteral("Klikněte kde chcete foto umístit:"), {16, 57, 185, 15});
    Label6->setFont(formFont(FormTypeface::Arial, 12, true));
    for (int k = 0; k < PrintSlotCount; ++k) {
        RadioButton[k] = makeRadioButton(Panel2, QStringLiteral("RadioButton%1").arg(k + 1), QString(),
                                         {PositionButtons[k], QSize(15, 17)});
        wireCommand(RadioButton[k], &QRadioButton::clicked, this, commandRunner(),
                    formCommand(this, HANDLER(FormShow)));
    }
    RadioButton[0]->setChecked(true);
    // Qt's automatic exclusivity spans nested panels; each group gets its own.
    auto *positionGroup = new QButtonGroup(this);
    for (QRadioButton *button : RadioButton)
        positionGroup->addButton(button);

    Panel4 = makePanel(Panel3, "Panel4", {16, 152, 305, 113});
    Label3 = makeLabel(Panel4, "Label3", QStringLiteral("Umístění fotografie ručně"), {7, 6, 123, 13});
    Label3->setFont(formFont(FormTypeface::Tahoma, 11));
    Label4 = makeLabel(Panel4, "Label4", QStringLiteral("Vlevo"), {16, 40, 27, 13});
    SpinEditL = makeSpinEdit(Panel4, "SpinEditL", {64, 37, 121, 22});
    Label7 = makeLabel(Panel4, "Label7", QStringLiteral("mm"), {192, 40, 18, 13});
    Label5 = makeLabel(Panel4, "Label5", QStringLiteral("Nahoře"), {16, 72, 36, 13});
    SpinEditT = makeSpinEdit(Panel4, "SpinEditT", {64, 69, 121, 22});
    Label8 = makeLabel(Panel4, "Label8", QStringLiteral("mm"), {192, 72, 18, 13});

    ButtonTisk = makeButton(Panel3, QStringLiteral("ButtonTisk"), QStringLiteral("Tisk"), {16, 272, 75, 25});
    ButtonTisk->setAutoDefault(false);
    // Enter prints (the print dialog still asks), even from the position fields.
    ButtonTisk->setDefault(true);
    RadioButtonAuto = makeRadioButton(Panel3, QStringLiteral("RadioButtonAuto"), QStringLiteral("Automatická pozice"),
                                      {104, 277, 115, 17});
    RadioButtonAuto->setChecked(true);
    RadioButtonRuce =
        makeRadioButton(Panel3, QStringLiteral("RadioButtonRuce"), QStringLiteral("Ruční pozice"), {232, 278, 93, 17});
    auto *modeGroup = new QButtonGroup(this);
    modeGroup->addButton(RadioButtonAuto);
    modeGroup->addButton(RadioButtonRuce);

    ButtonStorno = makeButton(this, QStringLiteral("ButtonStorno"), QStringLiteral("Storno"), {553, 375, 75, 25});
    ButtonStorno->setAutoDefault(false);

    // Tab order: the automatic group, "Tisk", the manual group (top before left), the
    // mode buttons, then "Storno".
    QWidget *order[] = {RadioButton[0],  ButtonTisk,      SpinEditT,   SpinEditL,
                        RadioButtonAuto, RadioButtonRuce, ButtonStorno};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    const CommandRunner run = commandRunner();
    wireCommand(RadioButtonAuto, &QRadioButton::clicked, this, run, formCommand(this, HANDLER(RadioButtonAutoClick)));
    wireCommand(RadioButtonRuce, &QRadioButton::clicked, this, run, formCommand(this, HANDLER(RadioButtonRuceClick)));
    // Every change of the text: the spin box reports set and stepped values, its editor
    // the typing, even of a text that is not yet a valid value. Moving twice is harmless.
    for (const auto &[spinEdit, handler] :
         {std::pair{SpinEditL, HANDLER(SpinEditLChange)}, std::pair{SpinEditT, HANDLER(SpinEditTChange)}}) {
        wireCommand(spinEdit, &QSpinBox::textChanged, this, run, formCommand(this, handler));
        wireCommand(spinEdit->findChild<QLineEdit *>(), &QLineEdit::textChanged, this, run, formCommand(this, handler));
    }
    wireCommand(ButtonTisk, &QPushButton::clicked, this, run, formCommand(this, HANDLER(ButtonTiskClick)));
    wireCommand(ButtonStorno, &QPushButton::clicked, this, run, formCommand(this, HANDLER(ButtonStornoClick)));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

CommandRunner TFrmNahled::commandRunner()
{
    return [this](const FormCommand &command) { runGuarded(m_dialogs, command.body); };
}

void TFrmNahled::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runGuarded(m_dialogs, [this] { FormShow(); });
}

int TFrmNahled::spinValue(const QSpinBox *spinEdit)
{
    bool ok = false;
    const int value = spinEdit->cleanText().trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TFrmNahled::FormShow()
{
    const QImage blank = blankPicture();
    for (PictureBox *slot : Image)
        slot->setPicture(blank);
    const QImage &snapshot = m_context.shownSnapshot;
    for (int k = 0; k < PrintSlotCount; ++k)
        if (RadioButton[k]->isChecked())
            Image[k]->setPicture(snapshot);
    ImagePohyb->setPicture(snapshot);
}

void TFrmNahled::RadioButtonAutoClick()
{
    for (PictureBox *slot : Image)
        slot->show();
    ImagePohyb->hide();
}

void TFrmNahled::RadioButtonRuceClick()
{
    for (PictureBox *slot : Image)
        slot->hide();
    ImagePohyb->setPicture(m_context.shownSnapshot);
    ImagePohyb->show();
}

void TFrmNahled::SpinEditLChange()
{
    const int ppi = m_context.mainWindow ? m_context.pixelsPerInch() : logicalDpiX();
    ImagePohyb->move(PreviewPixels(spinValue(SpinEditL), ppi), ImagePohyb->y());
}

void TFrmNahled::SpinEditTChange()
{
    const int ppi = m_context.mainWindow ? m_context.pixelsPerInch() : logicalDpiX();
    ImagePohyb->move(ImagePohyb->x(), PreviewPixels(spinValue(SpinEditT), ppi));
}

void TFrmNahled::ButtonTiskClick()
{
    if (!m_context.printSlots)
        throw PlatformError(QStringLiteral("Printer selected is not valid"));
    std::unique_ptr<PrinterCanvas> printer = m_dialogs.choosePrinter();
    if (printer) {
        PrintSlots &printSlots = *m_context.printSlots;
        printSlots.clear();
        if (RadioButtonAuto->isChecked()) {
            for (int k = 0; k < PrintSlotCount; ++k)
                if (RadioButton[k]->isChecked())
                    printSlots.put(k, m_context.shownSnapshot);
            PrintSlotPage(*printer, m_context, SlotPlacements());
        } else {
            printSlots.put(0, m_context.shownSnapshot);
            PrintSlotPage(*printer, m_context,
                          ManualPlacement(spinValue(SpinEditL), spinValue(SpinEditT), m_context.pixelsPerInch()));
        }
    }
    close();
}

void TFrmNahled::ButtonStornoClick()
{
    close();
}
