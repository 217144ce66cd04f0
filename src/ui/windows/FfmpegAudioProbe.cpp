/*
 * Probes a file's audio properties by feeding FFmpeg through its own read and seek callbacks over
 * a file descriptor instead of letting FFmpeg open the path. The source starts after any ID3v2
 * tag, and its reads stop once the byte budget is spent, at which point FFmpeg sees end of file.
 * probe opens the source, wraps it in an Input that holds the I/O and format contexts, and reads
 * the best audio stream's parameters; any failure on the way gives default, invalid properties.
 */
#include "windows/FfmpegAudioProbe.h"

#include "windows/AvFormatLibrary.h"

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file as FFmpeg reads it, from start on: through our own reads, which stop at the read limit.
struct Source {
    // Closed by the destructor whenever it was opened.
    int fd = -1;
    // Offset in the file where the audio starts; position and size count from here.
    std::int64_t start = 0;
    std::int64_t size = 0; // from start
    // FFmpeg's current offset, moved by both reads and seeks.
    std::int64_t position = 0;
    // Bytes still allowed; a seek does not give any back, so re-reading the same bytes spends the
    // budget again.
    std::int64_t budget = FfmpegAudioProbe::kReadLimit;

    ~Source() {
        if (fd >= 0)
            ::close(fd);
    }
};

int readSource(void* opaque, std::uint8_t* buffer, int size) {
    auto& source = *static_cast<Source*>(opaque);
    // A read asks for no more than the budget left. Example: with 1000 bytes left and a 32768-byte
    // request, 1000 bytes are read, and the next call reads nothing and returns end of file.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(size, source.budget));
    const ssize_t got =
        wanted > 0 ? ::pread(source.fd, buffer, wanted, source.start + source.position) : 0;
    // A read error is reported to FFmpeg as end of file as well.
    if (got <= 0)
        return AVERROR_EOF;
    source.position += got;
    source.budget -= got;
    return static_cast<int>(got);
}

std::int64_t seekSource(void* opaque, std::int64_t offset, int whence) {
    auto& source = *static_cast<Source*>(opaque);
    // base is indexed by whence, which holds because SEEK_SET, SEEK_CUR and SEEK_END are 0, 1 and
    // 2.
    const std::int64_t base[] = {0, source.position, source.size}; // SEEK_SET, SEEK_CUR, SEEK_END
    // The force flag is cleared so that only the mode itself is checked.
    whence &= ~AVSEEK_FORCE;
    // A size query answers the size from start without moving the position.
    if (whence == AVSEEK_SIZE)
        return source.size;
    // A seek before the source's start is refused; one past its end is allowed, and the next read
    // then returns end of file.
    if (whence < SEEK_SET || whence > SEEK_END || base[whence] + offset < 0)
        return AVERROR(EINVAL);
    return source.position = base[whence] + offset;
}

// Where the audio starts: after an ID3v2 tag (header, frames and the footer if flagged).
std::int64_t afterId3v2Tag(int fd) {
    unsigned char header[10];
    if (::pread(fd, header, sizeof header, 0) != sizeof header || header[0] != 'I' ||
        header[1] != 'D' || header[2] != '3')
        return 0;
    std::int64_t size = 0;
    // Each size byte holds 7 bits. Example: bytes 00 00 02 01 give (2 << 7) | 1 = 257, so the
    // audio starts at 10 + 257 = 267.
    for (int i = 6; i < 10; ++i) {
        if (header[i] & 0x80)
            return 0; // not a syncsafe size: not a tag
        size = size << 7 | header[i];
    }
    // Bit 4 of the flags byte marks a 10-byte footer after the frames.
    const bool footer = header[5] & 0x10;
    return sizeof header + size + (footer ? 10 : 0);
}

bool openSource(const std::string& path, Source& source) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the file type is
    // checked next.
    source.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    // A FIFO or a device would block the window or read without end.
    if (source.fd < 0 || ::fstat(source.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // A tag size past the end of the file is cut to the file size, which leaves an empty source
    // rather than a negative size.
    source.start = std::min<std::int64_t>(afterId3v2Tag(source.fd), status.st_size);
    source.size = status.st_size - source.start;
    return true;
}

// An opened input on our reads; closing it frees its I/O context and buffer too.
class Input {
public:
    // When an allocation fails the members stay null and open() then fails; the buffer is freed
    // here only when no I/O context has taken it.
    Input(const AvFormatLibrary& av, Source& source) : av_(av) {
        constexpr int kBufferSize = 32768;
        auto* buffer = static_cast<unsigned char*>(av.malloc(kBufferSize));
        // Write flag 0 and no write callback make the context read-only; the Source is the opaque
        // pointer handed back to both callbacks.
        io_ = buffer ? av.ioAllocContext(buffer, kBufferSize, 0, &source, readSource, nullptr,
                                         seekSource)
                     : nullptr;
        if (!io_) {
            av.freep(&buffer);
            return;
        }
        context_ = av.allocContext();
        // The format context reads through our I/O context instead of opening the path itself.
        if (context_)
            context_->pb = io_;
    }
    // The format context goes first, as it points at the I/O context; the buffer is freed through
    // io_->buffer, the one the I/O context holds.
    ~Input() {
        if (context_)
            av_.closeInput(&context_);
        if (io_)
            av_.freep(&io_->buffer);
        av_.ioContextFree(&io_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The path still names the input, so that its extension counts as it would for a file.
    bool open(const std::string& path) {
        // openInput is handed a copy of the pointer; with no format context at all, open fails
        // without calling it.
        AVFormatContext* context = context_;
        if (!context || av_.openInput(&context, path.c_str(), nullptr, nullptr) < 0) {
            context_ = nullptr; // freed by the failed open
            return false;
        }
        // Finding the stream info reads packets through the budgeted reads; its failure makes the
        // whole probe invalid.
        return av_.findStreamInfo(context_, nullptr) >= 0;
    }
    AVFormatContext& context() { return *context_; }

private:
    const AvFormatLibrary& av_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* context_ = nullptr;
};

std::int64_t durationMs(const AvFormatLibrary& av, const AVFormatContext& context,
                        const AVStream& stream) {
    // Example: a stream duration of 441000 in a 1/44100 time base rescales to 10000 ms.
    if (stream.duration != AV_NOPTS_VALUE)
        return av.rescaleQ(stream.duration, stream.time_base, AVRational{1, 1000});
    // The container's duration is in AV_TIME_BASE units of microseconds, so dividing by 1000 gives
    // milliseconds.
    if (context.duration != AV_NOPTS_VALUE)
        return context.duration / (AV_TIME_BASE / 1000);
    return 0;
}

// Negative values become 0 and values above UINT32_MAX become UINT32_MAX, so a large field cannot
// wrap.
std::uint32_t clamped(std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
}

AudioProperties propertiesOf(const AvFormatLibrary& av, AVFormatContext& input) {
    AudioProperties properties;
    const AVCodec* decoder = nullptr;
    // The best audio stream must also have a decoder found for it; otherwise the properties stay
    // invalid.
    const int index = av.findBestStream(&input, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0 || !decoder)
        return properties;
    const AVStream& stream = *input.streams[index];
    const AVCodecParameters& codec = *stream.codecpar;
    properties.valid = true;
    // The stream's bit rate comes first, then the container's overall one; when both are unknown
    // the result is 0.
    properties.bitRate = clamped(codec.bit_rate > 0 ? codec.bit_rate : input.bit_rate);
    properties.sampleRate = clamped(codec.sample_rate);
    properties.channels = clamped(codec.ch_layout.nb_channels);
    // The duration counts only when the sample rate and channel count are known. Rounding: 2499 ms
    // gives 2 s and 2500 ms gives 3 s.
    if (properties.sampleRate > 0 && properties.channels > 0)
        properties.totalSeconds = clamped((durationMs(av, input, stream) + 500) / 1000);
    return properties;
}

} // namespace

AudioProperties FfmpegAudioProbe::probe(const std::string& path) {
    const AvFormatLibrary* av = AvFormatLibrary::get();
    // The Source is declared before the Input, so the Input, whose callbacks point at it, is
    // destroyed first.
    Source source;
    if (!av || !openSource(path, source))
        return {};
    Input input(*av, source);
    return input.open(path) ? propertiesOf(*av, input.context()) : AudioProperties{};
}
