/*
 * Builds a fixed-size modal dialog with six radio buttons in one exclusive group and a Rendben
 * button that accepts it. Escape and the window's close request are swallowed, so accepting
 * through Rendben is the way the dialog ends. The caller reads the checked buttons after ask()
 * returns.
 */
#include "lists/TBetoltForm.h"

#include "widgets/Fonts.h"
#include "widgets/Look.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

TBetoltForm::TBetoltForm(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("BetoltForm"));
    setWindowTitle(QStringLiteral("Mit töltsünk be ?"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(307, 153);

    sRadioGroup1 = new QGroupBox(this);
    sRadioGroup1->setObjectName(QStringLiteral("sRadioGroup1"));
    sRadioGroup1->setGeometry(8, 0, 289, 113);
    sRadioGroup1->setCursor(Qt::PointingHandCursor);
    Look::set(sRadioGroup1, Look::kGroupBox);

    // All six buttons share this one exclusive group, so exactly one is checked across both
    // columns, not one per column.
    auto* choices = new QButtonGroup(this);
    const auto radio = [this, choices](const char* name, const QString& text, QRect geometry) {
        auto* button = new QRadioButton(text, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(geometry);
        button->setFont(Fonts::msSansSerif(13, true));
        button->setCursor(Qt::PointingHandCursor);
        Look::set(button, Look::kRadioButton);
        choices->addButton(button);
        return button;
    };
    // The & in each label marks its Alt shortcut letter.
    RBMp3 = radio("RBMp3", QStringLiteral("Mp&3-as file-ok"), {24, 16, 136, 22});
    RBWav = radio("RBWav", QStringLiteral("W&av file-ok"), {24, 48, 116, 22});
    RBSemmi = radio("RBSemmi", QStringLiteral("&Semmit"), {24, 80, 86, 22});
    RBSemmi->setFont(Fonts::arial(13, true));
    RBTeljes = radio("RBTeljes", QStringLiteral("&Teljes lista"), {152, 16, 115, 22});
    RBValogatott = radio("RBValogatott", QStringLiteral("&Válogatott lista"), {152, 48, 142, 22});
    RBMindketto = radio("RBMindketto", QStringLiteral("&Mindkét lista"), {152, 80, 125, 22});
    // RBMp3 starts checked, so there is always a choice when Rendben is pressed.
    RBMp3->setChecked(true);

    Rendben = new QPushButton(QStringLiteral("&Rendben"), this);
    Rendben->setObjectName(QStringLiteral("Rendben"));
    Rendben->setGeometry(8, 120, 289, 25);
    Rendben->setFont(Fonts::arial(16, true));
    Rendben->setCursor(Qt::PointingHandCursor);
    Look::set(Rendben, Look::kButton);
    // No default button: Enter presses Rendben only while it has the focus (keyPressEvent).
    Rendben->setAutoDefault(false);
    connect(Rendben, &QPushButton::clicked, this, &TBetoltForm::RendbenClick);

    // Tab runs down the left column's first two buttons, then down the right column, then to
    // Rendben, and last to RBSemmi.
    const QList<QWidget*> order = {RBMp3,       RBWav,   RBTeljes, RBValogatott,
                                   RBMindketto, Rendben, RBSemmi};
    // Each step links a widget to the one after it, so seven widgets give six links.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool TBetoltForm::ask() {
    // True only when exec ends with a result other than Accepted.
    return exec() != Accepted;
}

void TBetoltForm::RendbenClick() {
    accept();
}

void TBetoltForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape: // no cancel button
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return and Enter never reach QDialog's own handling, so they act only when Rendben
        // itself has the focus; on a radio button they do nothing.
        if (focusWidget() == Rendben)
            Rendben->click();
        break;
    default:
        // Every other key keeps QDialog's handling.
        QDialog::keyPressEvent(event);
    }
}

void TBetoltForm::closeEvent(QCloseEvent* event) {
    // Rendben is the only way out.
    event->ignore();
}
