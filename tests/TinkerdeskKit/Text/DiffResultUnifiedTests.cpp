/*
 * Checks unified diff text in three ways: against exact expected strings, by applying the patch to
 * the old text and comparing with the new one, and by comparing the two routes that produce it.
 * The patch reader is written here and shares just the line splitting with the diff code, so a
 * wrong hunk header or body makes it give up with nullopt. The random tests use fixed seeds, so a
 * failing round comes back on the next run.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {
namespace {

// All three flags are off, and the patch round trip depends on it: a diff that ignored some
// difference could not rebuild the new text.
const DiffOptions plain{false, false, false, DiffGranularity::character};

// With the labels left empty the header falls back to "original" and "changed", which the exact
// texts below rely on.
std::string unified(std::string_view oldText, std::string_view newText, int context = 3,
                    std::string_view oldLabel = "", std::string_view newLabel = "") {
    return DiffTool::compare(oldText, newText, plain, nullptr).unifiedDiff(oldLabel, newLabel, context);
}

// Splits at LF alone and keeps a CR as part of the line, so CRLF text can be compared byte for
// byte. A final LF ends the last line and adds no empty one.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_NE(end, std::string_view::npos) << "every line ends with LF";
        if (end == std::string_view::npos) break;
        out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// from_chars leaves the value alone when there are no digits, so -1 marks an unreadable number.
int number(std::string_view text) {
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A small patch reader: applies unified diff text to the old text's lines the
// way patch tools do, checking each hunk's header against its body. A marker
// after a context or added line means the new text ends without a line break.
std::optional<std::string> applied(std::string_view oldText, std::string_view patch) {
    const DiffTool::SplitLines split = DiffTool::splitLines(oldText);
    const std::vector<std::string> old(split.lines.begin(), split.lines.end());
    const std::vector<std::string> lines = linesOf(patch);
    // An empty patch stands for equal texts. If they did differ, the caller's comparison with the
    // new text would show it.
    if (lines.empty()) return std::string(oldText);
    if (lines.size() < 2 || lines[0].rfind("--- ", 0) != 0 || lines[1].rfind("+++ ", 0) != 0) return std::nullopt;

    std::string out;
    std::size_t copied = 0;  // old lines already taken
    for (std::size_t k = 2; k < lines.size();) {
        const std::string& header = lines[k++];
        if (header.rfind("@@ -", 0) != 0) return std::nullopt;
        // In "@@ -1,3 +1,3 @@" these are 5, 7, 10 and 12. A search that starts at npos finds
        // nothing, so a miss carries through to the last one and a single check of end is enough.
        const std::size_t comma1 = header.find(',', 4), plus = header.find(" +", comma1);
        const std::size_t comma2 = header.find(',', plus), end = header.find(" @@", comma2);
        if (end == std::string::npos) return std::nullopt;
        const int oldStart = number(std::string_view(header).substr(4, comma1 - 4));
        const int oldCount = number(std::string_view(header).substr(comma1 + 1, plus - comma1 - 1));
        const int newCount = number(std::string_view(header).substr(comma2 + 1, end - comma2 - 1));
        // Header lines count from 1. With a count of 0 the start names the line before the
        // insertion: -1,0 means one old line comes first, while -1,3 means none does.
        const auto firstOld = static_cast<std::size_t>(oldCount == 0 ? oldStart : oldStart - 1);
        // Hunks must come in order without overlap. A negative start turns into a huge number in
        // the cast and is caught here as well.
        if (firstOld < copied || firstOld > old.size()) return std::nullopt;
        for (; copied < firstOld; ++copied) out += old[copied] + "\n";
        int seenOld = 0, seenNew = 0;
        char previous = 0;
        // A body line has a mark in front, so text that itself begins with "@@" cannot be taken
        // for the next header.
        for (; k < lines.size() && lines[k].rfind("@@", 0) != 0; ++k) {
            const std::string& line = lines[k];
            if (line == "\\ No newline at end of file") {
                // Each line was added with an LF, which the marker takes back. After a removed
                // line there is nothing to take back, as that line never reached the output.
                if (previous == ' ' || previous == '+') out.pop_back();
                continue;
            }
            previous = line[0];
            const std::string body = line.substr(1);
            if (line[0] == ' ' || line[0] == '-') {
                if (copied >= old.size() || old[copied] != body) return std::nullopt;
                ++copied, ++seenOld;
            }
            if (line[0] == ' ' || line[0] == '+') out += body + "\n", ++seenNew;
        }
        if (seenOld != oldCount || seenNew != newCount) return std::nullopt;
    }
    // Old lines left after the last hunk reach the new text unchanged, including a missing final
    // line break. Without such lines, the marker inside the last hunk has already settled how the
    // text ends.
    const bool tail = copied < old.size();
    for (; copied < old.size(); ++copied) out += old[copied] + "\n";
    if (tail && !split.endsWithNewline) out.pop_back();
    return out;
}

TEST(DiffResultUnified, ExactTexts) {
    struct Case {
        std::string oldText, newText;
        int context;
        std::string expected;
    };
    // Texts that differ just in the final line break still give a removed and an added line, with
    // the marker after the side that lacks it. A negative context acts like 0.
    const std::vector<Case> cases = {
        {"a\nb\nc\n", "a\nB\nc\n", 3, "--- original\n+++ changed\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n"},
        {"", "x\n", 3, "--- original\n+++ changed\n@@ -0,0 +1,1 @@\n+x\n"},
        {"x\n", "", 3, "--- original\n+++ changed\n@@ -1,1 +0,0 @@\n-x\n"},
        {"a", "a\n", 3,
         "--- original\n+++ changed\n@@ -1,1 +1,1 @@\n-a\n\\ No newline at end of file\n+a\n"},
        {"a\n", "a", 3,
         "--- original\n+++ changed\n@@ -1,1 +1,1 @@\n-a\n+a\n\\ No newline at end of file\n"},
        {"a\nb", "x\nb", 3,
         "--- original\n+++ changed\n@@ -1,2 +1,2 @@\n-a\n+x\n b\n\\ No newline at end of file\n"},
        {"a\r\nb\r\n", "a\r\nc\r\n", 3, "--- original\n+++ changed\n@@ -1,2 +1,2 @@\n a\r\n-b\r\n+c\r\n"},
        // Two changes one unchanged line apart: apart at context 0, joined at 1.
        {"a\nb\nc\n", "A\nb\nC\n", 0,
         "--- original\n+++ changed\n@@ -1,1 +1,1 @@\n-a\n+A\n@@ -3,1 +3,1 @@\n-c\n+C\n"},
        {"a\nb\nc\n", "A\nb\nC\n", 1, "--- original\n+++ changed\n@@ -1,3 +1,3 @@\n-a\n+A\n b\n-c\n+C\n"},
        {"a\nb\nc\n", "A\nb\nC\n", -5,
         "--- original\n+++ changed\n@@ -1,1 +1,1 @@\n-a\n+A\n@@ -3,1 +3,1 @@\n-c\n+C\n"},
        // An insertion with no context starts after the line before it.
        {"a\nb\n", "a\nx\nb\n", 0, "--- original\n+++ changed\n@@ -1,0 +2,1 @@\n+x\n"},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nV\n6\n7\n8\n9\n", 2,
         "--- original\n+++ changed\n@@ -3,5 +3,5 @@\n 3\n 4\n-5\n+V\n 6\n 7\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(unified(c.oldText, c.newText, c.context), c.expected) << c.oldText;
}

TEST(DiffResultUnified, NoHunksNoText) {
    EXPECT_EQ(unified("same\n", "same\n"), "");
    EXPECT_EQ(unified("", ""), "");
    EXPECT_EQ(DiffResult::empty().unifiedDiff("a", "b", 3), "");
    // The second flag makes "A" and "a" equal, so there are no hunks, and labels alone must not
    // produce a header.
    const DiffResult ignored = DiffTool::compare("A\n", "a\n", DiffOptions{false, true, false, DiffGranularity::word}, nullptr);
    EXPECT_EQ(ignored.unifiedDiff("a", "b", 3), "");
}

TEST(DiffResultUnified, Labels) {
    struct Case {
        std::string oldLabel, newLabel, header;
    };
    // White space at the ends of a label is trimmed, and a label with nothing left falls back to
    // the default. An LF inside becomes a space, which keeps the header on one line, while a CR
    // stays.
    const std::vector<Case> cases = {
        {"  left.txt \n", "right.txt", "--- left.txt\n+++ right.txt\n"},
        {"a\nb", "\t\n", "--- a b\n+++ changed\n"},
        {" ", "c\r\nd", "--- original\n+++ c\r d\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unified("x\n", "y\n", 3, c.oldLabel, c.newLabel).substr(0, c.header.size()), c.header) << c.oldLabel;
}

TEST(DiffResultUnified, HugeContextCoversEverything) {
    // Adding this context to a line number would overflow an int, so the hunk limits must be
    // clamped to the text.
    EXPECT_EQ(unified("a\nb\nc\n", "a\nB\nc\n", 2'147'483'647),
              "--- original\n+++ changed\n@@ -1,3 +1,3 @@\n a\n-b\n+B\n c\n");
}

// Patching the old text with the diff gives back the new text.
TEST(DiffResultUnified, PatchRoundTrip) {
    SeededGenerator random(77);
    // The double "beta" and the empty line make repeated lines common, so the diff often has
    // several ways to match them.
    const std::vector<std::string> vocabulary = {"alpha", "beta", "gamma", "", "delta", "beta"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> oldLines;
        const auto count = RandomPick::index(25, random);
        for (std::int64_t k = 0; k < count; ++k) oldLines.push_back(vocabulary[RandomPick::index(vocabulary.size(), random)]);
        std::vector<std::string> newLines;
        for (const std::string& line : oldLines) {
            // Of six rolls, 0 drops the line, 1 puts a new line before it, and the rest keep it as
            // it is.
            const auto roll = RandomPick::index(6, random);
            if (roll == 0) continue;
            if (roll == 1) newLines.push_back("inserted" + std::to_string(round));
            newLines.push_back(line);
        }
        if (RandomPick::index(4, random) == 0) newLines.push_back("tail");
        const auto join = [&random](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines) text += line + "\n";
            // If the last line is empty, this removes that line and not the break before it:
            // "alpha\n\n" becomes "alpha\n".
            if (!text.empty() && RandomPick::index(3, random) == 0) text.pop_back();
            return text;
        };
        const std::string oldText = join(oldLines), newText = join(newLines);
        const int context = static_cast<int>(RandomPick::index(4, random));
        const std::string patch = unified(oldText, newText, context);
        const std::optional<std::string> result = applied(oldText, patch);
        ASSERT_TRUE(result.has_value()) << patch;
        EXPECT_EQ(*result, newText) << "old:\n" << oldText << "\npatch:\n" << patch;
    }
}

// The text written from the edit script alone is the result's own, under
// every option and context: pairs with edits anywhere (in long common runs
// too), lines without a final break, CRLF and CR-only texts, empty sides.
TEST(DiffResultUnified, TextFromTheScriptIsTheResultsText) {
    SeededGenerator random(40);
    const std::vector<std::string> vocabulary = {"alpha", "Alpha", "al  pha", "beta\r", "", " beta", "gamma"};
    const std::vector<DiffOptions> optionSets = {
        plain,
        {true, false, false, DiffGranularity::character},
        {false, true, false, DiffGranularity::word},
        {false, false, true, DiffGranularity::character},
        {true, true, true, DiffGranularity::word},
    };
    // Compares the direct text with that of a full result under the same options. The blank second
    // label also tests that both routes fall back to the same default.
    const auto check = [](std::string_view oldText, std::string_view newText, const DiffOptions& options,
                          int context, const std::string& label) {
        const DiffResult result = DiffTool::compareViews(oldText, newText, options, {});
        EXPECT_EQ(DiffTool::unifiedDiff(oldText, newText, options, "old.txt", " ", context),
                  result.unifiedDiff("old.txt", " ", context))
            << label;
    };
    for (const auto& [oldText, newText] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"", "x\n"}, {"x", ""}, {"a\n", "a"}, {"a", "a\n"}, {"same\n", "same\n"},
             {"a\rb\r", "a\rc"}, {"a\nb", "a\rb"}, {"A\n", "a\n"}, {"a\r\nb\r\n", "a\nb\n"}})
        for (const DiffOptions& options : optionSets)
            for (const int context : {-1, 0, 3, 2'147'483'647}) check(oldText, newText, options, context, oldText);
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> oldLines;
        // Every fourth pair long, so its common start and end are trimmed first.
        const auto count = RandomPick::index(round % 4 == 0 ? 300 : 20, random);
        // The number from 0 to 4 varies the lines but still lets them repeat in long texts.
        for (std::int64_t k = 0; k < count; ++k)
            oldLines.push_back(vocabulary[RandomPick::index(vocabulary.size(), random)] + std::to_string(k % 5));
        std::vector<std::string> newLines = oldLines;
        for (auto edits = RandomPick::index(4, random); edits > 0; --edits) {
            // The position may equal the size, which allows an insertion at the end. The check
            // before erase keeps that position from being erased, and also covers a list that is
            // empty.
            const auto at = static_cast<std::ptrdiff_t>(RandomPick::index(newLines.size() + 1, random));
            if (at < static_cast<std::ptrdiff_t>(newLines.size()) && RandomPick::index(2, random) == 0)
                newLines.erase(newLines.begin() + at);
            else
                newLines.insert(newLines.begin() + at, vocabulary[RandomPick::index(vocabulary.size(), random)]);
        }
        const char separator = round % 7 == 0 ? '\r' : '\n';
        const auto join = [&random, separator](const std::vector<std::string>& lines) {
            std::string text;
            for (const std::string& line : lines) text += line + separator;
            if (!text.empty() && RandomPick::index(4, random) == 0) text.pop_back();
            return text;
        };
        const std::string oldText = join(oldLines), newText = join(newLines);
        const DiffOptions& options = optionSets[RandomPick::index(optionSets.size(), random)];
        // Gives contexts from -1 to 3, so the negative case is drawn too.
        const int context = static_cast<int>(RandomPick::index(5, random)) - 1;
        check(oldText, newText, options, context, "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace tinkerdesk
