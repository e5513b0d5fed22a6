#pragma once
// Reads the catalogue fixtures under tests/fixtures/catalog: the identifiers
// and titles that layouts, history, links and settings store, written down
// once outside the code so that renaming one in the code fails a test.

#include <fstream>
#include <string>
#include <vector>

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

}  // namespace tinkerdesk::fixtures
