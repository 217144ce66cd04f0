#include "lists/TForm3.h"

#include <QPushButton>

TForm3::TForm3(QWidget* mainWindow)
    : FolderPickerDialog(mainWindow, QStringLiteral("Form3"), QStringLiteral("Konyvtar"),
                         QRect(8, 8, 553, 369)),
      Konyvtar(tree()) {
    // Never shown, so the tree keeps the focus and gets Enter and Esc.
    Button1 = new QPushButton(QStringLiteral("Button1"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(112, 264, 75, 25);
    Button1->setVisible(false);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}
