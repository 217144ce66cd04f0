#pragma once

#include "app/App.h"
#include "app/TForm1.h"
#include "support/FakeAudioProbe.h"
#include "support/FakeFolderPicker.h"
#include "support/FakeMixer.h"
#include "support/FakePlayer.h"
#include "support/MainControls.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"
#include "widgets/AppSettings.h"

#include <functional>
#include <memory>

// The whole program on fake platform services, with its list files in a temporary folder, started
// with no settings remembered. adjust may swap services (a real player or mixer) before the
// windows are made.
struct AppFixture {
    ScriptedMessageBoxes boxes;
    FakeFolderPicker loadPicker;
    FakeFolderPicker copyPicker;
    FakeAudioProbe probe;
    FakePlayer player;
    FakeMixer mixer;
    TempDir listFolder;
    Platform platform;
    std::unique_ptr<App> app;

    explicit AppFixture(const std::function<void(Platform&)>& adjust = {}) {
        platform.boxes = &boxes;
        platform.loadPicker = &loadPicker;
        platform.copyPicker = &copyPicker;
        platform.probe = &probe;
        platform.player = &player;
        platform.mixer = &mixer;
        platform.listFolder = listFolder.path() + "/";
        if (adjust)
            adjust(platform);
        AppSettings().clear();
        app = std::make_unique<App>(platform);
    }

    // Ends the program and starts it again on the same services, lists and settings.
    void restart() {
        app.reset();
        app = std::make_unique<App>(platform);
    }

    TForm1& form() { return app->mainWindow(); }
    MainControls controls() { return MainControls(form()); }
};
