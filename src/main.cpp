#include "app/App.h"
#include "app/CommandLine.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/QtMessageBoxes.h"
#include "windows/FfmpegAudioProbe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("Zenerosta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENEROSTA_VERSION));
    CommandLine commandLine;
    commandLine.answerHelpAndVersion(argc, argv);

    QApplication application(argc, argv);
    // Wayland's app id and KDE's match of the window to its menu entry; X11 matches WM_CLASS.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.zenerosta.Zenerosta"));
    commandLine.process(application);

    QtMessageBoxes boxes;
    Platform platform;
    platform.boxes = &boxes;
    FfmpegAudioProbe probe;
    platform.probe = &probe;
    GstPlayer player;
    platform.player = &player;
    PulseMixer mixer;
    platform.mixer = &mixer;
    platform.listFolder = QApplication::applicationDirPath().toStdString() + "/";

    App app(platform);
    boxes.setParent(&app.mainWindow());
    app.mainWindow().show();
    return QApplication::exec();
}
