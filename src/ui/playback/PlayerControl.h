#pragma once

class QCheckBox;
class SongListBox;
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
    // A player error ends the handler and shows in the standard error box.
    template <typename Step> void reportingErrors(Step step);
    void startSong();
    void openAndPlay();
    void advance(const QCheckBox* marked, SongListBox* list);
    void showPlayButton();
    void showPauseButton();

    TForm1& form_;
    Context& context_;
};
