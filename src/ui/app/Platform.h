#pragma once

#include "widgets/LazyWindow.h"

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

// The windows after the main one, each made on its first use.
struct Forms {
    LazyWindow<TInfoForm> InfoForm;
    LazyWindow<TForm7> Form7;
    LazyWindow<TBetoltForm> BetoltForm;
    LazyWindow<TMasolForm> MasolForm;
    LazyWindow<TId3EditForm> Id3EditForm;
    LazyWindow<TForm3> Form3;
    LazyWindow<TVarakozikForm> VarakozikForm;
    LazyWindow<TId3Form> Id3Form;
};
