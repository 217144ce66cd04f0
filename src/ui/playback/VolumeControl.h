#pragma once

#include <cstdint>

class MessageBoxes;
class Mixer;
class QSlider;

// The sound card's volume and balance through the Vol and Bal track bars.
class VolumeControl {
public:
    struct Controls {
        QSlider* Vol;
        QSlider* Bal;
    };

    VolumeControl(const Controls& controls, Mixer& mixer, MessageBoxes& boxes)
        : controls_(controls), mixer_(mixer), boxes_(boxes) {}

    std::uint16_t LeftVolume = 0;
    std::uint16_t RightVolume = 0;

    void ReadWaveVolume();
    void WriteWaveVolume();
    void VolChange();
    void BalChange();
    // FormCreate's volume step: the device's louder channel into Vol, balance given up.
    void startUp();
    // At each change of the device volume: follow it.
    void volumeStep();
    // At start-up and each move of Bal: the balance tool tip.
    void balanceStep();

private:
    void followDevice();

    Controls controls_;
    Mixer& mixer_;
    MessageBoxes& boxes_;
    // A failure is told once, until the control has worked again: the sound server's events
    // retry, also inside the box's own event loop.
    bool readFailureShown_ = false;
    bool writeFailureShown_ = false;
};
