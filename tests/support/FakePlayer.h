#pragma once

#include "playback/Player.h"

#include <optional>
#include <string>
#include <vector>

// A player that plays nothing: the test moves it on (playTo, finish, startNext) and makes it fail
// (failNext, failNextSong), and reads what the program asked of it (calls, next).
class FakePlayer : public Player {
public:
    // Every operation asked for, by name ("open", "play", ...), with open's file name.
    std::vector<std::string> calls;

    // The length the following opens give.
    void setLength(int ms) { nextLength_ = ms; }
    // While playing: the song has come this far.
    void playTo(int ms) { position_ = ms; }
    // The song has played to its end, and no next song was given.
    void finish();
    // The next song given has taken over without a gap; false when none was given.
    bool startNext();
    // The next song given cannot be played: the playing one has ended, no file is open.
    void failNextSong(const std::string& text);
    // The next song the program has given.
    const std::string& next() const { return next_; }
    // The next operation that needs a file raises this text (open closes first).
    void failNext(const std::string& text) { failure_ = text; }

    void setFileName(const std::string& path) override { fileName_ = path; }
    std::string fileName() const override { return fileName_; }
    void open() override;
    void play() override;
    void stop() override;
    void pause() override;
    void setPosition(int ms) override;
    int length() const override;
    int position() const override { return open_ ? position_ : -1; }
    PlayerMode mode() const override { return mode_; }
    bool isOpen() const override { return open_; }
    void close() override;
    void release() override;
    void setNext(const std::string& path) override { next_ = path; }

private:
    // Logs the call and raises a failure the test asked for, or the error of a missing file.
    void use(std::string operation);
    void raiseFailure();
    void setMode(PlayerMode mode);

    std::string fileName_;
    bool open_ = false;
    PlayerMode mode_ = PlayerMode::NotReady;
    int length_ = 0;
    int nextLength_ = 180000;
    int position_ = 0;
    std::optional<std::string> failure_;
    std::string next_;
};
