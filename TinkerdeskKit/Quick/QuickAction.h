#pragma once
// The quick panel's one-screen answer: which tool produced it, a heading, the
// output text, a few labelled facts and possibly a message saying what went
// wrong.

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/QuickDetail.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

struct QuickResult {
    Tool tool = Tool::json;           // the tool that made it, which the panel can open
    std::string title;                // the heading
    std::string output;               // may be empty, for example when error is set
    std::vector<QuickDetail> details;  // in display order, often none
    std::optional<std::string> error;  // a user-facing message

    friend bool operator==(const QuickResult&, const QuickResult&) = default;
};

}  // namespace tinkerdesk
