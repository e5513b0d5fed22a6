/*
 * Calls the pass function once when no usable selection remains, otherwise for the selections from
 * left to right, each pass seeing the text as earlier ones left it. The text is held as UTF-16 so
 * that ranges index it directly, and a running shift moves later selections by the length changes
 * before them. A pass that wrote the full text ends the run with that text; one that only read it
 * ends the run after its own replacement. An error from a pass discards the edits made so far.
 */
#include "TinkerdeskKit/Scripts/ScriptEditPlanner.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ScriptEditPlanner {

namespace {

std::int64_t length16(const std::u16string& units) { return static_cast<std::int64_t>(units.size()); }

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace

// With length 10, the ranges (-2, 5), (2, 4) and (8, 9) become (0, 3) and (8, 2): the first is
// clipped at 0, the second starts inside it and goes, the third is cut at the end. Ranges that
// merely touch are both kept.
std::vector<ScriptTextRange> normalized(const std::vector<ScriptTextRange>& ranges, std::int64_t length) {
    std::vector<ScriptTextRange> sorted = ranges;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ScriptTextRange& a, const ScriptTextRange& b) { return a.location < b.location; });
    std::vector<ScriptTextRange> kept;
    std::int64_t lastEnd = 0;
    for (const ScriptTextRange& r : sorted) {
        std::int64_t start = std::max<std::int64_t>(r.location, 0);
        // Saturating: a hostile length must not wrap around.
        std::int64_t end = r.length > 0 && r.location > INT64_MAX - r.length ? INT64_MAX : r.location + r.length;
        // A negative length would put the end before the start; raising it to the start makes the
        // range empty, and the next line drops it.
        end = std::min(std::max(end, start), length);
        if (start >= end) continue;
        if (!kept.empty() && start < lastEnd) continue;
        kept.push_back({start, end - start});
        lastEnd = end;
    }
    return kept;
}

Expected<ScriptOutcome, ScriptError> run(const ScriptDocument& document, const ScriptPassFunction& pass) {
    std::u16string units = Unicode::toUTF16(document.text);
    std::vector<ScriptTextRange> selections = normalized(document.selections, length16(units));
    std::vector<std::string> infos;

    if (selections.empty()) {
        const bool noSelections = document.selections.empty();
        std::optional<std::int64_t> given;
        // The caret comes from the first selection as the caller listed them, not as sorted, and
        // is clamped to the text. Without selections the script gets no caret.
        if (!noSelections) given = std::clamp<std::int64_t>(document.selections.front().location, 0, length16(units));
        Expected<ScriptPass, ScriptError> result = pass({document.text, std::nullopt, given});
        if (!result) return Unexpected(std::move(result).error());
        ScriptPass& p = *result;
        infos.insert(infos.end(), p.infos.begin(), p.infos.end());
        if (!p.errors.empty()) return Unexpected(ScriptError{joined(p.errors)});
        // A returned text wins over whatever the script did to the full text.
        std::string text = p.returned ? *p.returned : p.full;
        const std::int64_t newLength = static_cast<std::int64_t>(Unicode::utf16Length(text));
        std::int64_t caret;
        // A caret the script reported counts only when it returned no text. Otherwise the given
        // caret stays, or the end of the new text is used when there was none: a returned text of
        // 12 units puts it at 12.
        if (p.returned) caret = noSelections ? newLength : *given;
        else if (p.caret) caret = *p.caret;
        else caret = noSelections ? newLength : *given;
        caret = std::clamp<std::int64_t>(caret, 0, newLength);  // a reported caret is not trusted either way
        const bool changed = !Unicode::textEquals(text, document.text);
        return ScriptOutcome{std::move(text), {{caret, 0}}, std::move(infos), 0, changed};
    }

    std::int64_t shift = 0;
    std::vector<ScriptTextRange> results;
    std::int64_t passes = 0;
    // Moves the infos out, so it may be called only once, as the run returns.
    auto outcome = [&](std::vector<ScriptTextRange> ranges) {
        std::string text = Unicode::fromUTF16(units);
        const bool changed = !Unicode::textEquals(text, document.text);
        return ScriptOutcome{std::move(text), std::move(ranges), std::move(infos), passes, changed};
    };
    for (std::size_t i = 0; i < selections.size(); ++i) {
        // If the selection (0, 3) was replaced by 5 units, shift is 2 and a selection at 5 is now
        // found at 7.
        const std::int64_t start = selections[i].location + shift;
        const std::int64_t end = start + selections[i].length;
        std::string selected = Unicode::fromUTF16(std::u16string_view(units).substr(start, end - start));
        Expected<ScriptPass, ScriptError> result = pass({Unicode::fromUTF16(units), std::move(selected), std::nullopt});
        ++passes;
        if (!result) return Unexpected(std::move(result).error());
        ScriptPass& p = *result;
        infos.insert(infos.end(), p.infos.begin(), p.infos.end());
        if (!p.errors.empty()) return Unexpected(ScriptError{joined(p.errors)});
        // The remaining selections no longer refer to this text, so they are dropped and a caret
        // is left where the current one began, or at the end of a shorter text.
        if (p.fullWritten) {
            const std::int64_t newLength = static_cast<std::int64_t>(Unicode::utf16Length(p.full));
            const bool changed = !Unicode::textEquals(p.full, document.text);
            return ScriptOutcome{p.full, {{std::min(start, newLength), 0}}, std::move(infos), passes, changed};
        }
        std::u16string replacement;
        if (p.returned) replacement = Unicode::toUTF16(*p.returned);
        else if (p.selection) replacement = Unicode::toUTF16(*p.selection);
        else replacement = units.substr(start, end - start);
        units.replace(start, end - start, replacement);
        results.push_back({start, length16(replacement)});
        shift += length16(replacement) - selections[i].length;
        // The script has seen the whole document, so it is not run again for the other selections;
        // they are still returned, moved by the shift.
        if (p.fullRead) {
            for (std::size_t j = i + 1; j < selections.size(); ++j)
                results.push_back({selections[j].location + shift, selections[j].length});
            return outcome(std::move(results));
        }
    }
    return outcome(std::move(results));
}

}  // namespace tinkerdesk::ScriptEditPlanner
