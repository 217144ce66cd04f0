#pragma once

#include <QLabel>
#include <string>

// A label that names a file. It keeps the path's bytes as they are (Linux file names need not
// be valid UTF-8) and shows them decoded.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent);

    const std::string& path() const { return path_; }
    void setPath(const std::string& path);
    // The hint shows a path as well, independently of the caption.
    void setHintPath(const std::string& path);

private:
    std::string path_;
};
