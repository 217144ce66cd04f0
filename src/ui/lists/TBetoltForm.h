#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The what-to-load dialog. It ends only through Rendben and keeps the last choice checked.
class TBetoltForm : public QDialog {
    Q_OBJECT
public:
    explicit TBetoltForm(QWidget* mainWindow);

    // Shows the dialog modally; returns whether it was left without a choice.
    bool ask();

    QGroupBox* sRadioGroup1;
    QRadioButton* RBMp3;
    QRadioButton* RBWav;
    QRadioButton* RBSemmi;
    QRadioButton* RBTeljes;
    QRadioButton* RBValogatott;
    QRadioButton* RBMindketto;
    QPushButton* Rendben;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RendbenClick();
};
