#pragma once

class TForm1;
struct Context;

// Copying the selection's files into a folder.
class SelectionCopy {
public:
    SelectionCopy(TForm1& form, Context& context) : form_(form), context_(context) {}

    void FileCopyBtnClick();

private:
    TForm1& form_;
    Context& context_;
};
