// Reading an autostart entry of arbitrary bytes: never crashes or hangs; the
// arguments read from its Exec line quote back to a line that reads the same;
// and an entry written for the input as an executable path reads back that
// path, on, whatever the path holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/AutostartEntry.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const AutostartEntry::Fields fields = AutostartEntry::read(text);
    if (fields.exec) {
        if (const auto arguments = AutostartEntry::execArguments(*fields.exec)) {
            std::string line;
            for (const std::string& argument : *arguments) {
                if (!line.empty()) line += ' ';
                line += AutostartEntry::quoteExecArgument(argument);
            }
            check(AutostartEntry::execArguments(line) == arguments);
        }
    }

    // A path never holds a NUL byte.
    if (text.find('\0') == std::string_view::npos) {
        const AutostartEntry::Fields written = AutostartEntry::read(AutostartEntry::make(text));
        check(AutostartEntry::startsAtLogin(written) && written.exec.has_value());
        const auto arguments = AutostartEntry::execArguments(*written.exec);
        check(arguments && arguments->size() == 1 && arguments->front() == text);
    }
    return 0;
}
