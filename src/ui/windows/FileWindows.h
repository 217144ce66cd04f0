#pragma once

class TForm1;
struct Context;

// The buttons that open the file information window and the tag editor.
class FileWindows {
public:
    FileWindows(TForm1& form, Context& context) : form_(form), context_(context) {}

    void InfoBtnClick();
    void Id3BtnClick();

private:
    TForm1& form_;
    Context& context_;
};
