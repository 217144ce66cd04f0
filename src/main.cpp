#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ListFolders.h"
#include "app/MprisService.h"
#include "app/PathArguments.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/QtMessageBoxes.h"
#include "windows/FfmpegAudioProbe.h"

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char* argv[]) {
    // Before any thread exists: the environment is not safe to change beside them.
    GstPlayer::readTagsAsWindows1250();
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
    setListFolders(platform, QApplication::applicationDirPath());

    App app(platform);
    boxes.setParent(&app.mainWindow());
    const MprisService mpris(app.mainWindow(), QDBusConnection::sessionBus());
    app.mainWindow().show();
    loadCommandLinePaths(app, commandLine.paths());
    return QApplication::exec();
}
