/*
 * Turns a remote control's play, pause, stop, track-step, seek and volume requests into the same
 * PlayerControl handlers that the window's list and seek bar use. It also reports mode, song,
 * length, position and volume back. Player state changes, a new current song and slider moves are
 * all re-emitted as changed(). Volume is the Vol slider's value as a share of its maximum.
 */
#include "playback/PlaybackRemote.h"

#include "lists/CurrentSong.h"
#include "lists/ListLine.h"
#include "lists/SongListBox.h"
#include "playback/PlayerControl.h"
#include "widgets/MessageBoxes.h"
#include "widgets/TrackBar.h"

#include <QCheckBox>
#include <QSlider>
#include <algorithm>
#include <cmath>

PlaybackRemote::PlaybackRemote(const Controls& controls, PlayerControl& playerControl,
                               CurrentSong& currentSong, Player& player, MessageBoxes& boxes)
    : controls_(controls), playerControl_(playerControl), currentSong_(currentSong),
      player_(player), boxes_(boxes) {
    // Player state arrives through PlayerControl's callback, while the song and the slider arrive
    // through signals.
    playerControl_.stateChanged = [this] { Q_EMIT changed(); };
    connect(&currentSong_, &CurrentSong::changed, this, &PlaybackRemote::changed);
    connect(controls_.Vol, &QSlider::valueChanged, this, &PlaybackRemote::changed);
}

// Unlike the Play button, which starts the current song again, a remote's Play resumes.
void PlaybackRemote::play() {
    // The mode chooses the handler: BeallitBtnClick serves both resuming here and pausing below,
    // and any mode other than paused or playing starts the current song as a double click does.
    if (mode() == PlayerMode::Paused)
        playerControl_.BeallitBtnClick();
    else if (mode() != PlayerMode::Playing)
        playerControl_.BejovoListBoxDblClick();
}

void PlaybackRemote::pause() {
    if (mode() == PlayerMode::Playing)
        playerControl_.BeallitBtnClick();
}

void PlaybackRemote::playPause() {
    if (mode() == PlayerMode::Playing)
        pause();
    else
        play();
}

// The Play button stops only a playing song; a remote stops a paused one too.
void PlaybackRemote::stop() {
    if (mode() != PlayerMode::Playing && mode() != PlayerMode::Paused)
        return;
    // A failure is shown in a message box and does not reach the caller.
    try {
        player_.stop();
    } catch (const PlayerError& error) {
        boxes_.error(QString::fromUtf8(error.what()));
    }
}

void PlaybackRemote::next() {
    startLine(1);
}

void PlaybackRemote::previous() {
    startLine(-1);
}

// As auto-advance does; a double click on the line would do the same.
void PlaybackRemote::startLine(int step) {
    // With VCheck checked, the step runs through the selection list, otherwise through
    // BejovoListBox.
    SongListBox* list =
        controls_.VCheck->isChecked() ? controls_.KimenoListBox : controls_.BejovoListBox;
    // At either end nothing happens: row 0 with a step of -1 gives -1, which is rejected.
    const int row = list->itemIndex() + step;
    if (row < 0 || row >= list->count())
        return;
    list->setItemIndex(row);
    currentSong_.setPath(LinePath(list->lines().line(row)));
    playerControl_.BejovoListBoxDblClick();
}

bool PlaybackRemote::seek(int ms) {
    if (mode() != PlayerMode::Playing)
        return false;
    // The bar is set silently, so only the explicit SeekBarChange call below acts on the new
    // value.
    controls_.SeekBar->setValueSilently(ms);
    playerControl_.SeekBarChange();
    return true;
}

PlayerMode PlaybackRemote::mode() const {
    return player_.mode();
}

std::string PlaybackRemote::song() const {
    // While a song is playing or paused, the open file is reported; otherwise it is the song
    // chosen in the lists.
    if (mode() == PlayerMode::Playing || mode() == PlayerMode::Paused)
        return player_.fileName();
    return currentSong_.path();
}

bool PlaybackRemote::songIsOpen() const {
    // Length and position are reported only when the open file is that song; choosing another line
    // while stopped gives 0 for both.
    return player_.isOpen() && player_.fileName() == song();
}

int PlaybackRemote::lengthMs() const {
    return songIsOpen() ? player_.length() : 0;
}

int PlaybackRemote::positionMs() const {
    // Negative positions are reported as 0.
    return songIsOpen() ? std::max(player_.position(), 0) : 0;
}

double PlaybackRemote::volume() const {
    return double(controls_.Vol->value()) / controls_.Vol->maximum();
}

void PlaybackRemote::setVolume(double share) {
    // Shares outside 0 to 1 are clamped first; with a maximum of 100, a share of 0.5 sets 50 and a
    // share of 1.3 sets 100.
    controls_.Vol->setValue(
        int(std::lround(std::clamp(share, 0.0, 1.0) * controls_.Vol->maximum())));
}
