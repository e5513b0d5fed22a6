// npm ranges against node-semver, the reference implementation of their
// syntax: the canonical text of each range and, for a sweep of releases and
// pre-releases, whether it matches. Two known differences are ours on
// purpose and stay out of the table: node-semver drops a ">=0.0.0" bound
// from its text (^0 reads "<1.0.0-0"), and its includePrerelease option also
// lowers the bounds to their -0 pre-releases, which our flag does not.
// Skips when node or the semver package that scripts/setup installs is missing.

#include "TinkerdeskKit/Misc/MiscSemver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <optional>
#include <vector>

#include <unistd.h>

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> ranges = {
    "^1.2.3", "^0.2.3", "^0.0.3", "^1", "^0.1", "^1.2.3-beta.2", "~1.2.3", "~1.2", "~1", "~1.2.3-beta.2",
    "1.2.x", "1.2.*", "=1.2", "*", "x", ">1.2", "<=1.2", "<1.2", ">=1", ">1.2.3-alpha.3", "1.2.3",
    "1.2.3 - 2.3.4", "1.2 - 2", "* - 2.3", ">= 1.2.3 < 2", "1.x || >=2.5.0 || 5.0.0 - 7.2.3", "<=1.2.3-rc.1",
};
const std::vector<std::string> versions = {
    "0.0.0", "0.0.3", "0.0.4", "0.2.5", "0.3.0", "1.0.0", "1.2.0", "1.2.3", "1.2.3-beta.3", "1.2.3-rc.1",
    "1.2.4-beta.1", "1.3.0", "1.5.0-beta", "1.9.9", "2.0.0-alpha", "2.3.4", "2.4.0", "2.5.0", "3.0.0", "7.2.3",
    "7.2.4",
};

// Runs a script with node; nothing when node is not there.
std::optional<std::string> runNode(const std::string& script) {
    // The fixtures folder sits in tests/ at the repository's root, beside .deps/.
    const fs::path root = fs::path(TINKERDESK_FIXTURES).parent_path().parent_path();
    const fs::path semver = root / ".deps" / "npm" / "node_modules" / "semver";
    if (!fs::exists(semver / "package.json")) return std::nullopt;
    const fs::path file = fs::temp_directory_path() / ("semver-oracle-" + std::to_string(::getpid()) + ".js");
    {
        std::ofstream out(file);
        out << "const semver = require(" << semver << ");\n" << script;
    }
    const std::string command = "node " + file.string() + "";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    fs::remove(file);
    if (status != 0) return std::nullopt;
    return output;
}

std::string jsArray(const std::vector<std::string>& items) {
    std::string out = "[";
    for (const std::string& item : items) out += "\"" + item + "\",";
    return out + "]";
}

TEST(SemverOracle, NpmRangesReadAndMatchAsNodeSemverDoes) {
    const std::optional<std::string> output = runNode(
        "for (const r of " + jsArray(ranges) + ") {\n"
        "  const range = new semver.Range(r);\n"
        "  let line = range.range.split('||').map(s => s === '' ? '*' : s).join(' || ');\n"
        "  for (const v of " + jsArray(versions) + ")\n"
        "    line += '\\t' + (range.test(v) ? 1 : 0);\n"
        "  console.log(line);\n"
        "}\n");
    if (!output) GTEST_SKIP() << "node or its semver package is not installed (scripts/setup installs both)";

    std::istringstream lines(*output);
    for (const std::string& text : ranges) {
        std::string expected;
        ASSERT_TRUE(std::getline(lines, expected)) << text;
        Expected<SemverRange, SemverError> range = SemverTool::parseRange(text, SemverRangeFlavor::npm);
        ASSERT_TRUE(range.has_value()) << text << ": " << range.error().message;
        std::string ours = range->description();
        for (const std::string& v : versions) {
            const SemverVersion version = *SemverVersion::parse(v);
            ours += "\t" + std::to_string(range->satisfies(version, false));
        }
        EXPECT_EQ(ours, expected) << text;
    }
}

}  // namespace
}  // namespace tinkerdesk
