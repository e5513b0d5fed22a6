#pragma once
// One user script: a .js file of the scripts folder with what its header
// comment says about it.

#include <functional>
#include <string>
#include <vector>

namespace tinkerdesk {

struct UserScript {
    std::string id;  // the file name, extension included
    std::string name;
    std::string description;
    std::vector<std::string> tags;
    std::string source;
    double bias = 0;  // -10...10
    std::string author;
    friend bool operator==(const UserScript&, const UserScript&) = default;
};

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::UserScript> {
    std::size_t operator()(const tinkerdesk::UserScript& s) const noexcept {
        std::size_t h = 0;
        auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        for (const std::string* field : {&s.id, &s.name, &s.description, &s.source, &s.author})
            mix(std::hash<std::string>()(*field));
        for (const std::string& tag : s.tags) mix(std::hash<std::string>()(tag));
        mix(std::hash<double>()(s.bias));
        return h;
    }
};
