// The command line over generated argument lists and inputs, with a fake
// host: never crashes, hangs or throws; every output keeps the stream rules
// (a failure prints nothing on standard output and one "tinkerdesk: " line
// set on standard error; a success prints nothing on standard error), and no
// control byte of the input reaches standard error, where a terminal would act
// on it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Line breaks and tabs are the messages' own layout; any other C0 byte, DEL or
// a C1 control in UTF-8 (C2 80 to C2 9F) can only have come from the input
// unescaped.
bool holdsControlBytes(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) return true;
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

}  // namespace

// Layout: arguments separated by NUL bytes, then (after a 0x01 byte) the piped input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8 * 1024) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\x01');
    const std::string head = bytes.substr(0, split);
    std::optional<std::string> piped;
    if (split != std::string::npos) piped = bytes.substr(split + 1);

    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= head.size();) {
        const std::size_t end = std::min(head.find('\0', start), head.size());
        if (end > start || !head.empty()) arguments.push_back(head.substr(start, end - start));
        start = end + 1;
        if (arguments.size() > 16) break;
    }
    // uuid draws from the clock and could ask for 10,000 identifiers; its parsing is what matters here.
    if (!arguments.empty() && arguments.front() == "uuid") {
        for (const std::string& a : arguments)
            if (a.size() > 2 && a.find_first_not_of("+0123456789") == std::string::npos) return 0;
    }

    CLIEnvironment environment;
    int stdinReads = 0;
    environment.readStdin = [&] {
        ++stdinReads;
        return piped;
    };
    environment.readFile = [&](const std::string& path) -> Expected<std::string, std::string> {
        if (path == "f") return piped.value_or("file");
        return Unexpected(std::string("No such file or directory"));
    };
    environment.recipes = [] {
        return std::vector<Recipe>{Recipe(UUID(), "R", {PipelineStep(UUID(), TransformID::upper)},
                                          std::chrono::system_clock::time_point())};
    };
    environment.now = std::chrono::system_clock::time_point(std::chrono::seconds(1'767'225'600));
    environment.version = "1.0";

    const CLIOutput output = TinkerdeskCLI::run(arguments, environment);
    check(stdinReads <= 1);
    check(!holdsControlBytes(output.stderrText));
    if (output.exitCode == 0) {
        check(output.stderrText.empty());
    } else {
        check(output.exitCode == 1 || output.exitCode == 64 || output.exitCode == 66);
        check(output.stdoutText.empty());
        check(!output.stderrText.empty() && output.stderrText.back() == '\n');
        check(output.stderrText.starts_with("tinkerdesk: ") || output.stderrText.starts_with("Usage: "));
    }
    return 0;
}
