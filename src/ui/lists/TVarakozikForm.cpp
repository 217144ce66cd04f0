#include "lists/TVarakozikForm.h"

#include "lists/FolderLoad.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <thread>

namespace {

// A window manager draws the title in its own font, in a bar as wide as the window, beside its
// buttons: as wide as the title needs in the desktop's (bold) title font, and room for three
// buttons, so that it is not cut off.
int widthForTitle(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return qMax(341, QFontMetrics(font).horizontalAdvance(title) + 120);
}

} // namespace

TVarakozikForm::TVarakozikForm(QWidget* mainWindow)
    : QDialog(mainWindow), progress_(new QLabel(this)) {
    setObjectName(QStringLiteral("VarakozikForm"));
    setWindowTitle(QStringLiteral("A file-ok keresése folyik légy türelemmel....."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(widthForTitle(windowTitle()), 24);
    progress_->setObjectName(QStringLiteral("ProgressLabel"));
    progress_->setGeometry(6, 2, width() - 12, 20);
}

std::optional<std::vector<std::string>> TVarakozikForm::waitFor(FolderLoad& load) {
    QEventLoop loop;
    bool cancelled = false;
    const auto cancel = connect(this, &QDialog::rejected, &loop, [&] {
        cancelled = true;
        loop.quit();
    });
    // A few times a second is enough to see it move; more would only cost the load.
    QTimer ticker;
    ticker.setInterval(250);
    connect(&ticker, &QTimer::timeout, this, [&] { showProgress(load); });
    showProgress(load);
    show();
    ticker.start();
    std::optional<std::vector<std::string>> lines;
    {
        const std::jthread worker([&] {
            lines = load.run();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        if (cancelled)
            load.cancel();
    }
    disconnect(cancel);
    showProgress(load);
    if (cancelled)
        return std::nullopt;
    return lines;
}

void TVarakozikForm::showProgress(const FolderLoad& load) {
    progress_->setText(
        QStringLiteral("Talált file-ok: %1, beolvasva: %2").arg(load.found()).arg(load.read()));
}
