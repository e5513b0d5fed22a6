// Previewing a file of arbitrary bytes as each kind, whole and from its
// head: never crashes, hangs or throws, the result is well formed, and
// whole JSON and GeoJSON read in one pass give what reading them through a
// tree gives. The
// first byte picks the kind (low bits) and whether the file is said to be
// larger than the bytes given (bit 3).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkCode(const QuickLookCode& code) {
    const auto length = static_cast<std::int64_t>(Unicode::utf16Length(code.text));
    for (const SyntaxToken& token : code.tokens)
        check(token.location >= 0 && token.length >= 0 && token.location + token.length <= length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kinds = allQuickLookFileKinds();
    const QuickLookFileKind kind = kinds[data[0] % kinds.size()];
    const bool head = (data[0] & 0x08) != 0;
    const ByteView bytes(data + 1, size - 1);
    const std::int64_t fileSize =
        static_cast<std::int64_t>(bytes.size()) + (head ? QuickLookPreview::fullPreviewLimit + 1 : 0);

    const QuickLookPreviewResult result =
        QuickLookPreview::build(bytes, fileSize, kind, std::chrono::system_clock::time_point{});
    check(result.kind == kind);
    if (kind == QuickLookFileKind::json || kind == QuickLookFileKind::geoJSON)
        check(result == QuickLookPreview::buildThroughTree(bytes, fileSize, kind, std::chrono::system_clock::time_point{}));
    check(result.chip.starts_with(label(kind)));
    if (const auto* code = std::get_if<QuickLookCode>(&result.body)) {
        checkCode(*code);
        check(Unicode::isValidUTF8(code->text));
        if (head) check(result.isTruncated && !code->error);
    } else if (const auto* token = std::get_if<QuickLookPreviewResult::Token>(&result.body)) {
        checkCode(token->header);
        checkCode(token->payload);
    } else if (const auto* failure = std::get_if<QuickLookPreviewResult::Failure>(&result.body)) {
        check(!failure->text.empty());
    } else {
        check(!std::get<QuickLookPreviewResult::Certificates>(result.body).list.empty());
    }
    return 0;
}
