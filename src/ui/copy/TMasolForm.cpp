/*
 * Builds the fixed-size progress window of a copy, without window buttons: a path label, a
 * number-of-count label and a byte bar, and turns Esc or a close into the stopAsked signal.
 */
#include "copy/TMasolForm.h"

#include "widgets/Look.h"
#include "widgets/PathLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace {

// The byte bar's range; its value is thousandths of the total.
constexpr int BarSteps = 1000;

} // namespace

TMasolForm::TMasolForm(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName(QStringLiteral("MasolForm"));
    setWindowTitle(QStringLiteral("A file-ok másolása folyik légy türelemmel....."));
    // A title without buttons: the copy cannot be closed away.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(685, 48);
    Look::set(this, Look::kForm);

    Label1 = new PathLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(6, 5, 673, 17);
    Label1->setAlignment(Qt::AlignCenter);

    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountLabel->setGeometry(6, 26, 80, 17);
    CountLabel->setAlignment(Qt::AlignCenter);

    BytesBar = new QProgressBar(this);
    BytesBar->setObjectName(QStringLiteral("BytesBar"));
    BytesBar->setGeometry(92, 26, 587, 17);
    BytesBar->setRange(0, BarSteps);
}

void TMasolForm::showFile(const std::string& path, int number, int count) {
    Label1->setPath(path);
    CountLabel->setText(QStringLiteral("%1 / %2").arg(number).arg(count));
}

void TMasolForm::showBytes(std::int64_t copied, std::int64_t total) {
    // Clamped so a count beyond the measured total, as when a file is larger than when it was
    // sized, never overfills the bar; a zero total shows empty and divides by nothing.
    const std::int64_t done = total > 0 ? std::clamp(copied, std::int64_t(0), total) : 0;
    // E.g. 3 MB copied of 8 MB: 3 * 1000 / 8 = 375 steps.
    BytesBar->setValue(total > 0 ? int(done * BarSteps / total) : 0);
}

void TMasolForm::reject() {
    // The signal goes out before the dialog hides, while the copy is still under way.
    Q_EMIT stopAsked();
    QDialog::reject();
}
