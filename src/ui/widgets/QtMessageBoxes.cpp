/*
 * Shows each message box as a modal QMessageBox whose title and icon follow its kind. Only a
 * confirmation offers two answers, and which of them was pressed, or neither, becomes the returned
 * Answer; every other kind has one OK button.
 */
#include "widgets/QtMessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Plain and Error boxes have no title of their own and fall through to the fallback title below.
QString titleOf(MessageBoxes::Kind kind) {
    switch (kind) {
    case MessageBoxes::Kind::Warning:
        return QStringLiteral("Figyelmeztetés");
    case MessageBoxes::Kind::Information:
        return QStringLiteral("Információ");
    case MessageBoxes::Kind::Confirmation:
        return QStringLiteral("Megerősítés");
    case MessageBoxes::Kind::Plain:
    case MessageBoxes::Kind::Error:
        break;
    }
    return QStringLiteral("Zenerosta");
}

// Plain is the only kind shown without an icon.
QMessageBox::Icon iconOf(MessageBoxes::Kind kind) {
    switch (kind) {
    case MessageBoxes::Kind::Warning:
        return QMessageBox::Warning;
    case MessageBoxes::Kind::Information:
        return QMessageBox::Information;
    case MessageBoxes::Kind::Confirmation:
        return QMessageBox::Question;
    case MessageBoxes::Kind::Error:
        return QMessageBox::Critical;
    case MessageBoxes::Kind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// The box is made with no standard buttons, so the buttons added here are the only ones it shows.
MessageBoxes::Answer QtMessageBoxes::show(Kind kind, const QString& text) {
    QMessageBox box(iconOf(kind), titleOf(kind), text, QMessageBox::NoButton, parent_);
    if (kind != Kind::Confirmation) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return Answer::Ok;
    }
    QPushButton* yes = box.addButton(QStringLiteral("&Igen"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nem"), QMessageBox::NoRole);
    // Enter picks Yes and Escape picks No; Closed is returned only when neither button is recorded
    // as clicked.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Closed;
}
