#pragma once

#include "playback/GstPtr.h"
#include "playback/Player.h"

#include <functional>

// The media player on GStreamer's playbin, one pipeline per opened file. Mode, length and, except
// while playing, the position are kept here, so the timers' questions never wait on the pipeline;
// the pipeline's bus is read by a watch on the default GLib main context, which Qt's event loop
// runs.
class GstPlayer : public Player {
public:
    // Makes the audio output for each opened file; empty: the platform's default output.
    using SinkFactory = std::function<GstElement*()>;

    explicit GstPlayer(SinkFactory makeSink = {});
    ~GstPlayer() override;
    GstPlayer(const GstPlayer&) = delete;
    GstPlayer& operator=(const GstPlayer&) = delete;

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

private:
    struct PipelineStop {
        void operator()(GstElement* pipeline) const;
    };
    using PipelinePtr = std::unique_ptr<GstElement, PipelineStop>;

    PipelinePtr newPipeline() const;
    static int waitUntilReady(GstElement* pipeline, GstBus* bus);
    void requireOpen() const;
    void changeState(GstState state);
    void seek(int ms);
    int pipelinePosition() const;

    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    void onEndOfStream();
    void onError(GstMessage* message);
    void onAsyncDone() { settling_ = false; }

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
};
