#include "copy/TMasolForm.h"

#include "widgets/Look.h"
#include "widgets/PathLabel.h"

TMasolForm::TMasolForm(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("MasolForm"));
    setWindowTitle(QStringLiteral("A file-ok másolása folyik légy türelemmel....."));
    // A title without buttons: the copy cannot be closed away.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(685, 26);
    Look::set(this, Look::kForm);

    Label1 = new PathLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(6, 5, 673, 17);
    Label1->setAlignment(Qt::AlignCenter);
}
