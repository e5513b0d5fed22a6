// The line diff on large texts: two 100,000-line files with scattered edits
// (the everyday case), and hostile pairs whose search has to give up on its
// budget. Set LINEDIFF_BENCH_DUMP to a folder to also write each pair a
// benchmark runs on there, as NAME-a.txt and NAME-b.txt (scatteredEdits-a.txt,
// ...), for timing other tools on the same files.
// The plain table diff runs on the same pairs: one edit in a large file (the
// prefix and suffix take it all), a middle whose table fits the cell budget,
// and scattered edits whose middle does not.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace {

using namespace tinkerdesk;

constexpr int lineCount = 100'000;
const DiffOptions defaults{false, false, false, DiffGranularity::character};

std::string sourceLine(int index, RandomNumberGenerator& random) {
    static constexpr std::string_view words[] = {"value", "count", "index", "result", "buffer", "total",
                                                 "offset", "length", "return", "if", "for", "while"};
    std::string line(static_cast<std::size_t>(RandomPick::index(4, random)) * 4, ' ');
    const auto wordsInLine = 2 + RandomPick::index(8, random);
    for (std::int64_t w = 0; w < wordsInLine; ++w) {
        line += words[RandomPick::index(std::size(words), random)];
        line += w + 1 < wordsInLine ? " " : "";
    }
    line += " = " + std::to_string(index) + ";";
    return line;
}

// About one line in a hundred is changed, deleted or followed by a new one.
const std::pair<std::string, std::string>& scatteredEdits() {
    static const std::pair<std::string, std::string> texts = [] {
        SeededGenerator random(1);
        std::string oldText, newText;
        for (int k = 0; k < lineCount; ++k) {
            const std::string line = sourceLine(k, random) + "\n";
            oldText += line;
            switch (RandomPick::index(300, random)) {
                case 0: newText += "    changed " + line; break;
                case 1: break;
                case 2: newText += line + "    inserted();\n"; break;
                default: newText += line; break;
            }
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// No line in common: the search runs to its budget and replaces everything.
const std::pair<std::string, std::string>& disjoint() {
    static const std::pair<std::string, std::string> texts = [] {
        std::string oldText, newText;
        for (int k = 0; k < lineCount; ++k) {
            oldText += "old line " + std::to_string(k) + "\n";
            newText += "new line " + std::to_string(k) + "\n";
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// One line repeated against an alternation of it with another: every
// diagonal is a short snake, the worst shape for the search.
const std::pair<std::string, std::string>& repeated() {
    static const std::pair<std::string, std::string> texts = [] {
        std::string oldText, newText;
        for (int k = 0; k < lineCount; ++k) {
            oldText += "same\n";
            newText += k % 2 == 0 ? "same\n" : "other\n";
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// Pairs of long changed lines: every row gets a character-level search.
const std::pair<std::string, std::string>& longLines() {
    static const std::pair<std::string, std::string> texts = [] {
        SeededGenerator random(2);
        std::string oldText, newText;
        for (int k = 0; k < 100; ++k) {
            std::string line;
            for (int c = 0; c < 10'000; ++c) line += static_cast<char>('a' + RandomPick::index(4, random));
            oldText += line + "\n";
            for (int c = 0; c < 10'000; c += 97) line[static_cast<std::size_t>(c)] = 'z';
            newText += line + "\n";
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// Long lines with nothing much in common: each pair's search runs to the
// intra-line budget and gives up.
const std::pair<std::string, std::string>& longUnrelatedLines() {
    static const std::pair<std::string, std::string> texts = [] {
        SeededGenerator random(3);
        std::string oldText, newText;
        for (int k = 0; k < 100; ++k) {
            for (std::string* text : {&oldText, &newText}) {
                for (int c = 0; c < 10'000; ++c) *text += static_cast<char>('a' + RandomPick::index(4, random));
                *text += '\n';
            }
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// Writes the pair as NAME-a.txt and NAME-b.txt into the LINEDIFF_BENCH_DUMP
// folder, when one is set.
void dump(std::string_view name, const std::string& oldText, const std::string& newText) {
    const char* folder = std::getenv("LINEDIFF_BENCH_DUMP");
    if (!folder) return;
    for (const auto& [side, text] : {std::pair{"-a.txt", &oldText}, std::pair{"-b.txt", &newText}}) {
        if (std::FILE* file = std::fopen((std::string(folder) + "/" + std::string(name) + side).c_str(), "wb")) {
            std::fwrite(text->data(), 1, text->size(), file);
            std::fclose(file);
        }
    }
}

void lineDiff(benchmark::State& state, std::string_view name, const std::pair<std::string, std::string>& (*texts)()) {
    const auto& [oldText, newText] = texts();
    dump(name, oldText, newText);
    for (auto _ : state) {
        const DiffResult result = DiffTool::compare(oldText, newText, defaults, [] { return false; });
        benchmark::DoNotOptimize(result.hunks.size());
        state.counters["approximate"] = result.approximate ? 1 : 0;
        state.counters["hunks"] = static_cast<double>(result.hunks.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(oldText.size() + newText.size()));
}

void unifiedDiff(benchmark::State& state) {
    const auto& [oldText, newText] = scatteredEdits();
    const DiffResult result = DiffTool::compare(oldText, newText, defaults, [] { return false; });
    for (auto _ : state) benchmark::DoNotOptimize(result.unifiedDiff("a.txt", "b.txt", 3));
}

// One changed line in the middle of the file.
const std::pair<std::string, std::string>& singleEdit() {
    static const std::pair<std::string, std::string> texts = [] {
        SeededGenerator random(4);
        std::string oldText, newText;
        for (int k = 0; k < lineCount; ++k) {
            const std::string line = sourceLine(k, random) + "\n";
            oldText += line;
            newText += k == lineCount / 2 ? "    changed " + line : line;
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

// 2,000 lines against 2,000 with every other line changed: a table of four
// million cells.
const std::pair<std::string, std::string>& tableMiddle() {
    static const std::pair<std::string, std::string> texts = [] {
        SeededGenerator random(5);
        std::string oldText, newText;
        for (int k = 0; k < 2'000; ++k) {
            const std::string line = sourceLine(k, random) + "\n";
            oldText += line;
            newText += k % 2 == 0 ? line : "    changed " + line;
        }
        return std::pair{std::move(oldText), std::move(newText)};
    }();
    return texts;
}

constexpr std::int64_t tableCells = 4'000'000;

void tableDiff(benchmark::State& state, std::string_view name, const std::pair<std::string, std::string>& (*texts)()) {
    const auto& [oldText, newText] = texts();
    dump(name, oldText, newText);
    for (auto _ : state) {
        const std::vector<DiffLine> lines = DiffTool::diff(oldText, newText, false, tableCells);
        benchmark::DoNotOptimize(lines.size());
        state.counters["lines"] = static_cast<double>(lines.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(oldText.size() + newText.size()));
}

BENCHMARK_CAPTURE(lineDiff, scatteredEdits, "scatteredEdits", scatteredEdits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lineDiff, disjoint, "disjoint", disjoint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lineDiff, repeated, "repeated", repeated)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lineDiff, longLines, "longLines", longLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(lineDiff, longUnrelatedLines, "longUnrelatedLines", longUnrelatedLines)->Unit(benchmark::kMillisecond);
BENCHMARK(unifiedDiff)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableDiff, singleEdit, "singleEdit", singleEdit)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableDiff, tableMiddle, "tableMiddle", tableMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableDiff, scatteredEdits, "scatteredEdits", scatteredEdits)->Unit(benchmark::kMillisecond);

}  // namespace
