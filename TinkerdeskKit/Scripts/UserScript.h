#pragma once
// One user script: a .js file of the scripts folder with what its header
// comment says about it.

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
