#pragma once

class TForm1;
struct Context;

// Playing, pausing and seeking the current song, and auto-advance.
class PlayerControl {
public:
    PlayerControl(TForm1& form, Context& context) : form_(form), context_(context) {}

    void PlayBtnClick();
    void BejovoListBoxDblClick();
    void BeallitBtnClick();
    void SeekBarChange();
    void timer1Step();
    void timer2Step();

private:
    TForm1& form_;
    Context& context_;
};
