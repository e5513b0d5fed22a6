#pragma once
// One step of a path into a JSON value: a member key or an array index.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tinkerdesk {

struct JSONPathComponent {
    std::variant<std::string, std::int64_t> step;

    static JSONPathComponent key(std::string k) { return {std::move(k)}; }
    static JSONPathComponent index(std::int64_t i) { return {i}; }

    bool isKey() const noexcept { return step.index() == 0; }
    bool isIndex() const noexcept { return step.index() == 1; }
    const std::string& keyValue() const { return std::get<0>(step); }
    std::int64_t indexValue() const { return std::get<1>(step); }

    friend bool operator==(const JSONPathComponent&, const JSONPathComponent&) = default;
};

using JSONPath = std::vector<JSONPathComponent>;

}  // namespace tinkerdesk
