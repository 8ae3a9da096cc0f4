#include "catalogue/HairstyleFromPhotoDialog.h"

#include "catalogue/HairstyleAddition.h"
#include "platform/PlatformError.h"
#include "platform/UserDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PreviewWidth = 229;
constexpr int PreviewHeight = 312;

} // namespace

HairstyleFromPhotoDialog::HairstyleFromPhotoDialog(const QImage &bitmap, const QImage &head,
                                                   const QStringList &categories, const QString &category,
                                                   const QString &name, const QString &dataFolder, UserDialogs &dialogs,
                                                   QWidget *parent)
    : QDialog(parent), m_dataFolder(dataFolder), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("HairstyleFromPhotoDialog"));
    setWindowTitle(QStringLiteral("Přidat účes z fotky"));
    setModal(true);

    Nahled = new QLabel(this);
    Nahled->setObjectName(QStringLiteral("Nahled"));
    Nahled->setFixedSize(PreviewWidth, PreviewHeight);
    Nahled->setFrameShape(QFrame::NoFrame);
    Nahled->setPixmap(QPixmap::fromImage(preview(bitmap, head)));

    Kategorie = new QComboBox(this);
    Kategorie->setObjectName(QStringLiteral("Kategorie"));
    Kategorie->setEditable(true);
    Kategorie->setInsertPolicy(QComboBox::NoInsert);
    Kategorie->addItems(categories);
    Kategorie->setCurrentText(category);
    Kategorie->setMinimumWidth(180);

    Nazev = new QLineEdit(name, this);
    Nazev->setObjectName(QStringLiteral("Nazev"));

    Ulozit = new QPushButton(QStringLiteral("Uložit"), this);
    Ulozit->setObjectName(QStringLiteral("Ulozit"));
    Ulozit->setDefault(true);
    Storno = new QPushButton(QStringLiteral("Storno"), this);
    Storno->setObjectName(QStringLiteral("Storno"));
    connect(Ulozit, &QPushButton::clicked, this, &HairstyleFromPhotoDialog::accept);
    connect(Storno, &QPushButton::clicked, this, &HairstyleFromPhotoDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kategorie:"), Kategorie);
    fields->addRow(QStringLiteral("Název:"), Nazev);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ulozit);
    buttons->addWidget(Storno);
    auto *side = new QVBoxLayout;
    side->addLayout(fields);
    side->addStretch();
    side->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Nahled);
    layout->addLayout(side);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Nazev->setFocus();
    Nazev->selectAll();
}

QString HairstyleFromPhotoDialog::category() const
{
    // A category typed in another letter case is the one that exists, not a second folder.
    const QString typed = Kategorie->currentText();
    for (int i = 0; i < Kategorie->count(); ++i)
        if (Kategorie->itemText(i).compare(typed, Qt::CaseInsensitive) == 0)
            return Kategorie->itemText(i);
    return typed;
}

QString HairstyleFromPhotoDialog::name() const
{
    return Nazev->text();
}

QImage HairstyleFromPhotoDialog::preview(const QImage &bitmap, const QImage &head)
{
    QImage out(PreviewWidth, PreviewHeight, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    // The photo layer's start is one pixel narrower than the hairstyle's, as in the fitting area.
    if (!head.isNull())
        painter.drawImage(QRect(0, 0, PreviewWidth - 1, PreviewHeight), head);
    painter.end();
    if (bitmap.isNull())
        return out;
    const QImage hair = bitmap.scaled(PreviewWidth, PreviewHeight).convertToFormat(QImage::Format_RGB32);
    const QRgb key = hair.pixel(0, hair.height() - 1);
    for (int y = 0; y < PreviewHeight; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(hair.constScanLine(y));
        auto *o = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < PreviewWidth; ++x)
            if (in[x] != key)
                o[x] = in[x];
    }
    return out;
}

void HairstyleFromPhotoDialog::accept()
{
    try {
        HairstyleAddition::checkName(category());
        HairstyleAddition::checkName(name());
    } catch (const PlatformError &error) {
        m_dialogs.showWarning(error.message());
        return;
    }
    if (HairstyleAddition::exists(m_dataFolder, category(), name()) &&
        !m_dialogs.askYesNo(
            QStringLiteral("Účes „%1“ v kategorii „%2“ už existuje. Nahradit ho?").arg(name(), category()),
            windowTitle()))
        return;
    QDialog::accept();
}
