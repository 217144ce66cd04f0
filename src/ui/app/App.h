#pragma once

#include "app/Platform.h"
#include "lists/CurrentSong.h"

#include <memory>

class TForm1;

// The program's nine windows, created once in their fixed order (the main window first, which
// runs its FormCreate before the second is made) and kept for the whole run, and the current
// song they share.
class App {
public:
    explicit App(const Platform& platform);
    ~App();

    TForm1& mainWindow() { return *form1_; }
    CurrentSong& currentSong() { return currentSong_; }
    const Forms& forms() const { return forms_; }

private:
    CurrentSong currentSong_;
    std::unique_ptr<TForm1> form1_;
    Forms forms_;
};
