#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class UserDialogs;

// "Přidat účes z fotky": the hair cut out of a photo shown over a head as the fitting area
// shows it, the category to put it in (an existing one, or a new name typed in) and its name.
// "Uložit" closes it only for names the catalogue takes, after asking before a hairstyle of the
// same name is replaced; the caller writes the files.
class HairstyleFromPhotoDialog : public QDialog
{
    Q_OBJECT

public:
    // `bitmap` is the hairstyle's key-colour bitmap (229 x 312), `head` a portrait drawn at the
    // photo layer's start (228 x 312) under it; `dataFolder` is where the categories lie.
    HairstyleFromPhotoDialog(const QImage &bitmap, const QImage &head, const QStringList &categories,
                             const QString &category, const QString &name, const QString &dataFolder,
                             UserDialogs &dialogs, QWidget *parent = nullptr);

    QString category() const;
    QString name() const;

    // What the preview shows: the head with the hairstyle over it, its key left out.
    static QImage preview(const QImage &bitmap, const QImage &head);

    void accept() override;

    // Object names: "Nahled", "Kategorie", "Nazev", "Ulozit", "Storno".
    QLabel *Nahled = nullptr;
    QComboBox *Kategorie = nullptr;
    QLineEdit *Nazev = nullptr;
    QPushButton *Ulozit = nullptr;
    QPushButton *Storno = nullptr;

private:
    QString m_dataFolder;
    UserDialogs &m_dialogs;
};
