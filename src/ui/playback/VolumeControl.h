#pragma once

#include <cstdint>

class TForm1;
struct Context;

// The sound card's volume and balance through the Vol and Bal track bars.
class VolumeControl {
public:
    VolumeControl(TForm1& form, Context& context) : form_(form), context_(context) {}

    std::uint16_t LeftVolume = 0;
    std::uint16_t RightVolume = 0;

    void ReadWaveVolume();
    void WriteWaveVolume();
    void VolChange();
    void BalChange();
    // FormCreate's volume step: the device's louder channel into Vol, balance given up.
    void startUp();
    // First step of each Timer1 tick: follow the device volume.
    void volumeStep();
    // First step of each Timer2 tick: the balance tool tip.
    void balanceStep();

private:
    void followDevice();

    TForm1& form_;
    Context& context_;
    // A failure is told once, until the control has worked again: the timers retry every 10 ms
    // and the box's own event loop runs them meanwhile.
    bool readFailureShown_ = false;
    bool writeFailureShown_ = false;
};
