#include "TinkerdeskKit/Misc/LicenseGenTool.h"

#include "TinkerdeskKit/Misc/LicenseGenTexts.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// The views point at string literals, so they can be handed to callers without a lifetime concern.
struct KindRow {
    LicenseKind kind;
    std::string_view raw, spdx, title;
    // True for the kinds whose render() text contains the holder; header() names the holder for
    // every kind.
    bool usesHolder;
};

// Row n must belong to the enumerator with value n, because rowOf() indexes by the enum value. A
// new kind needs its row at the matching position and the array size raised.
constexpr std::array<KindRow, 10> kindTable{{
    {LicenseKind::mit, "MIT", "MIT", "MIT License", true},
    {LicenseKind::apache2, "Apache-2.0", "Apache-2.0", "Apache License 2.0", true},
    {LicenseKind::gpl3, "GPL-3.0", "GPL-3.0-or-later", "GNU GPL v3", false},
    {LicenseKind::lgpl3, "LGPL-3.0", "LGPL-3.0-or-later", "GNU LGPL v3", false},
    {LicenseKind::mpl2, "MPL-2.0", "MPL-2.0", "Mozilla Public License 2.0", false},
    {LicenseKind::bsd2, "BSD-2-Clause", "BSD-2-Clause", "BSD 2-Clause", true},
    {LicenseKind::bsd3, "BSD-3-Clause", "BSD-3-Clause", "BSD 3-Clause", true},
    {LicenseKind::isc, "ISC", "ISC", "ISC License", true},
    {LicenseKind::unlicense, "Unlicense", "Unlicense", "The Unlicense", false},
    {LicenseKind::cc0, "CC0-1.0", "CC0-1.0", "CC0 1.0 Universal", false},
}};

// There is no range check, so kind must be a real enumerator with a row in the table.
const KindRow& rowOf(LicenseKind kind) noexcept { return kindTable[static_cast<std::size_t>(kind)]; }

// Text that is empty after trimming counts as missing: "  " with the fallback "[year]" gives
// "[year]". The result is a copy, independent of the argument.
std::string filled(std::string_view value, std::string_view fallback) {
    const std::string_view trimmed = Unicode::trimmedHorizontal(value);
    return std::string(trimmed.empty() ? fallback : trimmed);
}

// The search resumes behind the inserted text, so a replacement that itself contains the pattern
// is not expanded again. The pattern must not be empty, as an empty one matches everywhere and the
// loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The lines of a published text from the one that starts (after its
// indentation) with `first`, `count` of them, without their indentation.
std::vector<std::string> publishedLines(std::string_view text, std::string_view first, std::size_t count) {
    // The first occurrence of `first` decides, wherever it is in a line. If it does not occur, the
    // result is empty and the caller's notice simply lacks those lines.
    std::vector<std::string> lines;
    std::size_t at = text.find(first);
    if (at == std::string_view::npos) return lines;
    // Steps back to the start of the line holding the match, or to 0 when no line feed comes
    // before it.
    at = text.rfind('\n', at) == std::string_view::npos ? 0 : text.rfind('\n', at) + 1;
    while (lines.size() < count && at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // A line that is empty or all spaces gives npos, which min() cuts to the line's length, so
        // it becomes an empty string. Only spaces count as indentation, not tabs.
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        lines.emplace_back(line);
        // After a last line without a line feed this is one past the size, which ends the loop.
        at = end + 1;
    }
    return lines;
}

// Gives 12 lines when all three passages are found: a blank one, 3 of text, a blank one, the
// address, a blank one and 5 of text.
std::vector<std::string> apacheNotice() {
    const std::string_view text = LicenseGenTexts::apache2();
    std::vector<std::string> lines{""};
    for (std::string& line : publishedLines(text, "Licensed under the Apache License, Version 2.0", 3))
        lines.push_back(std::move(line));
    lines.emplace_back("");
    // publishedLines() strips all indentation, so four spaces are put back to set the address off
    // from the paragraphs.
    for (std::string& line : publishedLines(text, "http://www.apache.org/licenses/LICENSE-2.0", 1))
        lines.push_back("    " + line);
    lines.emplace_back("");
    for (std::string& line : publishedLines(text, "Unless required by applicable law or agreed to in writing, software", 5))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> gnuNotice(const std::string& project, bool lesser) {
    // The trailing space belongs to the word, so the GPL case leaves no double space behind "GNU".
    const std::string L = lesser ? "Lesser " : "";
    // The default name opens two sentences with a capital but stands mid-sentence in the last
    // line, where it must be lower case. A real project name keeps its spelling throughout.
    const std::string name = project == "This program" ? "this program" : project;
    return {
        "",
        project + " is free software: you can redistribute it and/or modify",
        "it under the terms of the GNU " + L + "General Public License as published by",
        "the Free Software Foundation, either version 3 of the License, or",
        "(at your option) any later version.",
        "",
        project + " is distributed in the hope that it will be useful,",
        "but WITHOUT ANY WARRANTY; without even the implied warranty of",
        "MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.  See the",
        "GNU " + L + "General Public License for more details.",
        "",
        "You should have received a copy of the GNU " + L + "General Public License",
        "along with " + name + ".  If not, see <https://www.gnu.org/licenses/>.",
    };
}

std::vector<std::string> mozillaNotice() {
    std::vector<std::string> lines{""};
    for (std::string& line :
         publishedLines(LicenseGenTexts::mpl2(), "This Source Code Form is subject to the terms of the Mozilla Public", 3))
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::string_view rawValue(LicenseKind kind) noexcept { return rowOf(kind).raw; }
std::string_view spdx(LicenseKind kind) noexcept { return rowOf(kind).spdx; }
std::string_view title(LicenseKind kind) noexcept { return rowOf(kind).title; }
bool usesHolder(LicenseKind kind) noexcept { return rowOf(kind).usesHolder; }

// Compares with raw alone, exactly and case-sensitively: "GPL-3.0" gives gpl3, while
// "GPL-3.0-or-later" and "mit" give nullopt.
std::optional<LicenseKind> licenseKind(std::string_view raw) noexcept {
    for (const KindRow& row : kindTable) {
        if (row.raw == raw) return row.kind;
    }
    return std::nullopt;
}

std::string_view rawValue(LicenseComparisonRow::Copyleft copyleft) noexcept {
    switch (copyleft) {
        case LicenseComparisonRow::Copyleft::none: return "None";
        case LicenseComparisonRow::Copyleft::file: return "File";
        case LicenseComparisonRow::Copyleft::library: return "Library";
        case LicenseComparisonRow::Copyleft::strong: return "Strong";
    }
    // Reached only by a value outside the enumerators; leaving out a default case lets compilers
    // warn when a new one is not handled.
    return "None";
}

namespace LicenseGenTool {

std::string render(LicenseKind kind, std::string_view holderText, std::string_view yearText, std::string_view) {
    const std::string holder = filled(holderText, "[fullname]");
    const std::string year = filled(yearText, "[year]");
    switch (kind) {
        case LicenseKind::mit:
            return "MIT License\n\nCopyright (c) " + year + " " + holder + "\n\n" +
                   std::string(LicenseGenTexts::mitPermission());
        case LicenseKind::apache2: {
            std::string text(LicenseGenTexts::apache2());
            replaceAll(text, "Copyright [yyyy] [name of copyright owner]", "Copyright " + year + " " + holder);
            return text + "\n";
        }
        case LicenseKind::gpl3: return std::string(LicenseGenTexts::gpl3());
        case LicenseKind::lgpl3: return std::string(LicenseGenTexts::lgpl3());
        case LicenseKind::mpl2: return std::string(LicenseGenTexts::mpl2());
        case LicenseKind::unlicense: return std::string(LicenseGenTexts::unlicense());
        case LicenseKind::cc0: return std::string(LicenseGenTexts::cc0());
        case LicenseKind::bsd2:
        case LicenseKind::bsd3: {
            const bool three = kind == LicenseKind::bsd3;
            // BSD puts a comma between year and holder, unlike MIT and ISC. Each piece ends in one
            // line feed, so the extra "\n" makes the blank line before the next.
            std::string text = std::string(three ? "BSD 3-Clause License" : "BSD 2-Clause License") +
                               "\n\nCopyright (c) " + year + ", " + holder + "\n\n" +
                               std::string(LicenseGenTexts::bsdConditions()) + "\n";
            if (three) text += std::string(LicenseGenTexts::bsdClause3()) + "\n";
            return text + std::string(LicenseGenTexts::bsdDisclaimer());
        }
        case LicenseKind::isc:
            return "ISC License\n\nCopyright (c) " + year + " " + holder + "\n\n" +
                   std::string(LicenseGenTexts::iscPermission());
    }
    return {};
}

std::string header(LicenseKind kind, std::string_view holderText, std::string_view yearText,
                   std::string_view projectText, std::string_view comment) {
    const std::string holder = filled(holderText, "[fullname]");
    const std::string year = filled(yearText, "[year]");
    const std::string project = filled(projectText, "This program");
    std::vector<std::string> lines{"SPDX-License-Identifier: " + std::string(spdx(kind))};
    if (kind == LicenseKind::unlicense || kind == LicenseKind::cc0)
        lines.push_back(holder + " has dedicated this work to the public domain.");
    else
        lines.push_back("Copyright (c) " + year + " " + holder);
    std::vector<std::string> notice;
    if (kind == LicenseKind::apache2) notice = apacheNotice();
    else if (kind == LicenseKind::gpl3 || kind == LicenseKind::lgpl3) notice = gnuNotice(project, kind == LicenseKind::lgpl3);
    else if (kind == LicenseKind::mpl2) notice = mozillaNotice();
    for (std::string& line : notice) lines.push_back(std::move(line));

    std::string out;
    for (const std::string& line : lines) {
        out += comment;
        // Empty lines get the marker alone, without a trailing space: with "//" they come out as
        // "//", others as "// text". The marker is used as given, not trimmed, and nothing closes
        // a block comment.
        if (!line.empty()) out += " " + line;
        out += '\n';
    }
    return out;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The rows follow the order of kindTable.
const std::vector<LicenseComparisonRow>& comparison() {
    using C = LicenseComparisonRow::Copyleft;
    // The values are positional, and the three flags share a type, so swapping two of them would
    // still compile.
    static const std::vector<LicenseComparisonRow> rows = {
        {LicenseKind::mit, C::none, false, true, false, "Short and permissive: do anything, keep the notice."},
        {LicenseKind::apache2, C::none, true, true, true, "Permissive with an explicit patent grant; mark changed files."},
        {LicenseKind::gpl3, C::strong, true, true, true, "Derivatives must be GPL and ship source."},
        {LicenseKind::lgpl3, C::library, true, true, true,
         "Changes to the library stay LGPL; apps may link to it under any licence."},
        {LicenseKind::mpl2, C::file, true, true, false, "Changed MPL files stay open; combine freely with other code."},
        {LicenseKind::bsd2, C::none, false, true, false, "Like MIT, in two clauses."},
        {LicenseKind::bsd3, C::none, false, true, false, "BSD-2 plus: no endorsement using the authors\u2019 names."},
        {LicenseKind::isc, C::none, false, true, false, "Functionally MIT, with simpler wording (npm\u2019s default)."},
        {LicenseKind::unlicense, C::none, false, false, false, "Public-domain dedication; no conditions at all."},
        {LicenseKind::cc0, C::none, false, false, false,
         "Public-domain dedication with a fallback licence; best for data and docs."},
    };
    return rows;
}

}  // namespace LicenseGenTool

}  // namespace tinkerdesk
