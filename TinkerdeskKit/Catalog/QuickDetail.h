#pragma once
// One labelled fact shown under a quick result, a value preview or a
// decoded QR code.

#include <string>

namespace tinkerdesk {

struct QuickDetail {
    std::string label;
    std::string value;

    friend bool operator==(const QuickDetail&, const QuickDetail&) = default;
};

}  // namespace tinkerdesk
