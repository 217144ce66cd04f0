/*
 * Keeps a file path's bytes unchanged for path() and shows them decoded as the caption; the hint
 * path is set on its own.
 */
#include "widgets/PathLabel.h"

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {}

void PathLabel::setPath(const std::string& path) {
    path_ = path;
    setText(QString::fromStdString(path));
}

void PathLabel::setHintPath(const std::string& path) {
    setToolTip(QString::fromStdString(path));
}
