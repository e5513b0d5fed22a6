// Lenient JSON parsing of arbitrary bytes under arbitrary option sets: single
// documents, line-separated sequences and the repair report's texts never
// crash, hang or throw, and every report is well-formed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

// A failed check aborts instead of using assert, so it also fires in builds that define NDEBUG,
// and libFuzzer reports the input as a crash. Each input is read three ways, as one document, as a
// sequence and by a bare parser, and the resulting reports and errors go through the shared
// checkers.
void check(bool condition) {
    if (!condition) std::abort();
}

void checkReport(const JSONRepairReport& report) {
    check(report.repairs.size() <= JSONRepairReport::maxListed);
    std::int64_t listedTotal = 0;
    for (std::size_t k = 0; k < report.repairs.size(); ++k) {
        const JSONRepair& repair = report.repairs[k];
        // Ids are positions in the list, counted from 0.
        check(repair.id == static_cast<std::int64_t>(k));
        check(repair.line >= 1 && repair.column >= 1);
        check(report.counts.count(repair.kind) == 1);
        check(!title(repair.kind).empty());
        ++listedTotal;
    }
    // The list is capped, so the total may exceed it but never fall below it.
    check(report.total() >= listedTotal);
    // A kind with no repairs must be absent, not stored as zero, since emptiness is judged by the
    // map having no entries.
    for (const auto& [kind, count] : report.counts) check(count > 0 && !counted(kind, count).empty());
    check(report.isEmpty() == report.counts.empty());
    if (!report.isEmpty()) {
        check(report.summary().starts_with("Repaired "));
        check(!report.detail().empty());
    } else {
        check(report.repairs.empty() && report.detail().empty());
    }
}

void checkError(const JSONParseError& error) {
    check(!error.message.empty());
    // Lines and columns count from 1, offsets from 0.
    check(error.line >= 1 && error.column >= 1 && error.offset >= 0);
    check(!error.description().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first two bytes form a little-endian number cut to ten option bits: 0x05 0xFF gives
    // 0xFF05, then 0x305. An input of just two bytes still tests the empty text.
    const JSONParseOptions options(static_cast<std::uint16_t>((data[0] | (data[1] << 8)) & 0x3FF));
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    const auto single = JSONTool::parse(text, options);
    if (single) {
        checkReport(single->repairs);
        check(single->nodeCount == static_cast<std::int64_t>(single->value.nodeCount()));
    } else {
        checkError(single.error());
    }

    const auto sequence = JSONTool::parseSequence(text, options);
    if (sequence) {
        checkReport(sequence->repairs);
        check(!sequence->documents.empty());
        std::int64_t nodes = 0;
        for (const JSONValue& document : sequence->documents) nodes += static_cast<std::int64_t>(document.nodeCount());
        check(nodes == sequence->nodeCount);
    } else {
        checkError(sequence.error());
    }
    // A text that is one document is also a sequence of one.
    if (single) check(sequence.has_value());

    // The reader's own record, before string unwrapping.
    JSONParser parser(text, options);
    if (parser.parseDocument()) {
        const JSONRepairReport report = parser.repairReport();
        checkReport(report);
        check(report.counts == parser.repairCounts());
        // Offsets pair with the listed repairs, not with the total.
        check(report.repairs.size() == parser.repairOffsets().size());
        for (std::size_t k = 1; k < report.repairs.size(); ++k) {
            const JSONRepair& a = report.repairs[k - 1];
            const JSONRepair& b = report.repairs[k];
            // Equal positions are allowed: 2:5 after 2:5 passes, 2:4 after 2:5 aborts.
            check(a.line < b.line || (a.line == b.line && a.column <= b.column));
        }
    }
    return 0;
}
