#pragma once

#include "app/Platform.h"

#include <QWidget>
#include <memory>

class CurrentSong;
class QCheckBox;
class QFrame;
class QGroupBox;
class QMenu;
class QProgressBar;
class QRadioButton;
class QSlider;
class QTimer;
class PathLabel;
class PlaybackRemote;
class SkinButton;
class SkinManager;
class SongListBox;
class StatusBar;
class TrackBar;
class VolumeControl;

// The main window. It owns its controls and gives each subsystem's handler the controls and
// services that handler uses, and nothing else; it binds each event to its handler.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(const Platform& platform, CurrentSong& currentSong);
    ~TForm1() override;

    // Makes the handlers, which make the other windows when they first use them, and binds the
    // controls' events to them.
    void createHandlers(Forms& forms);

    // The skin menu, which the other windows pop up too.
    QMenu& skinMenu() const { return *PopupMenu1; }
    bool dialogCancelled() const { return DialogCancelled; }
    // Appends the songs of folders and files given from outside, as a drop on the full list does.
    void loadPaths(const QStringList& paths);
    // The player as the desktop's media controls drive it; there once the handlers are.
    PlaybackRemote& playbackRemote();

    void KilepBtnClick();
    // While a song plays: the running time, the bars and the buttons.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Handlers;

    void createControls();
    void createListPanels();
    void createButtons();
    void createTrackBars();
    void createSkinMenu();
    void setTabOrder();
    void bindEvents();
    void bindListEvents();
    void bindPlayerEvents();
    void playerModeChanged();

    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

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
    TrackBar* SeekBar;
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
    QMenu* PopupMenu1;
    SkinManager* SkinMen;

    bool DialogCancelled = false;

    Platform platform_;
    CurrentSong& currentSong_;
    std::unique_ptr<VolumeControl> volumeControl_;
    std::unique_ptr<Handlers> handlers_;
};
