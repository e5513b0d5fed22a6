#pragma once
// Reads the catalogue fixtures under tests/fixtures/catalog: the identifiers
// and titles that layouts, history, links and settings store, written down
// once outside the code so that renaming one in the code fails a test.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::fixtures {

// The rows of a fixture, each split at tabs; blank lines and lines starting
// with '#' are skipped. Empty when the file cannot be read.
inline std::vector<std::vector<std::string>> catalogFixtureRows(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/catalog/" + name);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            fields.push_back(line.substr(start, tab - start));
        fields.push_back(line.substr(start));
        rows.push_back(std::move(fields));
    }
    return rows;
}

// Checks a fixture of "identifier, title, subtitle, symbol" rows against the
// catalogue (specOf gives a tool's spec) and what every row must be: a known
// tool named once, a title no other row has, texts without stray spaces or a
// closing full stop, and a dotted lower-case symbol name. The tools named,
// in the fixture's order.
template <class SpecOf>
std::vector<Tool> checkTitleRows(const std::string& name, SpecOf specOf) {
    static const std::regex symbolName("[a-z0-9]+(\\.[a-z0-9]+)*");
    const auto trimmed = [](const std::string& text) {
        return !text.empty() && text.front() != ' ' && text.back() != ' ';
    };
    std::vector<Tool> tools;
    std::set<std::string> titles;
    for (const auto& row : catalogFixtureRows(name)) {
        EXPECT_EQ(row.size(), 4u);
        if (row.size() != 4) continue;
        const auto& [identifier, title, subtitle, symbol] = std::tie(row[0], row[1], row[2], row[3]);
        SCOPED_TRACE(identifier);
        const std::optional<Tool> tool = toolFromRawValue(identifier);
        EXPECT_TRUE(tool.has_value());
        if (!tool) continue;
        EXPECT_EQ(std::count(tools.begin(), tools.end(), *tool), 0);
        tools.push_back(*tool);
        const ToolPackSpec spec = specOf(*tool);
        EXPECT_EQ(spec.title, title);
        EXPECT_EQ(spec.subtitle, subtitle);
        EXPECT_EQ(spec.symbol, symbol);
        EXPECT_TRUE(titles.insert(title).second) << "a second " << title;
        EXPECT_TRUE(trimmed(title) && trimmed(subtitle)) << title << " / " << subtitle;
        EXPECT_NE(subtitle.back(), '.') << subtitle;
        EXPECT_TRUE(std::regex_match(symbol, symbolName)) << symbol;
    }
    EXPECT_FALSE(tools.empty()) << name << " did not read";
    return tools;
}

}  // namespace tinkerdesk::fixtures
