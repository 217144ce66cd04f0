// Start-up to a painted window, and memory at idle, of the program against a peer started the same
// way (posix_spawn, no shell) on the same X server, in interleaved rounds. A window counts as
// painted once a row across its middle is no longer one colour. Usage:
//   bench_startup ROUNDS PROGRAM PEER
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

// Passed to posix_spawn so each started program gets the benchmark's own environment, DISPLAY
// included.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// xcb replies are allocated with malloc and belong to the caller, so std::free as the deleter
// releases each reply on every return path.
template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr),
        std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads _NET_WM_PID as one CARDINAL (long_length 1); a missing property, a failed reply or a value
// that is not exactly 4 bytes gives 0, and 0 never equals a spawned child's pid.
pid_t windowPid(xcb_connection_t* x, xcb_window_t window, xcb_atom_t netWmPid) {
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return static_cast<pid_t>(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// Whether the row across the window's middle shows more than one colour.
bool painted(xcb_connection_t* x, xcb_window_t window) {
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr), std::free);
    // Windows under 100 pixels on either side count as not painted, whatever they show.
    if (!geometry || geometry->width < 100 || geometry->height < 100)
        return false;
    // Fetches only the middle row: for an 800x600 window, row 300, 800 pixels wide and 1 high,
    // with every plane.
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(x,
                            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                          std::int16_t(geometry->height / 2), geometry->width, 1,
                                          ~0u),
                            nullptr),
        std::free);
    if (!image)
        return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    // The data is read as 32-bit pixels, so 3200 bytes of data give 800 pixels.
    const int count = xcb_get_image_data_length(image.get()) / 4;
    // Any pixel that differs from the first means painted; an empty row gives false.
    return std::any_of(pixels, pixels + count, [&](std::uint32_t p) { return p != pixels[0]; });
}

// A viewable top-level window of pid that has been painted.
bool paintedWindowOf(xcb_connection_t* x, xcb_window_t root, pid_t pid, xcb_atom_t netWmPid) {
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr), std::free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const Owned<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, children[i]), nullptr),
            std::free);
        // The checks run from cheapest to costliest, so the image is fetched only for viewable
        // windows whose pid matches.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            windowPid(x, children[i], netWmPid) == pid && painted(x, children[i]))
            return true;
    }
    return false;
}

// Reads /proc/PID/status one word at a time and returns the number after "VmRSS:", in KiB; returns
// -1 if the file cannot be read or has no such line.
long rssKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value)
            return value;
        // Skips the rest of a line whose key did not match, so values are never taken for keys.
        status.ignore(256, '\n');
    }
    return -1;
}

// -1 marks a value that was not measured: ms when no painted window appeared, rss when the status
// file could not be read.
struct Sample {
    double ms = -1;
    long rss = -1;
};

// The clock starts before posix_spawn, so creating the process counts. The loop polls for a
// painted window about once a millisecond for up to 20 s. Afterwards the child is always
// terminated and reaped, so no window of this round is left for the next one.
Sample startOnce(xcb_connection_t* x, xcb_window_t root, xcb_atom_t netWmPid,
                 const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // Neither program's chatter goes to the terminal, so neither waits on it.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    // Order matters: fd 1 is opened on /dev/null first, and then fd 2 is made a copy of it, so
    // both outputs are discarded.
    posix_spawn_file_actions_adddup2(&quiet, 1, 2);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    // A failed spawn returns a Sample with ms -1, which main reports as no painted window.
    if (spawned != 0)
        return {};
    Sample sample;
    while (Clock::now() - start < std::chrono::seconds(20)) {
        if (paintedWindowOf(x, root, pid, netWmPid)) {
            sample.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Idle: nothing asked of it for a few seconds after the window showed.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    sample.rss = rssKiB(pid);
    kill(pid, SIGTERM);
    // Reaping the child here means it does not linger while later rounds search for windows.
    waitpid(pid, nullptr, 0);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle value: {10, 20, 30, 40} gives 30. An empty
    // vector gives 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string name(const std::string& path) {
    // When there is no '/', find_last_of returns npos and npos + 1 wraps to 0, so the whole path
    // is kept; "/usr/bin/foo" gives "foo".
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM PEER\n", argv[0]);
        return 2;
    }
    // A ROUNDS argument that is not a number becomes 0: only the untimed round runs and every
    // median printed is 0.
    const int rounds = std::atoi(argv[1]);
    const std::string programs[2] = {argv[2], argv[3]};
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t netWmPid = atom(x, "_NET_WM_PID");
    std::vector<double> ms[2], rss[2];
    // One start of each first, untimed, so that both are read from the page cache.
    for (int round = -1; round < rounds; ++round)
        for (int turn = 0; turn < 2; ++turn) {
            // C++ % keeps the sign, so in the untimed round (-1 + 0) % 2 is -1 and the peer starts
            // first. In round 0 the program starts first, in round 1 the peer, and so on.
            const int which = (round + turn) % 2 == 0 ? 0 : 1; // alternate who goes first
            const Sample sample = startOnce(x, root, netWmPid, programs[which]);
            // Any start without a painted window, the untimed ones included, ends the whole run
            // with exit status 1.
            if (sample.ms < 0) {
                std::fprintf(stderr, "%s showed no painted window\n", programs[which].c_str());
                return 1;
            }
            if (round >= 0) {
                ms[which].push_back(sample.ms);
                // Dividing KiB by 1024 gives MiB for the report.
                rss[which].push_back(sample.rss / 1024.0);
            }
        }
    xcb_disconnect(x);
    std::printf(
        "start-up to a painted window, median of %d interleaved rounds: %s %.0f ms, %s %.0f "
        "ms (%.2fx); RSS at idle %s %.1f MiB, %s %.1f MiB\n",
        rounds, name(programs[0]).c_str(), median(ms[0]), name(programs[1]).c_str(), median(ms[1]),
        median(ms[0]) / median(ms[1]), name(programs[0]).c_str(), median(rss[0]),
        name(programs[1]).c_str(), median(rss[1]));
    return 0;
}
