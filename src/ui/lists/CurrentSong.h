#pragma once

#include <QObject>
#include <string>

// The current song: the file a click on a list line or auto-advance chose. The label at the top
// of the main window shows it; playing, the file windows and the tag editor take their file
// from it. The path's bytes are kept as they are (Linux file names need not be UTF-8).
class CurrentSong : public QObject {
    Q_OBJECT
public:
    const std::string& path() const { return path_; }
    void setPath(const std::string& path);

Q_SIGNALS:
    void changed(const std::string& path);

private:
    std::string path_;
};
