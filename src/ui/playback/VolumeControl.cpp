/*
 * Couples the Vol and Bal sliders to a Mixer. Slider moves compute left and right levels into
 * LeftVolume and RightVolume and write them, and device changes are read back into Vol. When the
 * mixer has no volume, reading and writing each show their message once.
 */
#include "playback/VolumeControl.h"

#include "playback/Balance.h"
#include "playback/Mixer.h"
#include "widgets/MessageBoxes.h"

#include <QSlider>
#include <algorithm>
#include <utility>

void VolumeControl::ReadWaveVolume() {
    if (!mixer_.hasVolume()) {
        // exchange returns the earlier flag, so only the first failure shows the box.
        if (!std::exchange(readFailureShown_, true))
            boxes_.plain(QStringLiteral("Nem lehet a hangerőt lekérdezni !"));
        return;
    }
    readFailureShown_ = false;
    const ChannelVolume volume = mixer_.read();
    LeftVolume = volume.left;
    RightVolume = volume.right;
}

void VolumeControl::WriteWaveVolume() {
    if (!mixer_.hasVolume()) {
        if (!std::exchange(writeFailureShown_, true))
            boxes_.plain(QStringLiteral("Nem lehet a hangerőt beállítani !"));
        return;
    }
    writeFailureShown_ = false;
    mixer_.write({LeftVolume, RightVolume});
}

void VolumeControl::VolChange() {
    LeftVolume = RightVolume = static_cast<std::uint16_t>(controls_.Vol->value());
    BalChange();
}

void VolumeControl::BalChange() {
    const ChannelVolume volume =
        BalancedVolume(static_cast<std::uint16_t>(controls_.Vol->value()), controls_.Bal->value());
    LeftVolume = volume.left;
    RightVolume = volume.right;
    WriteWaveVolume();
}

// A program change of Vol runs VolChange like a user's, which writes the device again.
void VolumeControl::followDevice() {
    ReadWaveVolume();
    // Example: left 500, right 300 puts 500 into Vol.
    controls_.Vol->setValue(std::max(LeftVolume, RightVolume));
}

void VolumeControl::startUp() {
    followDevice();
    // setValue does not signal when Vol already holds the value, so this write happens even then.
    BalChange();
}

void VolumeControl::volumeStep() {
    followDevice();
}

void VolumeControl::balanceStep() {
    const QString hint = QString::fromStdString(BalanceHint(controls_.Bal->value()));
    // The tip is set only when its text differs.
    if (controls_.Bal->toolTip() != hint)
        controls_.Bal->setToolTip(hint);
}
