#pragma once

// The font configuration, read off the GUI thread while that thread starts
// the toolkit: the system's font configuration files and caches (several
// milliseconds), then the toolkit's list of the installed fonts, which the
// first window's first label would otherwise wait on. Both are what the
// window later finds ready; the font database serves its callers one at a
// time, so a caller that comes early waits for the list rather than reading
// it twice.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tinkerdesk {

class FontWarmup {
public:
    // The thread's name (at most 15 bytes, the kernel's limit).
    static constexpr const char* threadName = "font warm-up";

    // Starts reading the font configuration at once: made first thing in
    // main, before the application object.
    FontWarmup();
    // Joins; the thread must not outlive the application object, so main
    // calls finish() before that object goes.
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    // The application object exists: the thread goes on to list the fonts
    // when listFonts is true (a start that hands over to a running instance
    // and ends needs none).
    void toolkitReady(bool listFonts);
    // Waits for the thread; without toolkitReady() it lists nothing.
    void finish();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable told_;
    bool decided_ = false;
    bool listFonts_ = false;
    std::thread thread_;
};

}  // namespace tinkerdesk
