#pragma once

#include "playback/Player.h"

#include <functional>

class CurrentSong;
class MessageBoxes;
class QCheckBox;
class QProgressBar;
class QRadioButton;
class SkinButton;
class SongListBox;
class StatusBar;
class TrackBar;

// Playing, pausing and seeking the current song, and auto-advance.
class PlayerControl {
public:
    struct Controls {
        SkinButton* PlayBtn;
        SkinButton* BeallitBtn;
        TrackBar* SeekBar;
        QProgressBar* ElteltIdo;
        QRadioButton* MindRB;
        StatusBar* sStatusBar1;
        SongListBox* BejovoListBox;
        QCheckBox* TCheck;
        SongListBox* KimenoListBox;
        QCheckBox* VCheck;
    };

    PlayerControl(const Controls& controls, CurrentSong& currentSong, Player& player,
                  MessageBoxes& boxes)
        : controls_(controls), currentSong_(currentSong), player_(player), boxes_(boxes) {}

    void PlayBtnClick();
    void BejovoListBoxDblClick();
    void BeallitBtnClick();
    void SeekBarChange();
    void timer1Step();
    void timer2Step();

    // Told when a song starts and when a tick finds the player's mode changed, so that others
    // can follow the player without asking it themselves.
    std::function<void()> stateChanged;

private:
    // A player error ends the handler and shows in the standard error box.
    template <typename Step> void reportingErrors(Step step);
    void startSong();
    void openAndPlay();
    void advance(const QCheckBox* marked, SongListBox* list);
    void showPlayButton();
    void showPauseButton();
    void noticeModeChange();
    void tellStateChanged() const;

    Controls controls_;
    CurrentSong& currentSong_;
    Player& player_;
    MessageBoxes& boxes_;
    PlayerMode lastMode_ = PlayerMode::NotReady;
};
