// Line, word, case, wrap and permission engines over arbitrary bytes: none
// crashes, hangs or throws, and the cheap invariants between them hold.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Text/LineTool.h"
#include "TinkerdeskKit/Text/PermissionsTool.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"
#include "TinkerdeskKit/Text/TextWrap.h"
#include "TinkerdeskKit/Text/WordFrequency.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

// One options byte drives every engine, so its bits are shared and the settings do not vary
// independently. The same input always repeats the same run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    // The first byte picks options; the rest is the text.
    const std::uint8_t options = size > 0 ? data[0] : 0;
    // With no input the pointer is not moved and the text is empty, so data is never stepped past
    // its end.
    const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
    const bool flag = (options & 1) != 0;

    const auto lines = textPackLines(text);
    check(lines == LineTool::lines(text));
    // Empty text has no lines at all, not one empty line.
    check(text.empty() == lines.empty());

    const LineStats stats = LineTool::stats(text);
    check(stats.lines == static_cast<std::int64_t>(lines.size()));
    check(stats.nonEmptyLines <= stats.lines && stats.uniqueLines <= stats.lines);
    check(stats.bytes == static_cast<std::int64_t>(text.size()));

    for (LineOperation operation : allLineOperations) {
        // A fresh generator for each operation, seeded from the options byte, keeps a shuffle
        // independent of the operations before it.
        TextPackSeededRandom random(options);
        const std::string out = LineTool::apply(operation, text, flag, random);
        const auto outLines = LineTool::lines(out);
        // Joined lines split back into the same lines, unless the last one is
        // empty (a final line break is never restored).
        if (out.empty() || out.back() == '\n') continue;
        // These two operations may drop lines, as when dedupe turns "a", "a" into "a", so the
        // count is compared only for the others.
        const bool keepsCount = operation != LineOperation::dedupe && operation != LineOperation::removeEmpty;
        if (keepsCount) check(outLines.size() == lines.size());
        if (operation == LineOperation::sortAscending || operation == LineOperation::sortDescending ||
            operation == LineOperation::sortNatural || operation == LineOperation::shuffle ||
            operation == LineOperation::reverse || operation == LineOperation::sortByLength) {
            // Sorting copies of both lists compares them with repeats counted: "b", "a", "b" may
            // come back in any order but must still hold "b" twice.
            auto a = lines, b = outLines;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            check(a == b);  // a permutation of the lines
        }
        // Uses the same flag that was given to apply, since the order depends on it. Equal
        // neighbours pass, and a single line has no pair to test.
        if (operation == LineOperation::sortNatural)  // each line in order against the next
            for (std::size_t i = 1; i < outLines.size(); ++i)
                check(LineTool::naturalCompare(outLines[i - 1], outLines[i], flag) <= 0);
    }

    std::int64_t words = 0;
    textPackForEachWord(text, nullptr, [&](std::string_view word) {
        // Each word must be a view into text itself, not into a temporary copy.
        check(!word.empty() && word.data() >= text.data() && word.data() + word.size() <= text.data() + text.size());
        ++words;
    });
    // The top three bits give a number from 0 to 7; 0x60 gives 3. The table may leave words out,
    // so its total can be below the plain count but never above it.
    const FrequencyTable table = WordFrequency::words(text, flag, (options & 2) != 0, options >> 5, (options & 4) != 0);
    check(table.total <= words);
    std::int64_t sum = 0;
    for (const auto& row : table.rows) sum += row.count;
    // The rows must account for the whole total, so no counted word may be missing from them.
    check(sum == table.total);
    const FrequencyTable letters = WordFrequency::letters(text, flag, (options & 2) != 0);
    // The header is required even when there are no rows.
    check(WordFrequency::csv(letters.rows, "letter").starts_with("letter,count,percent"));

    (void)textPackUnescape(text);
    (void)TextPackSeededRandom::fromSeedText(text);
    (void)TextPackStopWords::contains(text);

    for (TextCase textCase : allTextCases) {
        (void)TextCaseTool::convert(text, textCase);
        (void)TextCaseTool::convertLines(text, textCase);
    }

    TextWrapOptions wrapOptions;
    // Gives widths from -2 to 21, so zero and negative widths are covered too: options 0 gives -2,
    // 2 gives 0 and 255 gives 13.
    wrapOptions.width = static_cast<std::int64_t>(options % 24) - 2;
    wrapOptions.indent = (options >> 3) & 3;
    wrapOptions.reflow = flag;
    wrapOptions.breakLongWords = (options & 2) != 0;
    wrapOptions.prefix = (options & 4) ? "> " : "";
    const std::string wrapped = TextWrap::wrap(text, wrapOptions);
    (void)TextWrap::unwrap(wrapped, wrapOptions);
    (void)TextWrap::unwrap(text, wrapOptions);
    // The JSON form must carry every setting back unchanged, including a negative width.
    check(TextWrapOptions::fromJSON(wrapOptions.toJSON()) == wrapOptions);

    const auto parsed = PermissionsTool::parse(text, UnixPermissions(0644));
    if (parsed) {
        // Twelve bits at most: the nine read, write and execute bits plus setuid, setgid and
        // sticky.
        check(parsed->mode <= 07777);
        // Every mode reads back from its own octal and listing forms.
        check(PermissionsTool::parse(parsed->octal(), UnixPermissions(0)) == parsed);
        // Reading back passes 0 where the first parse passed 0644, so an equal result shows that
        // the written form carries the mode by itself. The flag varies the listing but must not
        // change what is read.
        check(PermissionsTool::parse(PermissionsTool::lsLine(*parsed, flag), UnixPermissions(0)) == parsed);
    } else {
        check(!parsed.error().message.empty());
    }
    (void)PermissionsTool::looksLikePermissions(text);
    (void)PermissionsTool::umaskDefaults(text);
    return 0;
}
