// The native bridge over operation names and inputs: every operation either
// answers or fails with a message, whatever the input and argument.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptNative.h"

namespace {

// Beside plain operation names the table holds odd ones, such as an empty name and one with four
// dotted parts, which must also end in an answer or a message.
constexpr std::array<std::string_view, 32> operations{
    "base64.encode", "base64.decode", "html.encode",  "html.decode", "yaml.load",     "yaml.dump",
    "hash.md5",      "hash.sha1.b64", "hash.sha256",  "hash.sha512.b64", "hmac.md5",  "hmac.sha512",
    "hmac.sha1.b64", "case.camel",    "case.start",   "case.constant", "text.deburr", "text.size",
    "xml.format",    "xml.minify",    "css.format",   "css.minify",    "sql.format",  "sql.minify",
    "json.format",   "json.minify",   "csv.parse",    "csv.delimiter", "hash.x",      "a.b.c.d",
    "",              "case.upper",
};

}  // namespace

// Byte 0 picks the operation, byte 1 says where to split the rest.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > 8192) return 0;
    const std::string_view operation = operations[data[0] % operations.size()];
    // Capping at size - 2 keeps both substr calls in range. With size 10 and a second byte of 3,
    // the call's last parameter gets the first 3 bytes and its second parameter the other 5.
    const std::size_t split = std::min<std::size_t>(data[1], size - 2);
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    auto r = tinkerdesk::ScriptNative::call(operation, rest.substr(split), rest.substr(0, split));
    if (!r && r.error().message.empty()) std::abort();
    return 0;
}
