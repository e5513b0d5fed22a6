// Decoding any bytes as a file never crashes: a text result is valid UTF-8 in
// one of the six encodings, a binary result has a describing sentence and at
// least the hex tool to open it with, and every tool offered accepts the bytes
// or refuses them with a message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Files/FileRouting.h"
#include "TinkerdeskKit/Files/LineStarts.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const ByteView bytes(data, size);
    // The first byte picks the extension, so certificate names are reached too.
    constexpr std::string_view extensions[] = {"", "txt", "der", "CER", "crt", "cert", "json"};
    const std::string_view extension = size == 0 ? "" : extensions[data[0] % std::size(extensions)];

    const FileImport::Content content = FileImport::decode(bytes, extension);
    if (const auto* text = std::get_if<FileImport::TextContent>(&content)) {
        check(Unicode::isValidUTF8(text->text));
        check(FileImport::encodingFromRawValue(FileImport::rawValue(text->encoding)) == text->encoding);
        const LineStarts starts(text->text);
        check(starts.count() >= 1 && starts.offsets().front() == 0);
        check(starts.line(starts.offsets().back()) == starts.count());
    } else {
        const auto& kind = std::get<FileImport::BinaryKind>(content);
        check(!FileImport::describe(kind).empty());
        const auto tools = FileRouting::binaryTools(kind);
        check(!tools.empty() && tools.back() == Tool::hex);
        if (const auto open = FileRouting::openTool(kind)) check(*open == tools.front() || *open == tools[1]);
        for (const Tool tool : tools) {
            const auto input = FileRouting::binaryInput(bytes, tool, kind.isImage() ? std::optional<std::string_view>(kind.mimeType()) : std::nullopt);
            check(input ? Unicode::isValidUTF8(*input) : !input.error().message.empty());
        }
    }
    return 0;
}
