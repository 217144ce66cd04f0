#pragma once

#include "copy/SelectionCopy.h"
#include "lists/ListLoading.h"
#include "lists/ListSaving.h"
#include "lists/SelectionEditing.h"
#include "lists/StatusTexts.h"
#include "playback/PlayerControl.h"
#include "playback/VolumeControl.h"
#include "windows/FileWindows.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QGroupBox;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSlider;
class QTimer;
class PathLabel;
class SkinButton;
class SkinManager;
class SongListBox;
class StatusBar;
struct Context;

// The main window. It owns the controls and binds each event to the handler of its subsystem;
// the controls are public so that the handlers (and tests) work on them directly.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Context& context);
    ~TForm1() override;

    PathLabel* ElerLabel;
    QProgressBar* ElteltIdo;
    QFrame* BejovoPanel;
    SongListBox* BejovoListBox;
    QCheckBox* TCheck;
    QCheckBox* TSort;
    QFrame* KimenoPanel;
    SongListBox* KimenoListBox;
    QCheckBox* VCheck;
    QCheckBox* VSort;
    QSlider* SeekBar;
    SkinButton* BetoltBtn;
    SkinButton* ListaMentBtn;
    SkinButton* ListaTorolBtn;
    SkinButton* FileCopyBtn;
    SkinButton* PlayBtn;
    QGroupBox* sRadioGroup1;
    QRadioButton* EgyRB;
    QRadioButton* MindRB;
    SkinButton* BeallitBtn;
    QSlider* Vol;
    QSlider* Bal;
    SkinButton* Id3Btn;
    SkinButton* InfoBtn;
    SkinButton* KilepBtn;
    StatusBar* sStatusBar2;
    StatusBar* sStatusBar1;
    QTimer* Timer1;
    QTimer* Timer2;
    QMenu* PopupMenu1;
    SkinManager* SkinMen;

    bool DialogCancelled = false;

    StatusTexts statusTexts;
    ListLoading listLoading;
    SelectionEditing selectionEditing;
    ListSaving listSaving;
    PlayerControl playerControl;
    VolumeControl volumeControl;
    FileWindows fileWindows;
    SelectionCopy selectionCopy;

    // Sets a control's position without the program running the control's change handler.
    static void setSilently(QSlider* slider, int value);

    void KilepBtnClick();
    void Timer1Timer();
    void Timer2Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void createListPanels();
    void createButtons();
    void createTrackBars();
    void createSkinMenu();
    void setTabOrder();
    void bindEvents();
    void bindListEvents();

    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    Context& context_;
};
