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

#include <functional>
#include <memory>

// The whole program on fake platform services, with its list files in a temporary folder.
// adjust may swap services (a real player or mixer) before the windows are made.
struct AppFixture {
    ScriptedMessageBoxes boxes;
    FakeFolderPicker loadPicker;
    FakeFolderPicker copyPicker;
    FakeAudioProbe probe;
    FakePlayer player;
    FakeMixer mixer;
    TempDir listFolder;
    std::unique_ptr<App> app;

    explicit AppFixture(const std::function<void(Platform&)>& adjust = {}) {
        Platform platform;
        platform.boxes = &boxes;
        platform.loadPicker = &loadPicker;
        platform.copyPicker = &copyPicker;
        platform.probe = &probe;
        platform.player = &player;
        platform.mixer = &mixer;
        platform.listFolder = listFolder.path() + "/";
        if (adjust)
            adjust(platform);
        app = std::make_unique<App>(platform);
    }

    TForm1& form() { return app->mainWindow(); }
    MainControls controls() { return MainControls(form()); }
};
