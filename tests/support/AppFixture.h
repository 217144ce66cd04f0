#pragma once

#include "app/App.h"
#include "app/TForm1.h"
#include "support/FakeAudioProbe.h"
#include "support/FakeFolderPicker.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/TempDir.h"

#include <memory>

// The whole program on fake platform services, with its list files in a temporary folder.
struct AppFixture {
    ScriptedMessageBoxes boxes;
    FakeFolderPicker loadPicker;
    FakeFolderPicker copyPicker;
    FakeAudioProbe probe;
    TempDir listFolder;
    std::unique_ptr<App> app;

    AppFixture()
    {
        Platform platform;
        platform.boxes = &boxes;
        platform.loadPicker = &loadPicker;
        platform.copyPicker = &copyPicker;
        platform.probe = &probe;
        platform.listFolder = listFolder.path() + "/";
        app = std::make_unique<App>(platform);
    }

    TForm1& form() { return app->mainWindow(); }
};
