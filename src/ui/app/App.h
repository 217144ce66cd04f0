#pragma once

#include "app/Platform.h"
#include "lists/CurrentSong.h"

#include <memory>

class TForm1;

// The program's nine windows and the current song they share. The main window is made at once
// (it runs its FormCreate); each other window when it is first used, and then kept for the run.
class App {
public:
    explicit App(const Platform& platform);
    ~App();

    TForm1& mainWindow() { return *form1_; }
    CurrentSong& currentSong() { return currentSong_; }
    const Forms& forms() const { return forms_; }

private:
    void makeFormsOnFirstUse(const Platform& platform);

    CurrentSong currentSong_;
    // Declared before the main window so that it outlives the handlers, which refer to it.
    Forms forms_;
    std::unique_ptr<TForm1> form1_;
};
