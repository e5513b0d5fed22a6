#pragma once
// The reader of one flow collection ("[a, b]", "{k: v}"), over the text the
// block reader cut out for it (its rows joined by line breaks, comments
// left out). It shares the block reader's anchors, budget and depth.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/YAML/YAMLBudget.h"

namespace tinkerdesk {

class YAMLFlowParser {
public:
    YAMLFlowParser(std::string text, std::size_t baseRow, YAMLBudget& budget, int depth);

    // One flow value, then only whitespace. Throws YAMLError.
    JSONValue parseDocument();

private:
    JSONValue parseValue();
    JSONValue parseSequence();
    JSONValue parseMapping();
    std::string parsePlain();
    std::string parseQuoted();
    void skipSpace() noexcept;
    bool atEnd() const noexcept { return i_ >= s_.size(); }
    char peek() const noexcept { return s_[i_]; }
    std::string keyText(const JSONValue& key) const;
    [[noreturn]] void fail(std::string message) const { failAt(std::move(message), i_); }
    [[noreturn]] void failAt(std::string message, std::size_t position) const;

    std::string s_;
    std::size_t i_ = 0;
    std::size_t baseRow_;
    YAMLBudget& budget_;
    int depth_;
};

}  // namespace tinkerdesk
