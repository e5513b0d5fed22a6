#pragma once
// Pins the process's TZ for the life of a test scope and puts the old value
// back after, for engines that read the system zone (detector reasons, dates
// in the local zone).

#include <cstdlib>
#include <optional>
#include <string>

namespace tinkerdesk {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", rule, 1);
    }
    ~ScopedTimeZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved_;
};

}  // namespace tinkerdesk
