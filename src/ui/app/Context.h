#pragma once

#include <string>

class MessageBoxes;
class Player;
class Mixer;
class AudioProbe;
class FolderPicker;
class TInfoForm;
class TForm7;
class TBetoltForm;
class TMasolForm;
class TId3EditForm;
class TForm3;
class TVarakozikForm;
class TId3Form;

// Platform services, chosen in main() (real ones) or by a test (fakes).
struct Platform {
    MessageBoxes* boxes = nullptr;
    Player* player = nullptr;
    Mixer* mixer = nullptr;
    AudioProbe* probe = nullptr;
    FolderPicker* loadPicker = nullptr; // null: the folder-tree window TForm3
    FolderPicker* copyPicker = nullptr; // null: the folder-tree window TForm7
    std::string listFolder;             // where TLista.Zrl and VLista.Zrl live, ending in "/"
};

// The windows after the main one, created in this order at start-up.
struct Forms {
    TInfoForm* InfoForm = nullptr;
    TForm7* Form7 = nullptr;
    TBetoltForm* BetoltForm = nullptr;
    TMasolForm* MasolForm = nullptr;
    TId3EditForm* Id3EditForm = nullptr;
    TForm3* Form3 = nullptr;
    TVarakozikForm* VarakozikForm = nullptr;
    TId3Form* Id3Form = nullptr;
};

// What every handler may reach besides the main window's controls.
struct Context {
    Platform platform;
    Forms forms;

    MessageBoxes& boxes() const { return *platform.boxes; }
    Player& player() const { return *platform.player; }
    Mixer& mixer() const { return *platform.mixer; }
    AudioProbe& probe() const { return *platform.probe; }
    FolderPicker& loadPicker() const;
    FolderPicker& copyPicker() const;
};
