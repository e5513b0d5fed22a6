// How long the running program's GUI thread is kept from its events, seen
// from outside as a window manager sees it: _NET_WM_PING messages go to the
// program's main window every few milliseconds, and the toolkit answers each
// on the thread that runs the window, back on the root window. The time from
// a ping to its answer is how long that thread was busy elsewhere (to within
// the interval between pings, which it can only understate); a ping still
// unanswered counts for as long as it has waited. It links no Qt, so nothing
// of the program's own is measured with it.
//
// Usage: PingWatch (--pid PID | --class NAME | --window ID) [--interval MS] [--seconds N] [--wait S]
//   --pid, --class  the main window is the largest mapped one of that process
//                   (_NET_WM_PID) or of that WM_CLASS that takes pings
//   --interval MS   between pings (default 10)
//   --seconds N     watch N seconds, print the longest answer in ms and exit
//   --wait S        how long to wait for the window to show (default 30)
// Without --seconds it takes commands on standard input, one a line, and
// answers each with one line:
//   mark            starts an interval ("ok")
//   report          the longest answer of the interval so far, in ms, then
//                   the pings sent and answered in it ("longest 23.4 pings 310 answered 310")
//   settle QUIET LIMIT
//                   waits until the program has been idle for QUIET ms: it
//                   used under a twentieth of that in CPU (every thread, from
//                   /proc) and answered every ping within 20 ms; "settled MS"
//                   with the time it took, or "busy MS" once LIMIT ms passed
//                   (needs --pid)
//   quit            exits
// SIGINT or SIGTERM prints the interval's longest answer and exits.

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's 32-bit values, or its bytes for a string.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr), &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

std::string bytes(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_STRING, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            std::size_t(xcb_get_property_value_length(reply.get()))};
}

struct Target {
    std::optional<std::uint32_t> pid;
    std::string windowClass;
};

struct Atoms {
    xcb_atom_t protocols, ping, pid, clientList;
};

bool matches(xcb_connection_t* c, const Atoms& atoms, xcb_window_t window, const Target& target) {
    if (target.pid) {
        const auto pid = cardinals(c, window, atoms.pid, XCB_ATOM_CARDINAL);
        if (pid.empty() || pid.front() != *target.pid) return false;
    }
    if (!target.windowClass.empty()) {
        // WM_CLASS is the instance and the class, each ended by a NUL.
        const std::string names = bytes(c, window, XCB_ATOM_WM_CLASS);
        std::vector<std::string> parts;
        std::stringstream stream(names);
        for (std::string part; std::getline(stream, part, '\0');) parts.push_back(part);
        if (std::find(parts.begin(), parts.end(), target.windowClass) == parts.end()) return false;
    }
    const auto protocols = cardinals(c, window, atoms.protocols, XCB_ATOM_ATOM);
    return std::find(protocols.begin(), protocols.end(), atoms.ping) != protocols.end();
}

// The candidates: the window manager's list of clients, else every window
// two levels under the root (a client inside a frame).
std::vector<xcb_window_t> candidates(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms) {
    std::vector<xcb_window_t> list;
    for (const std::uint32_t window : cardinals(c, root, atoms.clientList, XCB_ATOM_WINDOW)) list.push_back(window);
    if (!list.empty()) return list;
    std::vector<xcb_window_t> level{root};
    for (int depth = 0; depth < 2; ++depth) {
        std::vector<xcb_window_t> next;
        for (const xcb_window_t parent : level) {
            Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr), &std::free);
            if (!tree) continue;
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree.get()));
        }
        list.insert(list.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return list;
}

// The largest mapped window of the target that takes pings.
xcb_window_t findWindow(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms, const Target& target) {
    xcb_window_t best = XCB_WINDOW_NONE;
    std::uint32_t bestArea = 0;
    for (const xcb_window_t window : candidates(c, root, atoms)) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        if (!matches(c, atoms, window, target)) continue;
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                  &std::free);
        if (!geometry) continue;
        const std::uint32_t area = std::uint32_t(geometry->width) * geometry->height;
        if (area > bestArea) best = window, bestArea = area;
    }
    return best;
}

// CPU time of every thread of the process, in ms, from /proc/PID/stat.
std::optional<double> processCPUms(std::uint32_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command's name is in parentheses and may hold spaces.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state (3) ... utime (14), stime (15).
    double utime = 0, stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::strtod(field.c_str(), nullptr);
        if (index == 15) stime = std::strtod(field.c_str(), nullptr);
    }
    return (utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

class Watch {
public:
    Watch(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const Atoms& atoms)
        : c_(c), root_(root), window_(window), atoms_(atoms) {
        mark();
    }

    void mark() {
        markedAt_ = Clock::now();
        longest_ = 0;
        sent_ = answered_ = 0;
    }

    void ping() {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window_;
        event.type = atoms_.protocols;
        event.data.data32[0] = atoms_.ping;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = window_;
        // The toolkit sends the message back whole: these tell our pings
        // from the window manager's own.
        event.data.data32[3] = ++sequence_;
        event.data.data32[4] = magic;
        xcb_send_event(c_, 0, window_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
        outstanding_[sequence_] = Clock::now();
        ++sent_;
        // A ping lost (the window gone) must not grow the map for ever.
        while (outstanding_.size() > 10000) outstanding_.erase(outstanding_.begin());
    }

    // Reads what has come; false when the connection is gone.
    bool read() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (message->window == root_ && message->type == atoms_.protocols &&
                    message->data.data32[0] == atoms_.ping && message->data.data32[4] == magic) {
                    const auto found = outstanding_.find(message->data.data32[3]);
                    if (found != outstanding_.end()) {
                        const Clock::time_point now = Clock::now();
                        lastAnswer_ = now;
                        longest_ = std::max(longest_, msBetween(std::max(found->second, markedAt_), now));
                        if (found->second >= markedAt_) ++answered_;
                        outstanding_.erase(found);
                    }
                }
            }
            std::free(event);
        }
        return !xcb_connection_has_error(c_);
    }

    // The longest answer since the mark, an unanswered ping counting for
    // how long it has waited.
    double longest() const { return std::max(longest_, oldestWait()); }

    double oldestWait() const {
        if (outstanding_.empty()) return 0;
        Clock::time_point oldest = outstanding_.begin()->second;
        for (const auto& [sequence, sent] : outstanding_) oldest = std::min(oldest, sent);
        return msBetween(std::max(oldest, markedAt_), Clock::now());
    }

    std::string report() const {
        char line[128];
        std::snprintf(line, sizeof line, "longest %.1f pings %u answered %u", longest(), sent_, answered_);
        return line;
    }

private:
    static constexpr std::uint32_t magic = 0x50696E67;  // "Ping"
    xcb_connection_t* c_;
    xcb_window_t root_, window_;
    Atoms atoms_;
    std::uint32_t sequence_ = 0;
    std::map<std::uint32_t, Clock::time_point> outstanding_;
    Clock::time_point markedAt_, lastAnswer_;
    double longest_ = 0;
    std::uint32_t sent_ = 0, answered_ = 0;
};

// A settle in progress: idle once the CPU used over the last `quiet` ms is
// under a twentieth of it and no ping has waited 20 ms.
struct Settle {
    Clock::time_point started;
    double quietMs = 0, limitMs = 0;
    std::deque<std::pair<Clock::time_point, double>> samples;
};

int usage() {
    std::fprintf(stderr,
                 "usage: PingWatch (--pid PID | --class NAME | --window ID) [--interval MS] [--seconds N] [--wait S]\n");
    return 64;
}

}  // namespace

int main(int argc, char** argv) {
    Target target;
    xcb_window_t given = XCB_WINDOW_NONE;
    double intervalMs = 10, seconds = 0, waitSeconds = 30;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (option == "--pid")
            target.pid = std::uint32_t(std::strtoul(value, nullptr, 10));
        else if (option == "--class")
            target.windowClass = value;
        else if (option == "--window")
            given = xcb_window_t(std::strtoul(value, nullptr, 0));
        else if (option == "--interval")
            intervalMs = std::max(1.0, std::strtod(value, nullptr));
        else if (option == "--seconds")
            seconds = std::strtod(value, nullptr);
        else if (option == "--wait")
            waitSeconds = std::strtod(value, nullptr);
        else
            return usage();
    }
    if (!target.pid && target.windowClass.empty() && given == XCB_WINDOW_NONE) return usage();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "PingWatch: no X display\n");
        return 69;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const Atoms atoms{internAtom(c, "WM_PROTOCOLS"), internAtom(c, "_NET_WM_PING"), internAtom(c, "_NET_WM_PID"),
                      internAtom(c, "_NET_CLIENT_LIST")};
    // The toolkit sends its answers to the root window for whoever selects
    // structure events or the substructure redirect there; the window
    // manager holds the redirect, so this selects the structure events.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);

    xcb_window_t window = given;
    const Clock::time_point searching = Clock::now();
    while (window == XCB_WINDOW_NONE) {
        window = findWindow(c, root, atoms, target);
        if (window != XCB_WINDOW_NONE) break;
        if (msBetween(searching, Clock::now()) > waitSeconds * 1000) {
            std::fprintf(stderr, "PingWatch: no window of the program takes pings\n");
            return 66;
        }
        usleep(100000);
    }
    std::fprintf(stderr, "PingWatch: watching window 0x%x\n", window);

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    Watch watch(c, root, window, atoms);
    const Clock::time_point began = Clock::now();
    Clock::time_point nextPing = began;
    std::optional<Settle> settle;
    std::string input;
    bool readingInput = seconds <= 0;
    bool quit = false;
    bool inputClosed = false;  // the commands read to their end: leave once they are done
    const auto answer = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    while (!stopRequested && !quit) {
        Clock::time_point now = Clock::now();
        if (now >= nextPing) {
            watch.ping();
            // Keeps the pace when a ping was late, without a burst after.
            nextPing = std::max(nextPing + std::chrono::microseconds(std::int64_t(intervalMs * 1000)), now);
        }
        if (seconds > 0 && msBetween(began, now) >= seconds * 1000) break;
        if (settle) {
            const std::optional<double> cpu = target.pid ? processCPUms(*target.pid) : std::nullopt;
            if (!cpu) {
                answer("busy " + std::to_string(int(msBetween(settle->started, now))));
                settle.reset();
            } else {
                settle->samples.emplace_back(now, *cpu);
                while (settle->samples.size() > 1 && msBetween(settle->samples[1].first, now) >= settle->quietMs)
                    settle->samples.pop_front();
                const auto& [from, fromCPU] = settle->samples.front();
                const double waited = msBetween(settle->started, now);
                if (msBetween(from, now) >= settle->quietMs && *cpu - fromCPU < settle->quietMs / 20 &&
                    watch.oldestWait() < 20) {
                    answer("settled " + std::to_string(int(waited)));
                    settle.reset();
                } else if (waited >= settle->limitMs) {
                    answer("busy " + std::to_string(int(waited)));
                    settle.reset();
                }
            }
        }

        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        const int waitMs = std::max(0, int(msBetween(Clock::now(), nextPing) + 0.999));
        // A settle samples the CPU at least every 20 ms.
        const int timeout = settle ? std::min(waitMs, 20) : waitMs;
        const int ready = poll(fds, readingInput && !settle ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (!watch.read()) {
            std::fprintf(stderr, "PingWatch: the X connection closed\n");
            break;
        }
        if (readingInput && !settle && (fds[1].revents & (POLLIN | POLLHUP))) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got > 0)
                input.append(buffer, std::size_t(got));
            else
                readingInput = false, inputClosed = true;
        }
        // Commands wait while a settle runs, and go on once it has answered.
        for (std::size_t end; !settle && !quit && (end = input.find('\n')) != std::string::npos;) {
            std::istringstream command(input.substr(0, end));
            input.erase(0, end + 1);
            std::string verb;
            command >> verb;
            if (verb == "mark") {
                watch.mark();
                answer("ok");
            } else if (verb == "report") {
                answer(watch.report());
            } else if (verb == "settle") {
                Settle request;
                request.started = Clock::now();
                command >> request.quietMs >> request.limitMs;
                if (!target.pid || request.quietMs <= 0 || request.limitMs <= 0) {
                    answer("error settle needs --pid, QUIET and LIMIT");
                    continue;
                }
                settle = request;
            } else if (verb == "quit") {
                quit = true;
            } else if (!verb.empty()) {
                answer("error unknown command " + verb);
            }
        }
        if (inputClosed && !settle) break;
    }
    if (seconds > 0 || stopRequested) std::printf("%.1f\n", watch.longest());
    xcb_disconnect(c);
    return 0;
}
