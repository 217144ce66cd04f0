#pragma once

#include <string>

class QString;
class SongListBox;
class TForm1;
struct Context;

// The Load button: folder loads and list-file loads.
class ListLoading {
public:
    ListLoading(TForm1& form, Context& context) : form_(form), context_(context) {}

    void BetoltBtnClick();

private:
    bool loadListFile(SongListBox& list, const char* fileName);
    void loadFolder(const QString& mask);

    TForm1& form_;
    Context& context_;
};
