#include "playback/GstPlayer.h"

#include "files/FileErrorText.h"
#include "playback/RegularFile.h"
#include "playback/UnplayableText.h"

#include <algorithm>

namespace {

// playbin's "flags": audio only, so a cover picture opens no window and no volume is applied.
constexpr guint PlayAudioOnly = 1u << 1;
constexpr GstClockTime OpenTimeout = 10 * GST_SECOND;

bool fromOutput(GstMessage* message) {
    GstObject* source = GST_MESSAGE_SRC(message);
    return GST_IS_ELEMENT(source) && GST_OBJECT_FLAG_IS_SET(source, GST_ELEMENT_FLAG_SINK);
}

// The common failures in the user's words; the rest in GStreamer's.
std::string reasonOf(const GError& error, bool output) {
    if (output)
        return "nem érhető el a hangkiszolgáló";
    if (error.domain == GST_STREAM_ERROR &&
        (error.code == GST_STREAM_ERROR_TYPE_NOT_FOUND ||
         error.code == GST_STREAM_ERROR_WRONG_TYPE || error.code == GST_STREAM_ERROR_DEMUX))
        return "nem hangfájl";
    if ((error.domain == GST_CORE_ERROR && error.code == GST_CORE_ERROR_MISSING_PLUGIN) ||
        (error.domain == GST_STREAM_ERROR && error.code == GST_STREAM_ERROR_CODEC_NOT_FOUND))
        return "nincs hozzá dekóder";
    if (error.domain == GST_RESOURCE_ERROR && error.code == GST_RESOURCE_ERROR_NOT_FOUND)
        return fileErrorText(ENOENT);
    return error.message;
}

std::string errorText(GstMessage* message, const std::string& path) {
    GError* raw = nullptr;
    gst_message_parse_error(message, &raw, nullptr);
    const ErrorPtr error(raw);
    return unplayableText(path, error ? reasonOf(*error, fromOutput(message)) : "ismeretlen hiba");
}

// The error a failed state change left on the bus.
std::string failureText(GstBus* bus, const std::string& path) {
    const MessagePtr message(gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR));
    return message ? errorText(message.get(), path) : unplayableText(path, "ismeretlen hiba");
}

// Longer output segments than the audio sinks' 10 ms: a fifth of the wake-ups, and a buffer that
// does not run dry on a busy machine. Pause, seek and volume do not wait for the buffer.
void onElementSetup(GstElement*, GstElement* element, gpointer) {
    if (GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK) &&
        g_object_class_find_property(G_OBJECT_GET_CLASS(element), "latency-time"))
        g_object_set(element, "buffer-time", gint64(500000), "latency-time", gint64(50000),
                     nullptr);
}

} // namespace

void GstPlayer::PipelineStop::operator()(GstElement* pipeline) const {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

GstPlayer::GstPlayer(SinkFactory makeSink) : makeSink_(std::move(makeSink)) {
    switchTimer_.setSingleShot(true);
    // The switch is told to the sample; a coarse timer could be late by 5 % of the wait.
    switchTimer_.setTimerType(Qt::PreciseTimer);
    connect(&switchTimer_, &QTimer::timeout, this, &GstPlayer::onSwitchMoment);
}

GstPlayer::~GstPlayer() {
    close();
}

// GStreamer's tag reader takes the encoding from the environment at each tag it reads.
void GstPlayer::readTagsAsWindows1250() {
    g_setenv("GST_ID3_TAG_ENCODING", "WINDOWS-1250", FALSE);
}

GstPlayer::PipelinePtr GstPlayer::newPipeline() {
    // GStreamer starts with the first song: reading its plugin registry at start-up would delay
    // the main window's first picture. Later calls return at once.
    gst_init(nullptr, nullptr);
    PipelinePtr pipeline(gst_element_factory_make("playbin", nullptr));
    if (!pipeline)
        throw PlayerError(unplayableText(fileName_, "nincs telepítve a GStreamer playbin eleme"));
    GError* raw = nullptr;
    const CharPtr uri(gst_filename_to_uri(fileName_.c_str(), &raw));
    const ErrorPtr error(raw);
    if (!uri)
        throw PlayerError(unplayableText(fileName_, error ? error->message : "hibás név"));
    g_object_set(pipeline.get(), "uri", uri.get(), "flags", PlayAudioOnly, nullptr);
    if (makeSink_)
        g_object_set(pipeline.get(), "audio-sink", makeSink_(), nullptr);
    g_signal_connect(pipeline.get(), "about-to-finish", G_CALLBACK(&GstPlayer::onAboutToFinish),
                     this);
    g_signal_connect(pipeline.get(), "element-setup", G_CALLBACK(&onElementSetup), nullptr);
    return pipeline;
}

int GstPlayer::waitUntilReady(GstElement* pipeline, GstBus* bus) const {
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        throw PlayerError(failureText(bus, fileName_));
    const MessagePtr message(gst_bus_timed_pop_filtered(
        bus, OpenTimeout, static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR)));
    if (!message)
        throw PlayerError(unplayableText(fileName_, "nem állt készen időben"));
    if (GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR)
        throw PlayerError(errorText(message.get(), fileName_));
    gint64 duration = 0;
    if (!gst_element_query_duration(pipeline, GST_FORMAT_TIME, &duration) || duration < 0)
        throw PlayerError(unplayableText(fileName_, "nem ismert a hossza"));
    return static_cast<int>(std::min<gint64>(duration / GST_MSECOND, G_MAXINT32));
}

// GStreamer's file source would wait inside the state change for a FIFO's writer.
void GstPlayer::open() {
    close();
    if (const int error = regularFileError(fileName_))
        throw PlayerError(unplayableText(fileName_, fileErrorText(error)));
    PipelinePtr pipeline = newPipeline();
    BusPtr bus(gst_element_get_bus(pipeline.get()));
    length_ = waitUntilReady(pipeline.get(), bus.get());
    gst_bus_add_watch(bus.get(), &GstPlayer::onBusMessage, this);
    pipeline_ = std::move(pipeline);
    bus_ = std::move(bus);
    position_ = 0;
    setMode(PlayerMode::Stopped);
}

void GstPlayer::close() {
    if (bus_)
        gst_bus_remove_watch(bus_.get());
    bus_.reset();
    pipeline_.reset();
    length_ = 0;
    position_ = -1;
    settling_ = false;
    failure_.clear();
    switchTimer_.stop();
    switching_ = false;
    nextFailure_.clear();
    songStartKnown_ = false;
    {
        const std::lock_guard lock(nextMutex_);
        handedOver_.clear();
    }
    setMode(PlayerMode::NotReady);
}

void GstPlayer::setNext(const std::string& path) {
    const std::lock_guard lock(nextMutex_);
    next_ = path;
}

std::string GstPlayer::handedOver() {
    const std::lock_guard lock(nextMutex_);
    return handedOver_;
}

void GstPlayer::requireOpen() const {
    if (!pipeline_)
        throw PlayerError("No MCI device open");
}

void GstPlayer::setMode(PlayerMode mode) {
    if (std::exchange(mode_, mode) != mode)
        Q_EMIT modeChanged();
}

void GstPlayer::changeState(GstState state) {
    songStartKnown_ = false;
    if (gst_element_set_state(pipeline_.get(), state) == GST_STATE_CHANGE_FAILURE)
        throw PlayerError(failureText(bus_.get(), fileName_));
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
    setMode(PlayerMode::Playing);
}

// A stop, pause or seek in the last moment before a switch acts on the song that comes next.
// False when that song failed and no file is open any more.
bool GstPlayer::settleSwitch() {
    if (!switching_)
        return true;
    switchTimer_.stop();
    onSwitchMoment();
    return isOpen();
}

void GstPlayer::stop() {
    if (!settleSwitch())
        return;
    requireOpen();
    if (mode_ == PlayerMode::Playing) {
        position_ = pipelinePosition();
        changeState(GST_STATE_PAUSED);
    }
    setMode(PlayerMode::Stopped);
}

void GstPlayer::pause() {
    if (!settleSwitch())
        return;
    requireOpen();
    if (mode_ == PlayerMode::Playing) {
        position_ = pipelinePosition();
        changeState(GST_STATE_PAUSED);
        setMode(PlayerMode::Paused);
    } else if (mode_ == PlayerMode::Paused) {
        changeState(GST_STATE_PLAYING);
        setMode(PlayerMode::Playing);
    }
}

void GstPlayer::setPosition(int ms) {
    if (!settleSwitch())
        return;
    requireOpen();
    if (mode_ == PlayerMode::Playing)
        changeState(GST_STATE_PAUSED);
    seek(std::clamp(ms, 0, length_));
    setMode(PlayerMode::Stopped);
}

// Paused, the sinks post no end of stream; what the bus still holds from before the seek is stale.
void GstPlayer::seek(int ms) {
    gst_bus_set_flushing(bus_.get(), TRUE);
    gst_bus_set_flushing(bus_.get(), FALSE);
    songStartKnown_ = false;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek_simple(pipeline_.get(), GST_FORMAT_TIME, flags, ms * GST_MSECOND))
        throw PlayerError(unplayableText(fileName_, "nem lehet benne a kért helyre lépni"));
    position_ = ms;
    settling_ = true;
}

int GstPlayer::length() const {
    requireOpen();
    return length_;
}

// Between the hand-over and the switch the pipeline already counts the next song, still silent.
int GstPlayer::position() const {
    if (mode_ != PlayerMode::Playing || settling_)
        return position_;
    if (switching_)
        return static_cast<int>(std::clamp<gint64>((runningTime() - songStart_) / GST_MSECOND, 0,
                                                   std::max(length_ - 1, 0)));
    return pipelinePosition();
}

gint64 GstPlayer::runningTime() const {
    const GstClockTime now = gst_element_get_current_running_time(pipeline_.get());
    return GST_CLOCK_TIME_IS_VALID(now) ? static_cast<gint64>(now) : 0;
}

// Below the length while the stream lasts: an estimated length must not look like the end.
int GstPlayer::pipelinePosition() const {
    gint64 now = 0;
    if (!gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &now))
        return position_;
    if (mode_ == PlayerMode::Playing && !settling_ && !switching_ && now > 0) {
        songStart_ = runningTime() - now;
        songStartKnown_ = true;
    }
    return static_cast<int>(std::clamp<gint64>(now / GST_MSECOND, 0, std::max(length_ - 1, 0)));
}

// Streaming thread: it must not block nor touch anything but the next song's name.
void GstPlayer::onAboutToFinish(GstElement* playbin, gpointer self) {
    auto* player = static_cast<GstPlayer*>(self);
    const std::lock_guard lock(player->nextMutex_);
    // A song shorter than the output's buffer nears its end before the one before it has been
    // heard: what follows it is not known yet, so it ends, and the window goes on from there.
    if (!player->handedOver_.empty() || player->next_.empty() ||
        regularFileError(player->next_) != 0)
        return;
    const CharPtr uri(gst_filename_to_uri(player->next_.c_str(), nullptr));
    if (!uri)
        return;
    g_object_set(playbin, "uri", uri.get(), nullptr);
    player->handedOver_ = player->next_;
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
    case GST_MESSAGE_STREAM_START:
        player->onStreamStart();
        break;
    default:
        break;
    }
    return G_SOURCE_CONTINUE;
}

void GstPlayer::onEndOfStream() {
    if (mode_ != PlayerMode::Playing)
        return;
    position_ = length_;
    gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
    setMode(PlayerMode::Stopped);
    Q_EMIT ended();
}

// A failing next song fails before the playing one has ended, which still plays to its end.
void GstPlayer::onError(GstMessage* message) {
    if (switching_)
        return;
    if (const std::string next = handedOver(); !next.empty() && mode_ == PlayerMode::Playing) {
        nextFailure_ = errorText(message, next);
        awaitSwitch();
        return;
    }
    failure_ = errorText(message, fileName_);
    if (mode_ == PlayerMode::Playing)
        position_ = pipelinePosition();
    settling_ = false;
    setMode(PlayerMode::Stopped);
}

// The next stream reaches the output as soon as the playing one has been written to it, which is
// a buffer's length before it has been heard.
void GstPlayer::onStreamStart() {
    if (!switching_ && mode_ == PlayerMode::Playing && !handedOver().empty())
        awaitSwitch();
}

void GstPlayer::awaitSwitch() {
    if (!songStartKnown_)
        (void)pipelinePosition();
    switching_ = true;
    const gint64 end = songStart_ + gint64(length_) * GST_MSECOND;
    switchTimer_.start(static_cast<int>(std::max<gint64>(end - runningTime(), 0) / GST_MSECOND));
}

void GstPlayer::onSwitchMoment() {
    const std::string next = handedOver();
    if (!nextFailure_.empty()) {
        const QString error = QString::fromStdString(nextFailure_);
        close();
        fileName_ = next;
        Q_EMIT nextFailed(error);
        return;
    }
    switching_ = false;
    songStart_ += gint64(length_) * GST_MSECOND;
    gint64 duration = 0;
    if (gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration) && duration >= 0)
        length_ = static_cast<int>(std::min<gint64>(duration / GST_MSECOND, G_MAXINT32));
    {
        const std::lock_guard lock(nextMutex_);
        handedOver_.clear();
    }
    fileName_ = next;
    position_ = 0;
    Q_EMIT nextStarted();
}
