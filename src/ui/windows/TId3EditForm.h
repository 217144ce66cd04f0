#pragma once

#include "tags/TID3v1.h"
#include "tags/TID3v2.h"

#include <QDialog>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;
class CurrentSong;
class MessageBoxes;
class Player;
class QMenu;
class SkinButton;

// The tag editor: reads both tags of the current song into edit fields, and writes or removes
// each tag as its check box says.
class TId3EditForm : public QDialog {
    Q_OBJECT
public:
    // The player's file is not to be written while it plays; skinMenu is the main window's.
    TId3EditForm(const CurrentSong& currentSong, const Player& player, MessageBoxes& boxes,
                 QMenu& skinMenu, QWidget* mainWindow);

    QCheckBox* v1exist;
    QLineEdit* Trackv1;
    QLineEdit* Titlev1;
    QLineEdit* Artistv1;
    QLineEdit* Albumv1;
    QLineEdit* Yearv1;
    QComboBox* Genrebox;
    QLineEdit* Commentv1;

    QCheckBox* v2exist;
    QLineEdit* Trackv2;
    QLineEdit* Titlev2;
    QLineEdit* Artistv2;
    QLineEdit* Albumv2;
    QLineEdit* Commentv2;
    QLineEdit* Yearv2;
    QLineEdit* Genrev2;
    QLineEdit* Composer;
    QLineEdit* Copyright;
    QLineEdit* URL;
    QLineEdit* Encoded;

    SkinButton* ExitButton;
    SkinButton* Button1;
    SkinButton* SaveButton;
    QTimer* Timer1;

    void FormCreate();
    void OpenbuttonClick();
    void v1existClick();
    void v2existClick();
    void savebuttonClick();
    void ExitbuttonClick();
    void FormClose();
    void Timer1Timer();

    void done(int result) override;

Q_SIGNALS:
    // The window has closed, by whatever way.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createV1Box();
    void createV2Box();
    void createButtons();
    QList<QWidget*> v1Controls() const;
    QList<QLineEdit*> v1Edits() const;
    QList<QLineEdit*> v2Edits() const;
    void clearV1();
    void clearV2();
    bool writable() const;
    void readV1();
    void readV2();
    bool saveV1();
    void saveV2();
    std::optional<std::uint8_t> track(const QLineEdit* edit) const;
    enum class Step { Save, Remove };
    void reportFailure(int version, Step step);

    const CurrentSong& currentSong_;
    const Player& player_;
    MessageBoxes& boxes_;
    QMenu& skinMenu_;
    std::string EditedFile;
    TID3v1 v1_;
    TID3v2 v2_;
};
