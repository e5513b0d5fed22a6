#include "Tinkerdesk/Foundation/FontWarmup.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <dlfcn.h>
#include <pthread.h>

namespace tinkerdesk {

namespace {

// fontconfig comes with the toolkit's GUI library, which the program links;
// looked up rather than linked, so a toolkit built without it loads nothing
// here.
void initialiseFontconfig() {
    using Init = int (*)();
    if (auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) init();
}

}  // namespace

FontWarmup::FontWarmup() : thread_([this] { run(); }) {}

FontWarmup::~FontWarmup() { finish(); }

void FontWarmup::toolkitReady(bool listFonts) {
    {
        std::lock_guard lock(mutex_);
        decided_ = true;
        listFonts_ = listFonts;
    }
    told_.notify_one();
}

void FontWarmup::finish() {
    {
        std::lock_guard lock(mutex_);
        // Told nothing by now, the thread lists nothing.
        decided_ = true;
    }
    told_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void FontWarmup::run() {
    // Named, so it is told apart in a debugger, in top, and by the tests.
    pthread_setname_np(pthread_self(), threadName);
    initialiseFontconfig();
    std::unique_lock lock(mutex_);
    told_.wait(lock, [this] { return decided_; });
    const bool listFonts = listFonts_;
    lock.unlock();
    if (listFonts && QGuiApplication::instance()) QFontDatabase::families();
}

}  // namespace tinkerdesk
