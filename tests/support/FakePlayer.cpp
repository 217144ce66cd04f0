/*
 * Keeps a player's state in memory. Operations that need a file go through use, which logs the
 * call and throws a failure queued by failNext once; otherwise it throws when nothing is open.
 * Mode changes go through setMode, which emits modeChanged only when the mode actually changes.
 * The test-side methods move the position, the next song and the open state the way a real player
 * would report them.
 */
#include "support/FakePlayer.h"

#include <algorithm>
#include <utility>

void FakePlayer::finish() {
    position_ = length_;
    setMode(PlayerMode::Stopped);
    Q_EMIT ended();
}

bool FakePlayer::startNext() {
    if (next_.empty())
        return false;
    fileName_ = std::exchange(next_, {});
    length_ = nextLength_;
    position_ = 0;
    Q_EMIT nextStarted();
    return true;
}

void FakePlayer::failNextSong(const std::string& text) {
    fileName_ = std::exchange(next_, {});
    open_ = false;
    setMode(PlayerMode::NotReady);
    Q_EMIT nextFailed(QString::fromStdString(text));
}

void FakePlayer::setMode(PlayerMode mode) {
    if (std::exchange(mode_, mode) != mode)
        Q_EMIT modeChanged();
}

void FakePlayer::raiseFailure() {
    if (!failure_)
        return;
    const std::string text = *failure_;
    // Cleared before the throw, so a queued failure fires only once.
    failure_.reset();
    throw PlayerError(text);
}

void FakePlayer::use(std::string operation) {
    calls.push_back(std::move(operation));
    raiseFailure();
    if (!open_)
        throw PlayerError("No MCI device open");
}

void FakePlayer::open() {
    calls.push_back("open " + fileName_);
    open_ = false;
    setMode(PlayerMode::NotReady);
    // Thrown after closing, so a failed open leaves the player closed and NotReady.
    raiseFailure();
    open_ = true;
    length_ = nextLength_;
    position_ = 0;
    setMode(PlayerMode::Stopped);
}

void FakePlayer::play() {
    use("play");
    // Playing at the end starts over from 0.
    if (position_ == length_)
        position_ = 0;
    setMode(PlayerMode::Playing);
}

void FakePlayer::stop() {
    use("stop");
    setMode(PlayerMode::Stopped);
}

void FakePlayer::pause() {
    use("pause");
    if (mode_ == PlayerMode::Playing)
        setMode(PlayerMode::Paused);
    else if (mode_ == PlayerMode::Paused)
        setMode(PlayerMode::Playing);
}

void FakePlayer::setPosition(int ms) {
    use("setPosition " + std::to_string(ms));
    // Clamped to the song's length: with a length of 180000, setPosition(200000) lands at 180000
    // and -5 lands at 0.
    position_ = std::clamp(ms, 0, length_);
    setMode(PlayerMode::Stopped);
}

int FakePlayer::length() const {
    if (!open_)
        throw PlayerError("No MCI device open");
    return length_;
}

void FakePlayer::close() {
    calls.emplace_back("close");
    open_ = false;
    setMode(PlayerMode::NotReady);
}

void FakePlayer::release() {
    close();
}
