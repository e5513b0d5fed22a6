#pragma once
// The screens of one window as test parameters: the home grid (no tool),
// then every tool, each case named after the tool's raw value.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::testing {

inline std::vector<std::optional<Tool>> everyScreen() {
    std::vector<std::optional<Tool>> screens{std::nullopt};
    for (const Tool tool : allTools()) screens.push_back(tool);
    return screens;
}

inline std::string screenCaseName(const ::testing::TestParamInfo<std::optional<Tool>>& info) {
    if (!info.param) return "home";
    std::string name;
    for (const char c : rawValue(*info.param))
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return name;
}

}  // namespace tinkerdesk::testing
