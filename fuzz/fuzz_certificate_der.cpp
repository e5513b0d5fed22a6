// The DER reader and the X.509 decoder over arbitrary bytes: every result is
// a certificate or one of the engine's messages, every element read lies
// inside its bound, and the report of whatever decodes can be written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "TinkerdeskKit/Certificates/CertificateDecoder.h"
#include "TinkerdeskKit/Certificates/CertificateReport.h"
#include "TinkerdeskKit/Certificates/DERReader.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

// Walks every element the reader accepts, depth first, checking the invariant.
void walk(ByteView bytes, std::int64_t from, std::int64_t to, int depth) {
    const auto run = CertificateTool::readElements(from, to, bytes);
    if (!run) {
        check(!run.error().message.empty());
        return;
    }
    check(static_cast<std::int64_t>(run->size()) <= CertificateTool::maxElementsPerRun);
    std::int64_t expected = from;
    for (const auto& element : *run) {
        check(element.headerStart == expected);
        check(element.headerStart + 2 <= element.start && element.start <= element.end && element.end <= to);
        expected = element.end;
        if (element.tag == CertificateTool::DERTag::objectIdentifier) (void)CertificateTool::oidString(element.content(bytes));
        if (depth < 16) walk(bytes, element.start, element.end, depth + 1);
    }
    check(expected == to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const ByteView bytes(data, size);
    walk(bytes, 0, static_cast<std::int64_t>(size), 0);
    (void)CertificateTool::oidString(bytes);

    const auto info = CertificateTool::decode(bytes, {});
    if (!info) {
        check(!info.error().message.empty());
        return 0;
    }
    check(info->derByteCount == static_cast<std::int64_t>(size));
    check(info->sha256.size() == 95 && info->sha1.size() == 59);
    const std::string report = CertificateTool::report(*info, {});
    check(report.rfind("Subject:      ", 0) == 0 && report.back() != '\n');
    return 0;
}
