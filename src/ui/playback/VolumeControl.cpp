#include "playback/VolumeControl.h"

#include "app/Context.h"
#include "app/TForm1.h"
#include "playback/Balance.h"
#include "playback/Mixer.h"
#include "widgets/MessageBoxes.h"

#include <QSlider>
#include <algorithm>
#include <utility>

void VolumeControl::ReadWaveVolume() {
    if (!context_.mixer().hasVolume()) {
        if (!std::exchange(readFailureShown_, true))
            context_.boxes().plain(QStringLiteral("Nem lehet a hangerőt lekérdezni !"));
        return;
    }
    readFailureShown_ = false;
    const ChannelVolume volume = context_.mixer().read();
    LeftVolume = volume.left;
    RightVolume = volume.right;
}

void VolumeControl::WriteWaveVolume() {
    if (!context_.mixer().hasVolume()) {
        if (!std::exchange(writeFailureShown_, true))
            context_.boxes().plain(QStringLiteral("Nem lehet a hangerőt beállítani !"));
        return;
    }
    writeFailureShown_ = false;
    context_.mixer().write({LeftVolume, RightVolume});
}

void VolumeControl::VolChange() {
    LeftVolume = RightVolume = static_cast<std::uint16_t>(form_.Vol->value());
    BalChange();
}

void VolumeControl::BalChange() {
    const ChannelVolume volume =
        BalancedVolume(static_cast<std::uint16_t>(form_.Vol->value()), form_.Bal->value());
    LeftVolume = volume.left;
    RightVolume = volume.right;
    WriteWaveVolume();
}

// A program change of Vol runs VolChange like a user's, which writes the device again.
void VolumeControl::followDevice() {
    ReadWaveVolume();
    form_.Vol->setValue(std::max(LeftVolume, RightVolume));
}

void VolumeControl::startUp() {
    followDevice();
    BalChange();
}

void VolumeControl::volumeStep() {
    followDevice();
}

void VolumeControl::balanceStep() {
    const QString hint = QString::fromStdString(BalanceHint(form_.Bal->value()));
    if (form_.Bal->toolTip() != hint)
        form_.Bal->setToolTip(hint);
}
