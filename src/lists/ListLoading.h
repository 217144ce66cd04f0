#pragma once

class TForm1;
struct Context;

// The Load button: folder loads and list-file loads.
class ListLoading {
public:
    ListLoading(TForm1& form, Context& context) : form_(form), context_(context) {}

    void BetoltBtnClick();

private:
    TForm1& form_;
    Context& context_;
};
