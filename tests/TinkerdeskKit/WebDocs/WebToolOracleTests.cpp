// The web engines against outside readers, over real code shipped by Debian:
// acorn (tests/tools/acorn_oracle.js) parses each JavaScript file (and our
// own fixture of constructs whose meaning hangs on a blank or a line break)
// and our minified and beautified forms of it to the same syntax tree, and
// esbuild's CSS minification of our minified and beautified style sheets
// (both engines) equals its minification of the originals. Skips when node,
// acorn, esbuild or the corpora are missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("webdocs-oracle-" + std::to_string(::getpid()) + "-" + name);
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The command's standard output and exit status.
std::pair<std::string, int> run(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    std::string output;
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

bool has(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

const std::vector<fs::path> scriptCorpus = {
    fs::path(TINKERDESK_FIXTURES) / "webdocs" / "tricky.js",
    "/usr/share/javascript/jquery/jquery.js",
    "/usr/share/javascript/bootstrap5/js/bootstrap.bundle.js",
    "/usr/share/nodejs/typescript/lib/cancellationToken.js",
    "/usr/share/nodejs/typescript/lib/watchGuard.js",
    "/usr/share/nodejs/typescript/lib/dynamicImportCompat.js",
};

const std::vector<fs::path> styleCorpus = {
    "/usr/share/javascript/bootstrap5/css/bootstrap.css",
    "/usr/share/javascript/bootstrap5/css/bootstrap-grid.css",
    "/usr/share/javascript/bootstrap5/css/bootstrap-reboot.css",
};

// esbuild keeps a custom property's value, and the fallback of var(), as
// written; our minifiers drop the blank after the ":" and the commas there as
// in any declaration (the value substitutes the same). Those blanks are set
// aside on both sides.
std::string withoutCustomPropertyBlanks(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    bool custom = false;
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (!custom && c == '-' && i + 1 < css.size() && css[i + 1] == '-' && i > 0 &&
            (css[i - 1] == '{' || css[i - 1] == ';'))
            custom = true;
        else if (custom && (c == ';' || c == '}'))
            custom = false;
        if (custom && c == ' ' && !out.empty() && (out.back() == ':' || out.back() == ',')) continue;
        out += c;
    }
    for (std::size_t at = out.find("var(--"); at != std::string::npos; at = out.find("var(--", at + 1)) {
        const std::size_t end = out.find_first_of(",)", at);
        if (end != std::string::npos && out[end] == ',' && end + 1 < out.size() && out[end + 1] == ' ')
            out.erase(end + 1, 1);
    }
    return out;
}

}  // namespace

TEST(WebToolOracle, AcornReadsMinifiedAndBeautifiedScriptsAsTheOriginals) {
    if (!has("node")) GTEST_SKIP() << "node is not installed";
    const fs::path oracle = fs::path(TINKERDESK_FIXTURES).parent_path() / "tools" / "acorn_oracle.js";
    int compared = 0;
    for (const fs::path& file : scriptCorpus) {
        const std::optional<std::string> source = readFile(file);
        if (!source) continue;
        const LocatedOutcome minified = WebTool::minifyJS(*source);
        const LocatedOutcome pretty = WebTool::beautifyJSImpl(*source, "  ");
        ASSERT_EQ(minified.error, std::nullopt) << file;
        ASSERT_EQ(pretty.error, std::nullopt) << file;
        const fs::path a = scratch("min.js"), b = scratch("pretty.js");
        writeFile(a, minified.output);
        writeFile(b, pretty.output);
        const auto [answer, status] =
            run("node " + oracle.string() + " " + file.string() + " " + a.string() + " " + b.string() + " 2>&1");
        fs::remove(a);
        fs::remove(b);
        if (answer.find("Cannot find module") != std::string::npos) GTEST_SKIP() << "node-acorn is not installed";
        if (status == 2) continue;  // acorn cannot read the original itself
        EXPECT_EQ(answer, "same\nsame\n") << file;
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no JavaScript corpus (libjs-jquery, libjs-bootstrap5, node-typescript)";
}

TEST(WebToolOracle, EsbuildMinifiesOurMinifiedAndBeautifiedStyleSheetsAsTheOriginals) {
    if (!has("esbuild")) GTEST_SKIP() << "esbuild is not installed";
    const auto esbuild = [](const fs::path& file) {
        return run("esbuild --minify --legal-comments=none --loader=css < " + file.string() + " 2>/dev/null");
    };
    int compared = 0;
    for (const fs::path& file : styleCorpus) {
        const std::optional<std::string> source = readFile(file);
        if (!source) continue;
        const auto [expected, status] = esbuild(file);
        ASSERT_EQ(status, 0) << file;
        const SCSSFormatResult scss = SCSSFormatter::minify(*source);
        ASSERT_EQ(scss.error, std::nullopt) << file;
        const SCSSFormatResult scssPretty = SCSSFormatter::beautify(*source);
        ASSERT_EQ(scssPretty.error, std::nullopt) << file;
        const std::pair<std::string_view, std::string> ours[] = {
            {"web minify", WebTool::minifyCSS(*source)},
            {"scss minify", scss.output},
            {"web beautify", WebTool::beautifyCSSImpl(*source, "  ")},
            {"scss beautify", scssPretty.output},
        };
        for (const auto& [engine, text] : ours) {
            const fs::path path = scratch(std::to_string(compared) + "-" + std::to_string(engine.size()) + ".css");
            writeFile(path, text);
            const auto [actual, actualStatus] = esbuild(path);
            fs::remove(path);
            EXPECT_EQ(actualStatus, 0) << engine << " " << file;
            EXPECT_TRUE(withoutCustomPropertyBlanks(actual) == withoutCustomPropertyBlanks(expected))
                << engine << " " << file;
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no style sheet corpus (libjs-bootstrap5)";
}

}  // namespace tinkerdesk
