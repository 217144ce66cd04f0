#pragma once

class SongListBox;
class StatusBar;

// The selection's count and size texts in the lower status bar.
class StatusTexts {
public:
    struct Controls {
        SongListBox* KimenoListBox;
        StatusBar* sStatusBar2;
    };

    explicit StatusTexts(const Controls& controls) : controls_(controls) {}

    void setCountText();
    void computeSizeText();
    void setEmptySizeText();
    void UjraBtnClick();

private:
    Controls controls_;
};
