#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ListFolders.h"
#include "app/MprisService.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/QtMessageBoxes.h"
#include "windows/FfmpegAudioProbe.h"

#include <QApplication>
#include <QDBusConnection>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zenerosta"));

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
    loadCommandLinePaths(app, QApplication::arguments());
    return QApplication::exec();
}
