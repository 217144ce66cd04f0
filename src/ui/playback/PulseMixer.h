#pragma once

#include "playback/Mixer.h"

#include <pulse/context.h>
#include <pulse/glib-mainloop.h>
#include <pulse/introspect.h>

// The volume of the sound server's default output, through libpulse on the default GLib main
// context that Qt's event loop runs; it has no thread of its own. It follows the server's change
// events and keeps the volume in memory, so read() never asks the server. A lost connection is
// retried every second.
class PulseMixer : public Mixer {
    Q_OBJECT
public:
    // Waits a moment for the first answer, so that start-up already reads the real volume.
    PulseMixer();
    ~PulseMixer() override;
    PulseMixer(const PulseMixer&) = delete;
    PulseMixer& operator=(const PulseMixer&) = delete;

    bool hasVolume() const override { return known_; }
    ChannelVolume read() const override { return volume_; }
    void write(ChannelVolume volume) override;

private:
    void connect();
    void disconnect();
    void waitForFirstAnswer();
    void scheduleRetry();
    void askForSink();
    void takeSink(const pa_sink_info& sink);
    void lose();

    static void onState(pa_context* context, void* self);
    static void onEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                        void* self);
    static void onSink(pa_context* context, const pa_sink_info* sink, int eol, void* self);
    static void onWritten(pa_context* context, int success, void* self);
    static void onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                        void* self);

    pa_glib_mainloop* loop_;
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;
    bool answered_ = false;
    bool known_ = false;
    ChannelVolume volume_;
    uint32_t sinkIndex_ = 0;
    pa_channel_map channels_{};
    // While a write of ours is on its way, the server's answers may predate it.
    int writesInFlight_ = 0;
};
