#pragma once

#include "lists/FolderTree.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <string>

// What a queued answer to a folder picker saw; checked after pick(), since a failed check inside
// the modal picker would leave it open.
struct PickerAnswer {
    QWidget* focus = nullptr;
    bool selected = false;
};

// Once the picker shows: selects folder in its tree, then answers as how says ("enter", "esc",
// "close" by the window system, or anything else for a double click on the folder).
inline void answerPicker(QDialog& picker, FolderTree* tree, const std::string& folder,
                         const QString& how, PickerAnswer& answer) {
    whenModal([&picker, tree, folder, how, &answer](QWidget* modal) {
        answer.selected = tree->selectPath(folder);
        // Focus is only settled once the window manager has activated the dialog.
        if (QTest::qWaitForWindowActive(modal))
            answer.focus = QApplication::focusWidget();
        if (how == QLatin1String("enter"))
            QTest::keyClick(tree, Qt::Key_Return);
        else if (how == QLatin1String("esc"))
            QTest::keyClick(tree, Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            picker.close();
        else
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(tree->currentItem()).center());
    });
}
