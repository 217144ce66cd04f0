#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

// Modes a media player reports. The program acts only on Playing and Paused.
enum class PlayerMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// Raised by a player operation that fails; what() is the text the user sees.
class PlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The media player the main window drives. Times are whole milliseconds. mode(), position() and
// length() are asked at display rate and must answer at once; what the player does by itself
// (the end of a song, the next song) it tells through its signals.
class Player : public QObject {
    Q_OBJECT
public:
    virtual void setFileName(const std::string& path) = 0;
    // The path last given; kept after stop, the end of a song and close.
    virtual std::string fileName() const = 0;
    // Closes any open file, then opens fileName(); ready to play (length known) when it
    // returns, or raises PlayerError with no file open.
    virtual void open() = 0;
    // From the current position; from the start when the position equals the length.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Playing: pauses; paused: resumes; otherwise nothing.
    virtual void pause() = 0;
    // Moves there; the player is not playing until the next play().
    virtual void setPosition(int ms) = 0;
    virtual int length() const = 0;
    virtual int position() const = 0;
    virtual PlayerMode mode() const = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual void release() = 0;
    // The song to go on with, without a gap, when the playing one ends; empty: stop there.
    virtual void setNext(const std::string& path) = 0;

Q_SIGNALS:
    void modeChanged();
    // The song played to its end and the player stopped there.
    void ended();
    // The next song sounds now: fileName(), length() and position() are its own.
    void nextStarted();
    // The previous song has ended and the next one cannot be played: no file is open,
    // fileName() names the next song.
    void nextFailed(const QString& error);
};
