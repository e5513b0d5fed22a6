// The path standardising behind the PATH test: never crashes; standardising
// twice changes nothing; an absolute result has no ".", ".." or empty
// component; a folder is always on a PATH made of itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "TinkerdeskKit/CLI/CLIInstall.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string once = CLIInstall::standardize(text, "/home/me");
    check(CLIInstall::standardize(once, "/home/me") == once || once.starts_with("~"));
    if (once.starts_with('/')) {
        check(once == "/" || !once.ends_with('/'));
        check(once.find("//") == std::string::npos);
        check(once.find("/./") == std::string::npos && once.find("/../") == std::string::npos);
        check(!once.ends_with("/.") && !once.ends_with("/.."));
    }
    if (!text.empty() && text.find(':') == std::string::npos) check(CLIInstall::isOnPath(text, text, "/home/me"));
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos) {
        (void)CLIInstall::isOnPath(text.substr(0, colon), std::string_view(text).substr(colon + 1), std::nullopt);
    }
    return 0;
}
