#pragma once

#include "playback/ChannelVolume.h"

#include <QObject>

// The sound card's volume. read() must be a memory read; a change, by anyone, is told by changed().
class Mixer : public QObject {
    Q_OBJECT
public:
    // False without a sound server or when the output has no volume control.
    virtual bool hasVolume() const = 0;
    virtual ChannelVolume read() const = 0;
    virtual void write(ChannelVolume volume) = 0;

Q_SIGNALS:
    // The volume, or whether there is one, may have changed.
    void changed();
};
