#pragma once

class TForm1;
struct Context;

// Saving both lists to their list files, and clearing them.
class ListSaving {
public:
    ListSaving(TForm1& form, Context& context) : form_(form), context_(context) {}

    void ListaMentBtnClick();
    void ListaTorolBtnClick();

private:
    TForm1& form_;
    Context& context_;
};
