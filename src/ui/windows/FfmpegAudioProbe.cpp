#include "windows/FfmpegAudioProbe.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {

struct CloseInput {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, CloseInput>;

Input open(const std::string& path) {
    // Opening a FIFO or a device would block the window or read without end.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    // The "file:" prefix keeps a colon in the path from being read as a protocol name, and the
    // white list keeps a playlist-like file from making FFmpeg reach for the network.
    const std::string url = "file:" + path;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVFormatContext* context = nullptr;
    const int opened = avformat_open_input(&context, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return nullptr;
    Input input(context);
    if (avformat_find_stream_info(context, nullptr) < 0)
        return nullptr;
    return input;
}

std::int64_t durationMs(const AVFormatContext& context, const AVStream& stream) {
    if (stream.duration != AV_NOPTS_VALUE)
        return av_rescale_q(stream.duration, stream.time_base, AVRational{1, 1000});
    if (context.duration != AV_NOPTS_VALUE)
        return context.duration / (AV_TIME_BASE / 1000);
    return 0;
}

std::uint32_t clamped(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
}

} // namespace

FfmpegAudioProbe::FfmpegAudioProbe() {
    // The program logs nothing; a file FFmpeg cannot read is simply not valid.
    av_log_set_level(AV_LOG_QUIET);
}

AudioProperties FfmpegAudioProbe::probe(const std::string& path) {
    AudioProperties properties;
    const Input input = open(path);
    if (!input)
        return properties;
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return properties;
    const AVStream& stream = *input->streams[index];
    const AVCodecParameters& codec = *stream.codecpar;
    properties.valid = true;
    properties.bitRate = clamped(codec.bit_rate > 0 ? codec.bit_rate : input->bit_rate);
    properties.sampleRate = clamped(codec.sample_rate);
    properties.channels = clamped(codec.ch_layout.nb_channels);
    if (properties.sampleRate > 0 && properties.channels > 0)
        properties.totalSeconds = clamped((durationMs(*input, stream) + 500) / 1000);
    return properties;
}
