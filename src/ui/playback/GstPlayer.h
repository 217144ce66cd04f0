#pragma once

#include "playback/GstPtr.h"
#include "playback/Player.h"

#include <QTimer>
#include <functional>
#include <mutex>

// The media player on GStreamer's playbin, one pipeline per opened file. Mode, length and, except
// while playing, the position are kept here, so the window's questions never wait on the pipeline;
// the pipeline's bus is read by a watch on the default GLib main context, which Qt's event loop
// runs. The next song is handed to playbin before the playing one ends, so no silence lies
// between them; the switch is told when the next song's first sample is heard.
class GstPlayer : public Player {
    Q_OBJECT
public:
    // Makes the audio output for each opened file; empty: the platform's default output.
    using SinkFactory = std::function<GstElement*()>;

    explicit GstPlayer(SinkFactory makeSink = {});
    ~GstPlayer() override;
    GstPlayer(const GstPlayer&) = delete;
    GstPlayer& operator=(const GstPlayer&) = delete;

    // Song titles in ID3v1 and Latin-1 ID3v2 tags are Windows-1250 here, as the rest of the
    // program reads them; for the sound server's display too. Call before any thread starts.
    static void readTagsAsWindows1250();

    void setFileName(const std::string& path) override { fileName_ = path; }
    std::string fileName() const override { return fileName_; }
    void open() override;
    void play() override;
    void stop() override;
    void pause() override;
    void setPosition(int ms) override;
    int length() const override;
    int position() const override;
    PlayerMode mode() const override { return mode_; }
    bool isOpen() const override { return pipeline_ != nullptr; }
    void close() override;
    void release() override { close(); }
    void setNext(const std::string& path) override;

private:
    struct PipelineStop {
        void operator()(GstElement* pipeline) const;
    };
    using PipelinePtr = std::unique_ptr<GstElement, PipelineStop>;

    PipelinePtr newPipeline();
    int waitUntilReady(GstElement* pipeline, GstBus* bus) const;
    void requireOpen() const;
    void setMode(PlayerMode mode);
    void changeState(GstState state);
    void seek(int ms);
    int pipelinePosition() const;
    gint64 runningTime() const;
    std::string handedOver();
    bool settleSwitch();

    static void onAboutToFinish(GstElement* playbin, gpointer self);
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    void onEndOfStream();
    void onError(GstMessage* message);
    void onAsyncDone() { settling_ = false; }
    void onStreamStart();
    void awaitSwitch();
    void onSwitchMoment();

    SinkFactory makeSink_;
    std::string fileName_;
    PipelinePtr pipeline_;
    BusPtr bus_;
    PlayerMode mode_ = PlayerMode::NotReady;
    int length_ = 0;
    // The position while not playing, and while a seek has not yet settled.
    int position_ = -1;
    bool settling_ = false;
    // What the pipeline reported when it failed while playing; play() raises it.
    std::string failure_;

    // The streaming thread reads next_ and hands it over when the playing song nears its end.
    std::mutex nextMutex_;
    std::string next_;
    std::string handedOver_;
    // The running time (ns) at which the playing song's position was 0; kept fresh by position().
    mutable gint64 songStart_ = 0;
    mutable bool songStartKnown_ = false;
    // The handed-over song has reached the output, or has failed: waiting until the playing
    // song has been heard to its end.
    bool switching_ = false;
    std::string nextFailure_;
    QTimer switchTimer_;
};
