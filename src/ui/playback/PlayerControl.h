#pragma once

#include "playback/Player.h"

#include <functional>
#include <string>

class CurrentSong;
class MessageBoxes;
class QCheckBox;
class QProgressBar;
class QRadioButton;
class QString;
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
    // The buttons, and while playing the running time and the bars.
    void timer1Step();

    // What the player does by itself.
    void songEnded();
    void nextSongStarted();
    void nextSongFailed(const QString& error);

    // Told when a song starts and when a tick finds the player's mode changed, so that others
    // can follow the player without asking it themselves.
    std::function<void()> stateChanged;

private:
    // A player error ends the handler and shows in the standard error box.
    template <typename Step> void reportingErrors(Step step);
    void startSong();
    void openAndPlay();
    void showSong();
    // The marked list while "mind" goes on from its selected line to another, else null.
    SongListBox* advancingList() const;
    std::string nextPath() const;
    void offerNext();
    // The list's next line becomes the current song; true when that is the player's song.
    bool selectNext(SongListBox* list);
    void showPlayButton();
    void showGauge(int position);
    void showPauseButton();
    void noticeModeChange();
    void tellStateChanged() const;

    Controls controls_;
    CurrentSong& currentSong_;
    Player& player_;
    MessageBoxes& boxes_;
    PlayerMode lastMode_ = PlayerMode::NotReady;
};
