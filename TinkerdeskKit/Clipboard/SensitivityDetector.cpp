#include "TinkerdeskKit/Clipboard/SensitivityDetector.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::SensitivityDetector {

namespace {

constexpr std::array<Tool, 7> toolList = {Tool::jwt, Tool::password, Tool::hash, Tool::bcrypt,
                                          Tool::totp, Tool::aes,      Tool::keyPair};

// Vendor prefixes are the published ones: AWS key IDs AKIA (long-term) and
// ASIA (temporary); GitHub ghp_/gho_/ghu_/ghs_/ghr_ and github_pat_; Slack
// xoxb-/xoxa-/xoxp-/xoxr-/xoxs-; Stripe live secret sk_live_ and restricted
// rk_live_; Google AIza. The generic key is "sk-", optionally "proj-" or "ant-".
constexpr std::array<Pattern, 15> patternList = {{
    {"JWT", R"(eyJ[A-Za-z0-9_-]{8,}\.eyJ[A-Za-z0-9_-]{8,}\.[A-Za-z0-9_-]*)"},
    {"private key", R"(-----BEGIN (?:[A-Z0-9]+ )*PRIVATE KEY-----)"},
    {"JWK private key", R"((?s)\A(?=.*["']kty["']\s*:)(?=.*"[dk]"\s*:\s*"))"},
    {"AWS access key", R"(\b(?:AKIA|ASIA)[A-Z0-9]{16}\b)"},
    {"AWS secret", R"((?i)aws_secret_access_key)"},
    {"GitHub token", R"(\b(?:gh[pousr]_[A-Za-z0-9]{30,}|github_pat_[A-Za-z0-9_]{30,}))"},
    {"Slack token", R"(\bxox[abprs]-[A-Za-z0-9-]{10,})"},
    {"Stripe key", R"(\b[sr]k_live_[A-Za-z0-9]{16,})"},
    {"Google API key", R"(\bAIza[A-Za-z0-9_-]{35}\b)"},
    {"API key", R"(\bsk-(?:proj-|ant-)?[A-Za-z0-9_-]{20,})"},
    {"bearer token", R"((?i)\bbearer\s+[A-Za-z0-9._~+/=-]{16,})"},
    {"password assignment",
     R"((?i)\b(?:password|passwd|pwd|secret|api[_-]?key|access[_-]?token|client[_-]?secret)\b["']?\s*[:=]\s*["']?[^\s"',;]{4,})"},
    {"URL credentials", R"([a-z][a-z0-9+.-]*://[^/\s:@]+:[^/\s@]+@)"},
    {"authorization header",
     R"((?i)(?:^|(?<=[\s"'{,]))(?:proxy-authorization|authorization|set-cookie|cookie|x-api-key|x-auth-token)["']?\s*:\s*["']?\S)"},
    {"command-line credentials", R"((?:^|(?<=\s))(?:-u|--user|--proxy-user)(?:\s+|=)?["']?[^\s"':]+:[^\s"']+)"},
}};

// Text every match of a pattern contains (any one of them), so a text
// without it is fully examined without running the engine. For the
// case-insensitive patterns the test ignores ASCII case and holds only for
// ASCII texts (elsewhere case folding reaches further, and the engine runs).
struct RequiredText {
    std::array<std::string_view, 2> anyOf;
    bool ignoringCase = false;
};

constexpr std::array<RequiredText, 15> requiredTexts = {{
    {{"eyJ"}},
    {{"PRIVATE KEY-----"}},
    {{"kty"}},
    {{"AKIA", "ASIA"}},
    {{"aws_secret_access_key"}, true},
    {{"gh", "github_pat_"}},
    {{"xox"}},
    {{"k_live_"}},
    {{"AIza"}},
    {{"sk-"}},
    {{"bearer"}, true},
    {{":", "="}},
    {{"://"}},
    {{":"}},
    {{"-u"}},
}};

bool asciiContainsIgnoringCase(std::string_view text, std::string_view part) {
    auto lower = [](unsigned char c) { return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    return it != text.end();
}

bool mayMatch(const RequiredText& required, std::string_view text, bool ascii) {
    if (required.ignoringCase && !ascii) return true;
    for (std::string_view part : required.anyOf) {
        if (part.empty()) continue;
        if (required.ignoringCase ? asciiContainsIgnoringCase(text, part) : text.find(part) != std::string_view::npos)
            return true;
    }
    return false;
}

struct CompiledPattern {
    std::string_view reason;
    Regex regex;
    RequiredText required;
};

const std::vector<CompiledPattern>& compiled() {
    static std::once_flag once;
    static std::vector<CompiledPattern> list;
    std::call_once(once, [] {
        RegexOptions options;
        options.multiline = true;
        for (std::size_t i = 0; i < patternList.size(); ++i) {
            auto regex = Regex::compile(patternList[i].expression, options);
            if (regex) list.push_back({patternList[i].reason, std::move(*regex), requiredTexts[i]});
        }
    });
    return list;
}

void addOnce(std::vector<std::string>& reasons, std::string_view reason) {
    if (std::find(reasons.begin(), reasons.end(), reason) == reasons.end()) reasons.emplace_back(reason);
}

}  // namespace

std::span<const Tool> sensitiveTools() noexcept { return toolList; }

bool isSensitiveTool(Tool tool) noexcept { return std::find(toolList.begin(), toolList.end(), tool) != toolList.end(); }

std::span<const Pattern> patterns() noexcept { return patternList; }

std::size_t compiledPatternCount() { return compiled().size(); }

std::vector<std::string> reasons(std::string_view text, std::optional<Tool> tool) {
    std::vector<std::string> out;
    try {
        if (tool && isSensitiveTool(*tool)) out.push_back(std::string(title(*tool)) + " inputs");
        std::string_view examined = Unicode::prefixCharacters(text, examinedCharacters);
        const bool ascii = Unicode::isASCII(examined);
        // A budget of the engine's work, never of time: the same text gets
        // the same answer on any machine and under any load.
        const RegexRunLimits limits = RegexRunLimits::withWorkBudget(searchWorkBudget);
        for (const auto& pattern : compiled()) {
            if (!mayMatch(pattern.required, examined, ascii)) continue;
            auto result = pattern.regex.firstMatch(examined, limits);
            if (result.match || result.status != RegexStatus::completed) addOnce(out, pattern.reason);
        }
    } catch (...) {
        // Only memory exhaustion reaches here: say the text was not examined.
        addOnce(out, "unexamined text");
    }
    return out;
}

bool isSensitive(std::string_view text, std::optional<Tool> tool) { return !reasons(text, tool).empty(); }

}  // namespace tinkerdesk::SensitivityDetector
