#include "playback/GstPlayer.h"

#include <algorithm>

namespace {

// playbin's "flags": audio only, so a cover picture opens no window and no volume is applied.
constexpr guint PlayAudioOnly = 1u << 1;
constexpr GstClockTime OpenTimeout = 10 * GST_SECOND;

std::string errorText(GstMessage* message) {
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    const ErrorPtr error(raw);
    return error ? error->message : "Unknown error";
}

// The error a failed state change left on the bus.
std::string failureText(GstBus* bus) {
    const MessagePtr message(gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR));
    return message ? errorText(message.get()) : "The file cannot be played";
}

} // namespace

void GstPlayer::PipelineStop::operator()(GstElement* pipeline) const {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

GstPlayer::GstPlayer(SinkFactory makeSink) : makeSink_(std::move(makeSink)) {
    gst_init(nullptr, nullptr);
}

GstPlayer::~GstPlayer() {
    close();
}

GstPlayer::PipelinePtr GstPlayer::newPipeline() const {
    PipelinePtr pipeline(gst_element_factory_make("playbin", nullptr));
    if (!pipeline)
        throw PlayerError("GStreamer's playbin is not installed");
    GError* raw = nullptr;
    const CharPtr uri(gst_filename_to_uri(fileName_.c_str(), &raw));
    const ErrorPtr error(raw);
    if (!uri)
        throw PlayerError(error ? error->message : "Invalid file name");
    g_object_set(pipeline.get(), "uri", uri.get(), "flags", PlayAudioOnly, nullptr);
    if (makeSink_)
        g_object_set(pipeline.get(), "audio-sink", makeSink_(), nullptr);
    return pipeline;
}

int GstPlayer::waitUntilReady(GstElement* pipeline, GstBus* bus) {
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        throw PlayerError(failureText(bus));
    const MessagePtr message(gst_bus_timed_pop_filtered(
        bus, OpenTimeout, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR)));
    if (!message)
        throw PlayerError("The file did not get ready to play");
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR)
        throw PlayerError(errorText(message.get()));
    gint64 duration = 0;
    if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) || duration < 0)
        throw PlayerError("The length of the file is not known");
    return static_cast<int>(std::min<gint64>(duration / GST_MSECOND, G_MAXINT32));
}

void GstPlayer::open() {
    close();
    PipelinePtr pipeline = newPipeline();
    BusPtr bus(gst_element_get_bus(pipeline.get()));
    length_ = waitUntilReady(pipeline.get(), bus.get());
    gst_bus_add_watch(bus.get(), &GstPlayer::onBusMessage, this);
    pipeline_ = std::move(pipeline);
    bus_ = std::move(bus);
    mode_ = PlayerMode::Stopped;
    position_ = 0;
}

void GstPlayer::close() {
    if (bus_)
        gst_bus_remove_watch(bus_.get());
    bus_.reset();
    pipeline_.reset();
    mode_ = PlayerMode::NotReady;
    length_ = 0;
    position_ = -1;
    settling_ = false;
    failure_.clear();
}

void GstPlayer::requireOpen() const {
    if (!pipeline_)
        throw PlayerError("No MCI device open");
}

void GstPlayer::changeState(GstState state) {
    if (gst_element_set_state(pipeline_.get(), state) == GST_STATE_CHANGE_FAILURE)
        throw PlayerError(failureText(bus_.get()));
}

void GstPlayer::play() {
    requireOpen();
    if (!failure_.empty())
        throw PlayerError(failure_);
    if (mode_ == PlayerMode::Playing)
        return;
    if (position_ == length_)
        seek(0);
    changeState(GST_STATE_PLAYING);
    mode_ = PlayerMode::Playing;
}

void GstPlayer::stop() {
    requireOpen();
    if (mode_ == PlayerMode::Playing) {
        position_ = pipelinePosition();
        changeState(GST_STATE_PAUSED);
    }
    mode_ = PlayerMode::Stopped;
}

void GstPlayer::pause() {
    requireOpen();
    if (mode_ == PlayerMode::Playing) {
        position_ = pipelinePosition();
        changeState(GST_STATE_PAUSED);
        mode_ = PlayerMode::Paused;
    } else if (mode_ == PlayerMode::Paused) {
        changeState(GST_STATE_PLAYING);
        mode_ = PlayerMode::Playing;
    }
}

void GstPlayer::setPosition(int ms) {
    requireOpen();
    if (mode_ == PlayerMode::Playing)
        changeState(GST_STATE_PAUSED);
    mode_ = PlayerMode::Stopped;
    seek(std::clamp(ms, 0, length_));
}

// Paused, the sinks post no end of stream; what the bus still holds from before the seek is stale.
void GstPlayer::seek(int ms) {
    gst_bus_set_flushing(bus_.get(), TRUE);
    gst_bus_set_flushing(bus_.get(), FALSE);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME, flags, ms * GST_MSECOND))
        throw PlayerError("The position cannot be set");
    position_ = ms;
    settling_ = true;
}

int GstPlayer::length() const {
    requireOpen();
    return length_;
}

int GstPlayer::position() const {
    if (mode_ != PlayerMode::Playing || settling_)
        return position_;
    return pipelinePosition();
}

// Below the length while the stream lasts: an estimated length must not look like the end.
int GstPlayer::pipelinePosition() const {
    gint64 now = 0;
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &now))
        return position_;
    return static_cast<int>(std::clamp<gint64>(now / GST_MSECOND, 0, std::max(length_ - 1, 0)));
}

gboolean GstPlayer::onBusMessage(GstBus* bus, GstMessage* message, gpointer self) {
    auto* player = static_cast<GstPlayer*>(self);
    if (bus != player->bus_.get())
        return G_SOURCE_REMOVE;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        player->onEndOfStream();
        break;
    case GST_MESSAGE_ERROR:
        player->onError(message);
        break;
    case GST_MESSAGE_ASYNC_DONE:
        player->onAsyncDone();
        break;
    default:
        break;
    }
    return G_SOURCE_CONTINUE;
}

void GstPlayer::onEndOfStream() {
    if (mode_ != PlayerMode::Playing)
        return;
    mode_ = PlayerMode::Stopped;
    position_ = length_;
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
}

void GstPlayer::onError(GstMessage* message) {
    failure_ = errorText(message);
    if (mode_ == PlayerMode::Playing)
        position_ = pipelinePosition();
    mode_ = PlayerMode::Stopped;
    settling_ = false;
}
