#pragma once

#include <string>

class AudioProbe;
class FolderPicker;
class MessageBoxes;
class Mixer;
class Player;
class TBetoltForm;
class TForm3;
class TForm7;
class TId3EditForm;
class TId3Form;
class TInfoForm;
class TMasolForm;
class TVarakozikForm;

// Platform services, chosen in main() (real ones) or by a test (fakes).
struct Platform {
    MessageBoxes* boxes = nullptr;
    Player* player = nullptr;
    Mixer* mixer = nullptr;
    AudioProbe* probe = nullptr;
    FolderPicker* loadPicker = nullptr; // null: the folder-tree window TForm3
    FolderPicker* copyPicker = nullptr; // null: the folder-tree window TForm7
    std::string listFolder;             // where TLista.Zrl and VLista.Zrl live, ending in "/"
    std::string oldListFolder;          // where earlier versions kept them; may be empty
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
