#pragma once

class TForm1;
struct Context;

// The selection's count and size texts in the lower status bar.
class StatusTexts {
public:
    StatusTexts(TForm1& form, Context& context) : form_(form), context_(context) {}

    void setCountText();
    void computeSizeText();
    void setEmptySizeText();
    void UjraBtnClick();

private:
    TForm1& form_;
    Context& context_;
};
