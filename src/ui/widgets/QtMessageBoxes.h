#pragma once

#include "widgets/MessageBoxes.h"

class QWidget;

// Message boxes shown with QMessageBox, with the program's Hungarian titles and buttons.
class QtMessageBoxes : public MessageBoxes {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer show(Kind kind, const QString& text) override;

private:
    QWidget* parent_ = nullptr;
};
