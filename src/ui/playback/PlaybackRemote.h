#pragma once

#include "playback/Player.h"

#include <QObject>
#include <string>

class CurrentSong;
class MessageBoxes;
class PlayerControl;
class QCheckBox;
class QSlider;
class SongListBox;
class TrackBar;

// The player as a remote control (the desktop's media keys) sees and drives it: each command
// does what the window's buttons or auto-advance do, and changed() tells when what it shows may
// have changed.
class PlaybackRemote : public QObject {
    Q_OBJECT
public:
    struct Controls {
        SongListBox* BejovoListBox;
        QCheckBox* TCheck;
        SongListBox* KimenoListBox;
        QCheckBox* VCheck;
        QSlider* Vol;
        TrackBar* SeekBar;
    };

    PlaybackRemote(const Controls& controls, PlayerControl& playerControl, CurrentSong& currentSong,
                   Player& player, MessageBoxes& boxes);

    // A paused song resumes; otherwise the current song starts, unless one is playing.
    void play();
    void pause();
    void playPause();
    void stop();
    // The next or previous line of the list that auto-advance walks starts playing.
    void next();
    void previous();
    // As a move of the seek bar: a playing song goes on from there. False when it did not move.
    bool seek(int ms);

    PlayerMode mode() const;
    // The song playing or paused, else the one Play would start.
    std::string song() const;
    // Of song() while the player has it open, else 0.
    int lengthMs() const;
    int positionMs() const;
    // The volume control's share of its range, 0 to 1.
    double volume() const;
    void setVolume(double share);

Q_SIGNALS:
    void changed();

private:
    bool songIsOpen() const;
    void startLine(int step);

    Controls controls_;
    PlayerControl& playerControl_;
    CurrentSong& currentSong_;
    Player& player_;
    MessageBoxes& boxes_;
};
