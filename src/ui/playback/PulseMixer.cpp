/*
 * Keeps the default output's volume in memory through libpulse on a GLib main loop adapter. The
 * constructor connects, then runs the default GLib context until the first sink answer arrives or
 * two seconds pass. Once the context is ready, it subscribes to sink and server events and asks
 * for the default sink; each answer refreshes the cached channel map, index and levels, but only
 * while none of our own writes are pending. A failed context marks the volume unknown and is
 * replaced by a one-second timer. write() counts its operations and asks again when the last one
 * is answered.
 */
#include "playback/PulseMixer.h"

#include "playback/VolumeScale.h"

#include <algorithm>
#include <pulse/subscribe.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

// The VolumeScale conversions assume the server's full volume equals libpulse's norm, so a
// mismatch stops compilation instead of scaling volumes wrongly.
static_assert(ServerVolumeNorm == PA_VOLUME_NORM);

namespace {

// One second, in the microseconds that pa_usec_t counts.
constexpr pa_usec_t RetryDelay = PA_USEC_PER_SEC;
// After this the constructor returns anyway, with the volume unknown until an answer comes.
constexpr guint FirstAnswerTimeoutMs = 2000;

// A mono map has no front left or front right, so it fails here, and takeSink reads its loudest
// channel.
bool hasStereo(const pa_channel_map& channels) {
    return pa_channel_map_has_position(&channels, PA_CHANNEL_POSITION_FRONT_LEFT) &&
           pa_channel_map_has_position(&channels, PA_CHANNEL_POSITION_FRONT_RIGHT);
}

} // namespace

// A null GLib context selects the default one, which Qt's event loop runs.
PulseMixer::PulseMixer() : loop_(pa_glib_mainloop_new(nullptr)) {
    connect();
    waitForFirstAnswer();
}

PulseMixer::~PulseMixer() {
    // A pending retry must not fire on a destroyed object.
    if (retry_)
        pa_glib_mainloop_get_api(loop_)->time_free(retry_);
    // The context uses the loop's API, so it goes before the loop.
    disconnect();
    pa_glib_mainloop_free(loop_);
}

void PulseMixer::connect() {
    context_ = pa_context_new(pa_glib_mainloop_get_api(loop_), "Zenerosta");
    pa_context_set_state_callback(context_, &PulseMixer::onState, this);
    pa_context_set_subscribe_callback(context_, &PulseMixer::onEvent, this);
    // NOAUTOSPAWN does not start a server. A connect that fails at once goes to lose(), which also
    // ends the first wait.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        lose();
}

void PulseMixer::disconnect() {
    if (!context_)
        return;
    // With the callbacks cleared, the TERMINATED state that disconnecting causes never reaches
    // onState, so it cannot call lose() and schedule a retry.
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseMixer::waitForFirstAnswer() {
    bool timedOut = false;
    const guint timer = g_timeout_add(
        FirstAnswerTimeoutMs,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    // This blocks in the default context until onSink or lose() sets answered_, or until the timer
    // fires.
    while (!answered_ && !timedOut)
        g_main_context_iteration(nullptr, TRUE);
    // A timer that fired has already removed itself by returning G_SOURCE_REMOVE.
    if (!timedOut)
        g_source_remove(timer);
}

// The failed context is replaced from the timer, outside its own callbacks.
void PulseMixer::lose() {
    known_ = false;
    answered_ = true;
    // Writes on the dead context are no longer counted. Without this reset, onSink would ignore
    // every answer from the new context.
    writesInFlight_ = 0;
    scheduleRetry();
    Q_EMIT changed();
}

void PulseMixer::scheduleRetry() {
    // At most one retry is pending.
    if (retry_)
        return;
    timeval when{};
    pa_timeval_add(pa_gettimeofday(&when), RetryDelay);
    retry_ = pa_glib_mainloop_get_api(loop_)->time_new(pa_glib_mainloop_get_api(loop_), &when,
                                                       &PulseMixer::onRetry, this);
}

void PulseMixer::onRetry(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
    auto* mixer = static_cast<PulseMixer*>(self);
    api->time_free(event);
    // This is cleared so that scheduleRetry can arm a new timer and the destructor does not free
    // this one again.
    mixer->retry_ = nullptr;
    mixer->disconnect();
    mixer->connect();
}

void PulseMixer::onState(pa_context* context, void* self) {
    auto* mixer = static_cast<PulseMixer*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Server events cover a change of default output. The subscription's result is not
        // awaited.
        pa_operation_unref(
            pa_context_subscribe(context,
                                 static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK |
                                                                     PA_SUBSCRIPTION_MASK_SERVER),
                                 nullptr, nullptr));
        mixer->askForSink();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        mixer->lose();
        break;
    default:
        break;
    }
}

void PulseMixer::onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t index,
                         void* self) {
    auto* mixer = static_cast<PulseMixer*>(self);
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    // Events for other sinks are ignored.
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER ||
        (facility == PA_SUBSCRIPTION_EVENT_SINK && index == mixer->sinkIndex_))
        mixer->askForSink();
}

void PulseMixer::askForSink() {
    // The server resolves this name to whichever sink is currently the default.
    if (pa_operation* asked =
            pa_context_get_sink_info_by_name(context_, "@DEFAULT_SINK@", &PulseMixer::onSink, this))
        pa_operation_unref(asked);
}

void PulseMixer::onSink(pa_context*, const pa_sink_info* sink, int eol, void* self) {
    auto* mixer = static_cast<PulseMixer*>(self);
    // The callback runs once per sink and once more with eol set. A negative eol is a failed
    // query, and it leaves the volume unknown.
    if (eol < 0)
        mixer->known_ = false;
    if (eol != 0)
        mixer->answered_ = true;
    else if (mixer->writesInFlight_ == 0)
        mixer->takeSink(*sink);
    // changed fires once per finished query, failed ones included.
    if (eol != 0)
        Q_EMIT mixer->changed();
}

void PulseMixer::takeSink(const pa_sink_info& sink) {
    sinkIndex_ = sink.index;
    channels_ = sink.channel_map;
    // A sink that reports no channels leaves the volume unknown.
    known_ = sink.volume.channels > 0;
    if (!known_)
        return;
    if (hasStereo(channels_)) {
        volume_.left = FromServerVolume(
            pa_cvolume_get_position(&sink.volume, &channels_, PA_CHANNEL_POSITION_FRONT_LEFT));
        volume_.right = FromServerVolume(
            pa_cvolume_get_position(&sink.volume, &channels_, PA_CHANNEL_POSITION_FRONT_RIGHT));
    } else {
        volume_.left = volume_.right = FromServerVolume(pa_cvolume_max(&sink.volume));
    }
}

// Channels other than front left and right (a mono output's only one among them) get the louder.
void PulseMixer::write(ChannelVolume volume) {
    if (!known_)
        return;
    // read() returns the new levels at once, before the server confirms them.
    volume_ = volume;
    pa_cvolume levels;
    // Every channel starts at the louder level, and only the front pair is then overwritten.
    // Example: with left 800 and right 600 on a six-channel map, five channels hold 800's level
    // and front right holds 600's.
    pa_cvolume_set(&levels, channels_.channels,
                   ToServerVolume(std::max(volume.left, volume.right)));
    pa_cvolume_set_position(&levels, &channels_, PA_CHANNEL_POSITION_FRONT_LEFT,
                            ToServerVolume(volume.left));
    pa_cvolume_set_position(&levels, &channels_, PA_CHANNEL_POSITION_FRONT_RIGHT,
                            ToServerVolume(volume.right));
    if (pa_operation* written = pa_context_set_sink_volume_by_index(context_, sinkIndex_, &levels,
                                                                    &PulseMixer::onWritten, this)) {
        // Only operations that were actually sent are counted, so onWritten always gets a matching
        // decrement.
        ++writesInFlight_;
        pa_operation_unref(written);
    }
}

// The last write has arrived: ask again, so that a change made meanwhile by others is not missed.
void PulseMixer::onWritten(pa_context*, int, void* self) {
    auto* mixer = static_cast<PulseMixer*>(self);
    if (--mixer->writesInFlight_ == 0)
        mixer->askForSink();
}
