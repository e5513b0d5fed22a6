/*
 * Reads a folder of .js files into scripts, ranks them for a query and runs one by name. load
 * picks and reads the files and hands each text to parse, which starts from defaults taken from
 * the file name and lets a block header, or failing that a line header, overwrite them. ranked
 * works on a list already loaded and returns copies. The runner loads the folder anew at each call
 * and passes the script it finds to ScriptEngine. A bias set by a header is kept finite and
 * between -10 and 10, which the sorting in ranked relies on.
 */
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Collation.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Scripts/EmbeddedScripts.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Search/FuzzyMatcher.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Transforms/SecureFile.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::ScriptLibrary {

namespace {

// Reads a number that fills the whole text, fractions and exponents included: "2.5" gives 2.5,
// while "2.5x" and "" give nothing. The leading plus is taken off by hand because from_chars
// refuses one. "inf" and "nan" do parse, so callers have to test for a finite value.
std::optional<double> wholeNumber(std::string_view s) {
    double value = 0;
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Missing, infinite and NaN values become 0 and the rest is held to the range, so 25 gives 10. A
// NaN let through would break the ordering that the comparisons in ranked need.
double clampedBias(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return 0;
    return std::clamp(*value, -10.0, 10.0);
}

// Empty pieces are kept: "a,,b" gives three pieces and an empty text gives one. Callers drop what
// they don't want.
std::vector<std::string> split(std::string_view s, char separator) {
    std::vector<std::string> out;
    for (;;) {
        std::size_t at = s.find(separator);
        out.emplace_back(s.substr(0, at));
        if (at == std::string_view::npos) return out;
        s.remove_prefix(at + 1);
    }
}

// Every comma that only white space separates from a closing brace or bracket.
std::string withoutTrailingCommas(std::string_view json) {
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] == ',') {
            std::size_t j = i + 1;
            while (j < json.size() && (json[j] == ' ' || json[j] == '\t' || json[j] == '\n' || json[j] == '\r')) ++j;
            // Leaves out just the comma; the white space behind it is copied by the next rounds,
            // so "[1, ]" becomes "[1 ]".
            if (j < json.size() && (json[j] == '}' || json[j] == ']')) continue;
        }
        out += json[i];
    }
    return out;
}

// A key that is absent or of the wrong type leaves the field as parse set it, and an empty name
// keeps the one from the file name. Bias differs: a value that is present but can't be read as a
// number sets 0.
void applyBlock(UserScript& script, const JSONValue& header) {
    if (!header.isObject()) return;
    if (const JSONValue* v = header.find("name"); v && v->isString() && !v->stringValue()->empty())
        script.name = std::string(*v->stringValue());
    if (const JSONValue* v = header.find("description"); v && v->isString())
        script.description = std::string(*v->stringValue());
    if (const JSONValue* v = header.find("author"); v && v->isString()) script.author = std::string(*v->stringValue());
    if (const JSONValue* v = header.find("tags"); v && v->isString()) {
        script.tags.clear();
        // Pieces are trimmed before the test for empty, so "a, ,b" gives the two tags a and b.
        for (const std::string& piece : split(*v->stringValue(), ',')) {
            std::string_view tag = ASCII::trimmed(piece, ASCII::spacesAndTabs);
            if (!tag.empty()) script.tags.emplace_back(tag);
        }
    }
    if (const JSONValue* v = header.find("bias")) {
        if (v->isNumber()) script.bias = clampedBias(v->doubleValue());
        else if (v->isString()) script.bias = clampedBias(wholeNumber(*v->stringValue()));
        else script.bias = 0;
    }
}

// True when the text had a block header to read (whether or not it parsed).
bool readBlockHeader(UserScript& script, std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    text.remove_prefix(start);
    if (!text.starts_with("/**")) return false;
    const std::size_t close = text.find("**/", 1);
    if (close == std::string_view::npos) return false;
    if (close < 3) return true;  // "/**/": the close is part of the opening; no header
    // The body is what lies between the two three-character markers. The span then runs from its
    // first opening brace to its last closing one, so words around the object are ignored.
    const std::string_view body = text.substr(3, close - 3);
    const std::size_t open = body.find('{'), last = body.rfind('}');
    // A closing brace that comes before the first opening one would make the length of the span
    // wrap around, so it counts as no object.
    if (open == std::string_view::npos || last == std::string_view::npos || last < open) return true;
    const std::string_view span = body.substr(open, last - open + 1);
    Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(span);
    // The strict parse goes first, so a header that is valid JSON keeps its commas, even one
    // inside a string just before a brace. The comma remover doesn't know strings and gets its
    // turn only after a failure.
    if (!parsed) parsed = JSONTool::parse(withoutTrailingCommas(span));
    if (parsed) applyBlock(script, *parsed);
    return true;
}

// Reads "// @key value" lines until the first line that is neither blank nor such a comment, or
// until 30 lines have been examined. Empty lines don't count towards the 30, but lines holding
// only white space do. A later @name replaces an earlier one.
void readLineHeader(UserScript& script, std::string_view text) {
    std::size_t examined = 0;
    for (const std::string& raw : split(text, '\n')) {
        if (raw.empty()) continue;
        if (++examined > 30) return;
        std::string_view line = ASCII::trimmed(raw, ASCII::spacesTabsAndCarriageReturns);
        if (line.empty()) continue;
        if (!line.starts_with("//")) return;
        line = ASCII::trimmed(line.substr(2), ASCII::spacesTabsAndCarriageReturns);
        // A key needs a space or tab behind it, so "@names x" is not taken for "@name". Since the
        // line is already trimmed, a bare "@name" gives nothing and the name from the file stays.
        auto value = [&](std::string_view key) -> std::optional<std::string_view> {
            if (!line.starts_with(key) || line.size() == key.size() ||
                (line[key.size()] != ' ' && line[key.size()] != '\t'))
                return std::nullopt;
            return ASCII::trimmed(line.substr(key.size()), ASCII::spacesTabsAndCarriageReturns);
        };
        if (auto v = value("@name")) {
            script.name = std::string(*v);
        } else if (auto v = value("@description")) {
            script.description = std::string(*v);
        } else if (auto v = value("@tags")) {
            script.tags.clear();
            for (const std::string& piece : split(*v, ','))
                if (!piece.empty()) script.tags.emplace_back(ASCII::trimmed(piece, ASCII::spacesTabsAndCarriageReturns));
        } else if (auto v = value("@bias")) {
            std::optional<double> n = wholeNumber(*v);
            // Unlike in the block form, a bias that can't be read or isn't finite leaves the
            // earlier value in place.
            if (n && std::isfinite(*n)) script.bias = std::clamp(*n, -10.0, 10.0);
        }
    }
}

bool nameLess(const UserScript& a, const UserScript& b) { return Collation::standardLess(a.name, b.name); }

}  // namespace

const std::vector<std::pair<std::string, std::string>>& samples() {
    // Never destroyed: the application installs the samples on a queue whose
    // thread may still be writing them while the process exits, after the
    // static objects have been destroyed.
    static const auto* const list = [] {
        auto* out = new std::vector<std::pair<std::string, std::string>>;
        for (const char* name : {"Reverse Characters.js", "Count Characters.js", "Sort JSON Keys.js", "Markdown Quote.js"})
            out->emplace_back(name, std::string(EmbeddedScripts::file(std::string("samples/") + name)));
        return out;
    }();
    return *list;
}

UserScript parse(std::string_view source, std::string_view fileName) {
    UserScript script;
    script.id = std::string(fileName);
    script.name = std::filesystem::path(std::string(fileName)).stem().string();
    script.source = std::string(source);
    // The defaults above must be set first, since a header overwrites just what it mentions. A
    // block header, even one that didn't parse, keeps the line form from being read.
    if (!readBlockHeader(script, source)) readLineHeader(script, source);
    return script;
}

std::vector<UserScript> load(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(directory, error), end;
    for (; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with('.')) continue;
        std::string extension = it->path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (extension == ".js") names.push_back(std::move(name));
    }
    // Covers a folder that couldn't be opened and also a listing that broke off midway, whose
    // names are dropped.
    if (error) return {};
    // Names that collate as equal fall back to byte order, so the result doesn't depend on the
    // order in which the folder lists its files.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = Collation::standardCompare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    // Cut after the sort, so the same first 200 names stay from one load to the next. A file
    // skipped further down has still used up its place.
    if (names.size() > maxScripts) names.resize(maxScripts);

    std::vector<UserScript> scripts;
    for (const std::string& name : names) {
        // Regular files only, their size taken from the open file: a named
        // pipe or a device called x.js is skipped without waiting or reading.
        auto file = FileAccess::ReadableFile::open(directory / name);
        if (!file) continue;
        auto status = file->status();
        if (!status || status->type != FileAccess::FileType::regular) continue;
        if (static_cast<std::uint64_t>(status->size) > maxScriptBytes) continue;
        // One byte more than the cap is asked for, so a file that grew after its size was taken
        // shows itself by filling that byte and is skipped.
        auto bytes = file->read(maxScriptBytes + 1, static_cast<std::uint64_t>(status->size));
        if (!bytes || bytes->size() > maxScriptBytes) continue;
        std::string text(bytes->begin(), bytes->end());
        if (!Unicode::isValidUTF8(text)) continue;
        scripts.push_back(parse(text, name));
    }
    return scripts;
}

std::vector<UserScript> ranked(const std::vector<UserScript>& scripts, std::string_view query) {
    std::string_view q = query;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!q.empty() && blank(q.front())) q.remove_prefix(1);
    while (!q.empty() && blank(q.back())) q.remove_suffix(1);

    if (q.empty()) {
        std::vector<UserScript> out = scripts;
        // Higher bias first, then name; scripts equal in both keep the order they came in.
        std::stable_sort(out.begin(), out.end(), [](const UserScript& a, const UserScript& b) {
            if (a.bias != b.bias) return a.bias > b.bias;
            return nameLess(a, b);
        });
        return out;
    }
    const std::string lowerQuery = Unicode::lowercased(q);
    std::vector<std::pair<double, const UserScript*>> scored;
    for (const UserScript& script : scripts) {
        // Name and tags compete for the best match, a tag at 0.7 of its score. A name score of 40
        // with bias 1 ends as 90, a tag score of 40 with bias 2 as 28 + 100 = 128.
        std::optional<double> best;
        if (auto m = FuzzyMatcher::match(q, script.name)) best = static_cast<double>(m->score);
        for (const std::string& tag : script.tags) {
            if (auto m = FuzzyMatcher::match(q, tag)) {
                const double s = static_cast<double>(m->score) * 0.7;
                if (!best || s > *best) best = s;
            }
        }
        // The description is looked at only when name and tags both failed, by plain lower-case
        // substring search, and is worth a flat 5. Without that match too the script is dropped,
        // whatever its bias.
        if (!best) {
            if (script.description.empty() ||
                Unicode::lowercased(script.description).find(lowerQuery) == std::string::npos)
                continue;
            best = 5;
        }
        // Keeps a pointer into the caller's list, so the sort moves no scripts; the copies are
        // made once the order is known.
        scored.emplace_back(script.bias * 50 + *best, &script);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return nameLess(*a.second, *b.second);
    });
    std::vector<UserScript> out;
    out.reserve(scored.size());
    for (const auto& [score, script] : scored) out.push_back(*script);
    return out;
}

Expected<void, std::string> installSamples(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return Unexpected(error.message());
    std::filesystem::directory_iterator it(directory, error), end;
    // A single ".js" entry, whatever its kind, leaves the folder as it is, and that counts as
    // success.
    for (; !error && it != end; it.increment(error))
        if (it->path().filename().string().ends_with(".js")) return {};
    for (const auto& [name, text] : samples()) {
        auto written = SecureFile::write(ByteView(reinterpret_cast<const Byte*>(text.data()), text.size()),
                                         directory / name);
        // The first write that fails ends the call; samples written before it stay in the folder.
        if (!written) return Unexpected(written.error().message);
    }
    return {};
}

// The object never() refers to has to outlive the runner, since the other overload keeps its
// address.
ScriptStepRunner makeUserScriptRunner(std::filesystem::path scriptsDirectory) {
    return makeUserScriptRunner(std::move(scriptsDirectory), CancellationToken::never());
}

ScriptStepRunner makeUserScriptRunner(std::filesystem::path scriptsDirectory, const CancellationToken& token) {
    return [folder = std::move(scriptsDirectory), token = &token](std::string_view scriptName,
                                                  std::string_view input) -> Expected<std::string, std::string> {
        // Loading at each call lets edits to the folder take effect without a new runner. One pass
        // tests name and file name together, so an earlier script matching by file name wins over
        // a later one matching by name.
        const std::vector<UserScript> scripts = load(folder);
        // The first in library order whose name, or else whose file name, is the one asked for.
        auto found = std::find_if(scripts.begin(), scripts.end(),
                                  [&](const UserScript& s) { return s.name == scriptName || s.id == scriptName; });
        if (found == scripts.end())
            return Unexpected("No script named \u201C" + MessageQuote::excerpt(scriptName) + "\u201D in " + folder.string());
        auto result = ScriptEngine::run(*found, input, folder, ScriptEngine::defaultTimeout, *token);
        if (!result) return Unexpected(std::move(result).error().message);
        return std::move(*result);
    };
}

}  // namespace tinkerdesk::ScriptLibrary
