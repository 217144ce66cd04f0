#include "app/App.h"
#include "app/TForm1.h"
#include "playback/GstPlayer.h"
#include "playback/PulseMixer.h"
#include "widgets/QtMessageBoxes.h"
#include "windows/FfmpegAudioProbe.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Before any thread exists: the environment is not safe to change beside them.
    GstPlayer::readTagsAsWindows1250();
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
    platform.listFolder = QApplication::applicationDirPath().toStdString() + "/";

    App app(platform);
    boxes.setParent(&app.mainWindow());
    app.mainWindow().show();
    return QApplication::exec();
}
