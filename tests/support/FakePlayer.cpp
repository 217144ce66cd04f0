#include "support/FakePlayer.h"

#include <algorithm>
#include <utility>

void FakePlayer::finish() {
    position_ = length_;
    mode_ = PlayerMode::Stopped;
}

void FakePlayer::raiseFailure() {
    if (!failure_)
        return;
    const std::string text = *failure_;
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
    mode_ = PlayerMode::NotReady;
    raiseFailure();
    open_ = true;
    mode_ = PlayerMode::Stopped;
    length_ = nextLength_;
    position_ = 0;
}

void FakePlayer::play() {
    use("play");
    if (position_ == length_)
        position_ = 0;
    mode_ = PlayerMode::Playing;
}

void FakePlayer::stop() {
    use("stop");
    mode_ = PlayerMode::Stopped;
}

void FakePlayer::pause() {
    use("pause");
    if (mode_ == PlayerMode::Playing)
        mode_ = PlayerMode::Paused;
    else if (mode_ == PlayerMode::Paused)
        mode_ = PlayerMode::Playing;
}

void FakePlayer::setPosition(int ms) {
    use("setPosition " + std::to_string(ms));
    position_ = std::clamp(ms, 0, length_);
    mode_ = PlayerMode::Stopped;
}

int FakePlayer::length() const {
    if (!open_)
        throw PlayerError("No MCI device open");
    return length_;
}

void FakePlayer::close() {
    calls.emplace_back("close");
    open_ = false;
    mode_ = PlayerMode::NotReady;
}

void FakePlayer::release() {
    close();
}
