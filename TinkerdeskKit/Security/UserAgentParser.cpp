/*
 * Turns browser identification headers into rows naming browser, engine, operating system, device
 * and, where one matches, the bot or HTTP library behind them. parseLine wraps one line in a
 * Header, which speeds up token searches and caches comment positions, then runs the browser,
 * engine, system and device passes over it. matchClient comes last because its result overwrites
 * fields those passes have set. Detection is driven by ordered tables and ordered tests in which
 * the first hit wins, so moving an entry can change results. parseBatch applies this to each
 * non-blank line of a text, and tsv writes the rows out.
 */
#include "TinkerdeskKit/Security/UserAgentParser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

// The fallback handed to value_or when a token is absent, so the version field becomes empty text.
constexpr std::string_view npos_view{};
constexpr std::size_t npos = std::string_view::npos;

// With one side empty the other is returned alone, so a browser without a version gives "Safari"
// and not "Safari " with a trailing space.
std::string joined(const std::string& a, const std::string& b, std::string_view separator = " ") {
    if (a.empty()) return b;
    if (b.empty()) return a;
    std::string out = a;
    out += separator;
    out += b;
    return out;
}

// Letters, "_" and "-" count so that "1.8.0_392" or "17_2_1" stays whole. A space, "/", ";" or ")"
// ends the version.
bool versionChar(char c) noexcept {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-';
}

// The version text starting at i.
std::string_view versionAt(std::string_view ua, std::size_t i) noexcept {
    // Callers pass the position just past a token, which can be the end of the text. Beyond the
    // end substr would throw, and in a noexcept function that ends the process.
    if (i >= ua.size()) return {};
    std::size_t end = i;
    while (end < ua.size() && versionChar(ua[end])) ++end;
    // Trailing punctuation is dropped next, so "8.4.0-" gives "8.4.0". The view points into the
    // header text and lives only as long as that text does.
    std::string_view v = ua.substr(i, end - i);
    while (!v.empty() && (v.back() == '.' || v.back() == '-' || v.back() == '_')) v.remove_suffix(1);
    // A version starts with a digit; "Safari/ unknown" has none.
    if (v.empty() || v.front() < '0' || v.front() > '9') return {};
    return v;
}

// The version after "token" (which ends in "/" or " ") wherever it first
// occurs; nothing when the token is absent.
std::optional<std::string_view> tokenVersion(std::string_view ua, std::string_view token) noexcept {
    // There are three outcomes: nullopt when the token is absent, an empty view when it is there
    // without a readable version, and the version itself. Callers rely on the difference, since a
    // token without a version still names its browser.
    const std::size_t at = ua.find(token);
    if (at == npos) return std::nullopt;
    return versionAt(ua, at + token.size());
}

// Apple systems write their versions with underscores: "17_2_1" becomes "17.2.1".
std::string dotted(std::string_view version) {
    std::string out(version);
    std::replace(out.begin(), out.end(), '_', '.');
    return out;
}

bool has(std::string_view ua, std::string_view token) noexcept { return ua.find(token) != npos; }

// One header with the pairs of adjacent characters it holds (lower-cased,
// hashed into 4,096 bits). Most of the rules' tokens are absent from any one
// header; a pair missing from the set rules a token out without a search.
struct Header {
    // A view of the caller's text, not a copy, so that text must outlive the Header and the
    // version views taken from it.
    std::string_view text;
    // Searches run in this copy while names and versions are cut from text at the same offsets, so
    // both must keep the same length.
    std::string lower;
    std::uint64_t pairs[64] = {};

    // Both characters are folded to lower case, so one set serves lower-case needles and
    // mixed-case tokens alike. For "ab": 97 * 61 + 98 = 6015, and 6015 & 4095 = 1919, which is bit
    // 63 of word 29. Two pairs sharing a bit cost an extra search but cannot hide a token.
    static unsigned pair(char a, char b) noexcept {
        return (static_cast<unsigned char>(ASCII::lower(a)) * 61u + static_cast<unsigned char>(ASCII::lower(b))) & 4095u;
    }

    // Starting at 1 pairs each character with the one before it, so a header of zero or one
    // character records nothing and the loop does not run.
    explicit Header(std::string_view ua) : text(ua), lower(ASCII::lowercased(ua)) {
        for (std::size_t i = 1; i < ua.size(); ++i) {
            const unsigned p = pair(ua[i - 1], ua[i]);
            pairs[p >> 6] |= std::uint64_t(1) << (p & 63);
        }
    }

    // Worked out on first use, since most headers never ask: the spans of
    // the comments, each from its "(" to its ")" or the end (nested ones
    // inside their outer span), and where the last browser token starts.
    mutable std::optional<std::vector<std::pair<std::size_t, std::size_t>>> comments;
    // The outer optional tells "not worked out yet" from "worked out, none there". Both caches are
    // filled through const references without locking, so one Header belongs to one thread.
    mutable std::optional<std::size_t> lastBrowserToken;  // npos: none

    // False when the token cannot occur (in any case); true when it may.
    bool mayHold(std::string_view token) const noexcept {
        // One missing pair proves the token absent. A token shorter than two characters has no
        // pairs and is judged by its length alone.
        for (std::size_t i = 1; i < token.size(); ++i) {
            const unsigned p = pair(token[i - 1], token[i]);
            if (!(pairs[p >> 6] >> (p & 63) & 1)) return false;
        }
        return token.size() <= text.size();
    }
};

// The pair set ignores case but the search that follows does not, so the token must be spelled as
// headers write it. Lower-case needles are looked up in Header::lower instead.
bool has(const Header& h, std::string_view token) noexcept { return h.mayHold(token) && has(h.text, token); }

// Same three outcomes as the plain overload; the pair set just answers the absent case without a
// search.
std::optional<std::string_view> tokenVersion(const Header& h, std::string_view token) noexcept {
    if (!h.mayHold(token)) return std::nullopt;
    return tokenVersion(h.text, token);
}

// ---------------------------------------------------------------------------
// Bots and HTTP clients

enum class ClientKind { bot, httpClient };

// One entry of the client table. The needle must be lower case because it is searched in
// Header::lower; an upper-case letter in it would keep the rule from ever matching.
struct ClientRule {
    std::string_view needle;  // lower case
    std::string_view name;    // empty: the token as the header writes it
    ClientKind kind;
    bool atTokenStart;        // the needle must start a token (start, or after " ", "(", ";")
};

// Specific names before the generic words at the end. Monitors and link
// previewers count as bots: they are not people.
constexpr ClientRule clientRules[] = {
    // Search engines and their helpers
    {"googlebot", "", ClientKind::bot, false},
    {"google-inspectiontool", "", ClientKind::bot, false},
    {"storebot-google", "", ClientKind::bot, false},
    {"adsbot-google", "", ClientKind::bot, false},
    {"mediapartners-google", "", ClientKind::bot, false},
    {"apis-google", "", ClientKind::bot, false},
    {"feedfetcher-google", "", ClientKind::bot, false},
    {"googleother", "", ClientKind::bot, false},
    {"google-read-aloud", "", ClientKind::bot, false},
    {"google page speed insights", "Google PageSpeed Insights", ClientKind::bot, false},
    {"chrome-lighthouse", "Lighthouse", ClientKind::bot, false},
    {"bingbot", "", ClientKind::bot, false},
    {"bingpreview", "", ClientKind::bot, false},
    {"msnbot", "", ClientKind::bot, false},
    {"adidxbot", "", ClientKind::bot, false},
    {"slurp", "Yahoo! Slurp", ClientKind::bot, false},
    {"duckduckbot", "", ClientKind::bot, false},
    {"duckassistbot", "", ClientKind::bot, false},
    {"baiduspider", "", ClientKind::bot, false},
    {"yandexbot", "", ClientKind::bot, false},
    {"yandex", "", ClientKind::bot, true},
    {"sogou web spider", "Sogou web spider", ClientKind::bot, false},
    {"exabot", "", ClientKind::bot, false},
    {"seznambot", "", ClientKind::bot, false},
    {"qwantbot", "", ClientKind::bot, false},
    {"qwantify", "", ClientKind::bot, false},
    {"mojeekbot", "", ClientKind::bot, false},
    {"yisouspider", "", ClientKind::bot, false},
    {"petalbot", "", ClientKind::bot, false},
    {"applebot", "", ClientKind::bot, false},
    {"amazonbot", "", ClientKind::bot, false},
    // AI crawlers and assistants
    {"gptbot", "", ClientKind::bot, false},
    {"chatgpt-user", "", ClientKind::bot, false},
    {"oai-searchbot", "", ClientKind::bot, false},
    {"claudebot", "", ClientKind::bot, false},
    {"claude-web", "", ClientKind::bot, false},
    {"claude-user", "", ClientKind::bot, false},
    {"anthropic-ai", "", ClientKind::bot, false},
    {"perplexitybot", "", ClientKind::bot, false},
    {"perplexity-user", "", ClientKind::bot, false},
    {"ccbot", "", ClientKind::bot, false},
    {"bytespider", "", ClientKind::bot, false},
    {"meta-externalagent", "", ClientKind::bot, false},
    {"meta-externalfetcher", "", ClientKind::bot, false},
    // SEO tools and archives
    {"ahrefsbot", "", ClientKind::bot, false},
    {"semrushbot", "", ClientKind::bot, false},
    {"mj12bot", "", ClientKind::bot, false},
    {"dotbot", "", ClientKind::bot, false},
    {"blexbot", "", ClientKind::bot, false},
    {"dataforseobot", "", ClientKind::bot, false},
    {"siteauditbot", "", ClientKind::bot, false},
    {"screaming frog seo spider", "Screaming Frog SEO Spider", ClientKind::bot, false},
    {"archive.org_bot", "", ClientKind::bot, false},
    {"ia_archiver", "", ClientKind::bot, false},
    // Link previews of social networks and messengers
    {"facebookexternalhit", "", ClientKind::bot, false},
    {"facebookcatalog", "", ClientKind::bot, false},
    {"twitterbot", "", ClientKind::bot, false},
    {"linkedinbot", "", ClientKind::bot, false},
    {"pinterestbot", "", ClientKind::bot, false},
    {"pinterest/", "Pinterest", ClientKind::bot, true},
    {"slackbot", "", ClientKind::bot, false},
    {"slack-imgproxy", "", ClientKind::bot, false},
    {"discordbot", "", ClientKind::bot, false},
    {"telegrambot", "", ClientKind::bot, false},
    {"whatsapp/", "WhatsApp", ClientKind::bot, true},
    {"skypeuripreview", "", ClientKind::bot, false},
    {"redditbot", "", ClientKind::bot, false},
    {"embedly", "", ClientKind::bot, false},
    // Uptime and performance monitors, validators
    {"uptimerobot", "", ClientKind::bot, false},
    {"pingdom", "Pingdom", ClientKind::bot, false},
    {"statuscake", "StatusCake", ClientKind::bot, false},
    {"site24x7", "Site24x7", ClientKind::bot, false},
    {"newrelicpinger", "", ClientKind::bot, false},
    {"datadogsynthetics", "Datadog Synthetics", ClientKind::bot, false},
    {"datadog agent", "Datadog Agent", ClientKind::bot, false},
    {"better uptime bot", "Better Uptime Bot", ClientKind::bot, false},
    {"betteruptime", "Better Uptime Bot", ClientKind::bot, false},
    {"uptime-kuma", "", ClientKind::bot, false},
    {"zabbix", "Zabbix", ClientKind::bot, false},
    {"check_http", "", ClientKind::bot, false},
    {"nagios", "Nagios", ClientKind::bot, false},
    {"blackbox exporter", "Prometheus Blackbox Exporter", ClientKind::bot, false},
    {"checkly", "Checkly", ClientKind::bot, false},
    {"freshping", "Freshping", ClientKind::bot, false},
    {"hetrixtools", "HetrixTools", ClientKind::bot, false},
    {"gtmetrix", "GTmetrix", ClientKind::bot, false},
    {"w3c_validator", "", ClientKind::bot, false},
    {"w3c-checklink", "", ClientKind::bot, false},
    {"validator.nu", "", ClientKind::bot, false},
    // Command-line tools and HTTP libraries
    {"curl/", "curl", ClientKind::httpClient, true},
    {"wget/", "Wget", ClientKind::httpClient, true},
    {"httpie/", "HTTPie", ClientKind::httpClient, true},
    {"xh/", "xh", ClientKind::httpClient, true},
    {"aria2/", "aria2", ClientKind::httpClient, true},
    {"powershell/", "PowerShell", ClientKind::httpClient, false},
    {"python-requests/", "python-requests", ClientKind::httpClient, true},
    {"python-urllib/", "Python-urllib", ClientKind::httpClient, true},
    {"python-httpx/", "python-httpx", ClientKind::httpClient, true},
    {"aiohttp/", "aiohttp", ClientKind::httpClient, true},
    {"scrapy/", "Scrapy", ClientKind::httpClient, true},
    {"go-http-client/", "Go-http-client", ClientKind::httpClient, true},
    {"okhttp/", "okhttp", ClientKind::httpClient, true},
    {"apache-httpclient/", "Apache-HttpClient", ClientKind::httpClient, true},
    {"java-http-client/", "Java-http-client", ClientKind::httpClient, true},
    {"java/", "Java", ClientKind::httpClient, true},
    {"axios/", "axios", ClientKind::httpClient, true},
    {"node-fetch", "node-fetch", ClientKind::httpClient, true},
    {"undici", "undici", ClientKind::httpClient, true},
    {"got (", "got", ClientKind::httpClient, true},
    {"node/", "Node.js", ClientKind::httpClient, true},
    {"deno/", "Deno", ClientKind::httpClient, true},
    {"bun/", "Bun", ClientKind::httpClient, true},
    {"postmanruntime/", "PostmanRuntime", ClientKind::httpClient, true},
    {"insomnia/", "Insomnia", ClientKind::httpClient, true},
    {"libwww-perl/", "libwww-perl", ClientKind::httpClient, true},
    {"guzzlehttp/", "GuzzleHttp", ClientKind::httpClient, true},
    {"faraday v", "Faraday", ClientKind::httpClient, true},
    {"httpclient/", "HTTPClient", ClientKind::httpClient, true},
    {"rest-client/", "rest-client", ClientKind::httpClient, true},
    {"ruby", "Ruby", ClientKind::httpClient, true},
    {"dart/", "Dart", ClientKind::httpClient, true},
    {"reqwest/", "reqwest", ClientKind::httpClient, true},
    {"hyper/", "hyper", ClientKind::httpClient, true},
    {"dalvik/", "Dalvik", ClientKind::httpClient, true},
    {"cfnetwork/", "CFNetwork", ClientKind::httpClient, true},
    {"mechanize/", "Mechanize", ClientKind::httpClient, false},
    {"winhttp", "WinHTTP", ClientKind::httpClient, true},
};

// These five characters are the ones at which tokenAround stops walking back, so a match accepted
// here is the first character of its token. "/" is not among them: in "foo/curl/8" the word "curl"
// starts no token.
bool tokenStart(std::string_view lower, std::size_t at) noexcept {
    if (at == 0) return true;
    const char before = lower[at - 1];
    return before == ' ' || before == '(' || before == ';' || before == ',' || before == '+';
}

// The word of the header around a match: back to the token start and on to
// "/", ";", ")", "(", "," or a space.
std::string_view tokenAround(std::string_view ua, std::size_t at) noexcept {
    std::size_t begin = at;
    while (begin > 0 && ua[begin - 1] != ' ' && ua[begin - 1] != ';' && ua[begin - 1] != '(' && ua[begin - 1] != ',' &&
           ua[begin - 1] != '+')
        --begin;
    std::size_t end = at;
    while (end < ua.size() && ua[end] != '/' && ua[end] != ';' && ua[end] != ')' && ua[end] != '(' && ua[end] != ',' &&
           ua[end] != ' ')
        ++end;
    return ua.substr(begin, end - begin);
}

// Owns its strings, so parseLine can move them into the row. The version stays empty when the
// header gives none.
struct ClientMatch {
    ClientKind kind;
    std::string name;
    std::string version;
};

// Whether the text before `at` leaves a "(" open.
bool insideComment(const Header& h, std::size_t at) {
    if (!h.comments) {
        // Created even when the header has no parenthesis, so an empty list is remembered and the
        // scan is not repeated.
        auto& spans = h.comments.emplace();
        std::size_t depth = 0;
        for (std::size_t i = 0; i < h.text.size(); ++i) {
            if (h.text[i] == '(') {
                // Only an outermost "(" opens a span, and its end is provisionally the end of the
                // text, which is what an unclosed comment keeps. "A (b (c) d) e" gives the single
                // span 2 to 10. A ")" at depth 0 is ignored, so depth cannot wrap below zero.
                if (depth++ == 0) spans.emplace_back(i, h.text.size());
            } else if (h.text[i] == ')' && depth > 0 && --depth == 0) {
                spans.back().second = i;
            }
        }
    }
    // The last span opened before `at`, which holds it up to its ")".
    const auto after = std::upper_bound(h.comments->begin(), h.comments->end(), at,
                                        [](std::size_t i, const auto& span) { return i <= span.first; });
    // Spans are stored left to right without overlap, which the binary search needs. The opening
    // "(" itself counts as outside and the closing ")" as inside. With the span 2 to 10, position
    // 6 is inside and 11 is not.
    return after != h.comments->begin() && at <= std::prev(after)->second;
}

// Declared ahead of use because both functions read browserRules, which is defined further down.
bool browserTokenAfter(const Header& h, std::size_t at);
bool isBrowserProduct(std::string_view name) noexcept;

// An HTTP library names itself in its product token: "Ruby", "Java/1.8.0_392",
// "curl/8.4.0". The same word elsewhere is something else: a phone model in a
// browser's comment ("HTC Ruby Build/IMM76D"), a feature phone's Java
// platform ("Java/ASVM/1.1"), or the library a browser or app was built
// with, when the browser's own token follows.
bool httpClientProduct(const Header& h, const ClientRule& rule, std::size_t at) {
    const std::string_view ua = h.text;
    // The cheapest way to turn down phone models and platform notes, since a library's product
    // token stands outside parentheses.
    if (insideComment(h, at)) return false;
    // The first character after the needle. What must stand there depends on how the needle ends;
    // a needle such as "got (" fits none of the cases below and goes straight to the browser
    // check.
    const std::size_t end = at + rule.needle.size();
    if (rule.needle.ends_with('/')) {
        // A product's version is one token: "Java/ASVM/1.1" is no product "Java".
        const std::size_t versionEnd = std::min(ua.find_first_of(" (", end), ua.size());
        // For "Java/ASVM/1.1" the text after the needle up to the next space or "(" is "ASVM/1.1",
        // whose slash rejects it. For "curl/8.4.0" it is "8.4.0", which passes.
        if (ua.substr(end, versionEnd - end).find('/') != npos) return false;
    } else if (rule.needle.ends_with(" v")) {
        // "Faraday v2.9.0": the version's digits follow the "v".
        if (end >= ua.size() || !ASCII::isDigit(ua[end])) return false;
    } else if (ASCII::isAlphanumeric(rule.needle.back()) && end < ua.size()) {
        // A needle that ends in a letter or digit must be a whole word: "ruby" matches "Ruby" and
        // "Ruby/3.2" but not "Rubyist". At the end of the header there is nothing to check.
        const char next = ua[end];
        if (next != '/' && next != ' ' && next != ';' && next != ')' && next != '(' && next != ',') return false;
    }
    // Searching from the end of the needle means a browser named earlier in the header does not
    // count against the library, while one named later does.
    return !browserTokenAfter(h, end);
}

// A web or mail address as tokenAround cuts it: "http://name.example/bot",
// "http:" (cut at its "/"), "www.name.example", "bot@name.example".
bool isAddress(std::string_view token) noexcept {
    // The test for a final ":" catches a scheme that tokenAround cut at its first slash, as in
    // "http:".
    return token.find("://") != npos || token.find('@') != npos || token.ends_with(':') ||
           ASCII::startsWithIgnoringCase(token, "www.");
}

// Whether a comment holds a web address.
bool webAddressInComment(const Header& h) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://"), std::string_view("www.")}) {
        if (!h.mayHold(scheme)) continue;
        // Each occurrence is tried, because an address outside the parentheses may come before the
        // one inside.
        for (std::size_t at = h.lower.find(scheme); at != npos; at = h.lower.find(scheme, at + 1))
            if (insideComment(h, at)) return true;
    }
    return false;
}

// A crawler known only by its contact address, named after its product: in
// "Mozilla/5.0 (compatible; ...)" the comment's first "Name/1.0" item (a
// platform, "Linux x86_64", may come before it), or without one its first
// item; otherwise the header's first token. Nothing when that is a browser's
// ("compatible; MSIE 6.0; ...; http://..." is Internet Explorer) or an address.
std::optional<ClientMatch> productBot(const Header& h) {
    const std::string_view ua = h.text;
    std::size_t at = 0;
    if (const std::size_t compatible = h.lower.find("compatible;"); compatible != npos) {
        // 11 is the length of "compatible;". The min turns "nothing but spaces left" into the end
        // of the text, where the loop below does not run and the token comes out empty.
        const std::size_t first = std::min(ua.find_first_not_of(' ', compatible + 11), ua.size());
        // The fallback, kept when no item of the form "Name/1.0" is found.
        at = first;
        for (std::size_t item = first; item < ua.size() && ua[item] != ')' && ua[item] != '+';) {
            // Each item starts just after a ";" or a space, where tokenAround stops walking back,
            // so the token begins exactly at item and the sum below is its true end.
            const std::string_view token = tokenAround(ua, item);
            const std::size_t tokenEnd = item + token.size();
            if (!token.empty() && tokenEnd < ua.size() && ua[tokenEnd] == '/' && !isAddress(token)) {
                at = item;
                break;
            }
            const std::size_t semicolon = ua.find(';', item);
            if (semicolon == npos) break;
            item = std::min(ua.find_first_not_of(' ', semicolon + 1), ua.size());
        }
    } else if (ASCII::startsWithIgnoringCase(ua, "mozilla/") || ASCII::startsWithIgnoringCase(ua, "opera") ||
               browserTokenAfter(h, 0) || has(h, "MSIE ") || has(h, "Trident/")) {
        // Without "compatible;" the header's first token is the candidate. In a header that starts
        // like a browser's or holds a browser token anywhere, that first token would name an
        // ordinary browser as a crawler.
        return std::nullopt;
    }
    const std::string_view token = tokenAround(ua, at);
    // The last filter applies to both ways of choosing. For an old Internet Explorer the fallback
    // item is "MSIE", and for "Konqueror/3.5" the item found is a browser product; both give
    // nothing.
    if (token.empty() || !ASCII::isAlphanumeric(token.front()) || isAddress(token) ||
        ASCII::startsWithIgnoringCase(token, "msie") || isBrowserProduct(token))
        return std::nullopt;
    ClientMatch match{ClientKind::bot, std::string(token), {}};
    const std::size_t tokenEnd = at + token.size();
    if (tokenEnd < ua.size() && ua[tokenEnd] == '/') match.version = versionAt(ua, tokenEnd + 1);
    return match;
}

// Tries the named rules first, then the generic words, then the contact address, going from the
// surest evidence to the weakest. Each stage returns as soon as it has a match.
std::optional<ClientMatch> matchClient(const Header& h) {
    const std::string_view ua = h.text;
    const std::string_view lower = h.lower;
    // The order of the table decides, not the position in the header: a header holding two needles
    // is named by the earlier rule.
    for (const ClientRule& rule : clientRules) {
        if (!h.mayHold(rule.needle)) continue;
        // An occurrence that fails the rule's conditions does not rule it out. The loop moves on
        // one character at a time until an occurrence fits or none is left.
        std::size_t at = lower.find(rule.needle);
        while (at != npos && ((rule.atTokenStart && !tokenStart(lower, at)) ||
                              (rule.kind == ClientKind::httpClient && !httpClientProduct(h, rule, at))))
            at = lower.find(rule.needle, at + 1);
        if (at == npos) continue;
        // Taken from the original text, so a rule without a name reports the header's own
        // spelling: "googlebot" is the needle, "Googlebot" the result.
        const std::string_view token = tokenAround(ua, at);
        ClientMatch match{rule.kind, rule.name.empty() ? std::string(token) : std::string(rule.name), {}};
        // The version follows the token's "/" (or, for "Faraday v1.2", its "v").
        const std::size_t tokenEnd = static_cast<std::size_t>(token.data() - ua.data()) + token.size();
        if (tokenEnd < ua.size() && ua[tokenEnd] == '/') match.version = versionAt(ua, tokenEnd + 1);
        else if (rule.needle.ends_with(" v") || rule.needle.ends_with("/"))
            match.version = versionAt(ua, at + rule.needle.size());
        // Placed here for "Faraday v2.9.0": its token ends at a space, so the version was read
        // just after the needle, giving "2.9.0".
        return match;
    }
    // Generic: a token ending in "bot", "crawler" or "spider", or a product
    // that gives a contact address ("(compatible; Name/1.0; +http://...)",
    // "Name/1.0 (http://name.example/crawler.html)").
    static constexpr std::string_view words[] = {"bot", "crawler", "spider"};
    // Remembers that a word was found inside an address, so productBot is asked only after the
    // remaining words and positions have had their chance to name the crawler directly.
    bool wordInAddress = false;
    for (const std::string_view word : words) {
        for (std::size_t at = lower.find(word); at != npos; at = lower.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            // The word must end its token, so a following letter or "_" disqualifies it: "robots"
            // is skipped, while "bot/", "bot2" and "bot-" pass.
            if (end < lower.size() && ((lower[end] >= 'a' && lower[end] <= 'z') || lower[end] == '_')) continue;
            const std::string_view token = tokenAround(ua, at);
            // Cubot makes phones; "robot" inside a product name is not a crawler alone.
            if (token.empty() || ASCII::lowercased(token) == "cubot") continue;
            // A contact address ("+https://example.com/bot.html", "bot@example.com")
            // marks a crawler but names none: its product does.
            if (isAddress(token)) {
                wordInAddress = true;
                continue;
            }
            ClientMatch match{ClientKind::bot, std::string(token), {}};
            const std::size_t tokenEnd = static_cast<std::size_t>(token.data() - ua.data()) + token.size();
            // For "Foobot/2.1" the name is "Foobot" and the version "2.1". A token followed by
            // something other than "/" is reported without a version.
            if (tokenEnd < ua.size() && ua[tokenEnd] == '/') match.version = versionAt(ua, tokenEnd + 1);
            return match;
        }
    }
    // No name was recognised, but a contact address suggests a crawler. productBot may still
    // return nothing, and then the row keeps its browser result.
    if (wordInAddress || has(h, "+http") || webAddressInComment(h)) return productBot(h);
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Browsers

struct BrowserRule {
    // The closing "/" or space matters: it keeps "Edg/" from matching "EdgA/", puts the version
    // right behind the token, and is the one character isBrowserProduct leaves out. The front is
    // open, so "Chrome/" also occurs in "HeadlessChrome/", and the longer token has to come first.
    std::string_view token;  // as the header writes it, ending in "/" or " "
    std::string_view name;
};

// The first rule whose token occurs names the browser, so the brands that
// build on Chrome or Safari come before them.
constexpr BrowserRule browserRules[] = {
    {"Edg/", "Edge"},
    {"EdgA/", "Edge"},
    {"EdgiOS/", "Edge"},
    {"Edge/", "Edge"},
    {"OPR/", "Opera"},
    {"OPiOS/", "Opera"},
    {"OPT/", "Opera Touch"},
    {"Opera Mini/", "Opera Mini"},
    {"OculusBrowser/", "Meta Quest Browser"},
    {"SamsungBrowser/", "Samsung Internet"},
    {"YaBrowser/", "Yandex Browser"},
    {"YaSearchBrowser/", "Yandex Browser"},
    {"Vivaldi/", "Vivaldi"},
    {"Brave/", "Brave"},
    {"Whale/", "Whale"},
    {"UCBrowser/", "UC Browser"},
    {"MQQBrowser/", "QQ Browser"},
    {"QQBrowser/", "QQ Browser"},
    {"HuaweiBrowser/", "Huawei Browser"},
    {"MiuiBrowser/", "MIUI Browser"},
    {"HeyTapBrowser/", "HeyTap Browser"},
    {"Silk/", "Silk"},
    {"DuckDuckGo/", "DuckDuckGo"},
    {"Ddg/", "DuckDuckGo"},
    {"FBAV/", "Facebook"},
    {"Instagram ", "Instagram"},
    {"MicroMessenger/", "WeChat"},
    {"Line/", "LINE"},
    {"KAKAOTALK ", "KakaoTalk"},
    {"Snapchat/", "Snapchat"},
    {"Electron/", "Electron"},
    {"HeadlessChrome/", "Headless Chrome"},
    {"CriOS/", "Chrome"},
    {"FxiOS/", "Firefox"},
    {"GSA/", "Google App"},
    {"Waterfox/", "Waterfox"},
    {"PaleMoon/", "Pale Moon"},
    {"SeaMonkey/", "SeaMonkey"},
    {"Thunderbird/", "Thunderbird"},
    {"Firefox/", "Firefox"},
    {"Chromium/", "Chromium"},
    {"Chrome/", "Chrome"},
    {"Konqueror/", "Konqueror"},
    {"Epiphany/", "Epiphany"},
    {"Falkon/", "Falkon"},
    {"qutebrowser/", "qutebrowser"},
    {"Midori/", "Midori"},
    {"NintendoBrowser/", "Nintendo Browser"},
    {"Lynx/", "Lynx"},
    {"w3m/", "w3m"},
    {"NetSurf/", "NetSurf"},
    {"Dillo/", "Dillo"},
};

// "Konqueror" in "(compatible; Konqueror/3.5; ...)".
bool isBrowserProduct(std::string_view name) noexcept {
    // The size check demands the whole name: "Konqueror" is 9 characters against 10 for
    // "Konqueror/", while "Konq" fails.
    for (const BrowserRule& rule : browserRules)
        if (rule.token.size() == name.size() + 1 && rule.token.starts_with(name)) return true;
    return false;
}

bool browserTokenAfter(const Header& h, std::size_t at) {
    if (!h.lastBrowserToken) {
        std::size_t last = npos;
        for (const BrowserRule& rule : browserRules) {
            if (!h.mayHold(rule.token)) continue;
            // Only the furthest start among the tokens is needed, because some token starts at or
            // after a position exactly when the last one does. One pass over the table therefore
            // answers later calls for any position.
            const std::size_t found = h.text.rfind(rule.token);
            if (found != npos && (last == npos || found > last)) last = found;
        }
        h.lastBrowserToken = last;
    }
    // With 0 as the position this asks whether the header holds any browser token at all, which is
    // how productBot uses it.
    return *h.lastBrowserToken != npos && *h.lastBrowserToken >= at;
}

// Spelled with capitals as the devices send it. The browser pass uses it to tell phones from
// desktops, the engine pass to settle on WebKit.
bool isAppleMobile(const Header& h) noexcept {
    return has(h, "iPhone") || has(h, "iPad") || has(h, "iPod");
}

void parseBrowser(const Header& h, UserAgentInfo& info) {
    const std::string_view ua = h.text;
    for (const BrowserRule& rule : browserRules) {
        // Presence of the token is enough to name the browser; its version may be empty.
        if (const auto version = tokenVersion(h, rule.token)) {
            info.browser = rule.name;
            info.browserVersion = *version;
            // Android apps that embed Chrome mark their comment with "wv". The token is tested as
            // well as the name because "CriOS/" maps to "Chrome" too.
            if (rule.name == "Chrome" && rule.token == "Chrome/" && has(h, "Android") && has(h, "; wv)"))
                info.browser = "Chrome WebView";
            return;
        }
    }
    // Presto-era Opera: "Opera/9.80 (...) Presto/2.12.388 Version/12.16".
    if (ua.starts_with("Opera/") || has(h, " Opera ")) {
        // Tested before "MSIE " because older Opera headers could claim to be Internet Explorer
        // and carry both.
        info.browser = "Opera";
        // Later Opera releases kept "Opera/9.80" fixed and put the real number in "Version/", so
        // the example above gives 12.16. "Opera/" is used only when "Version/" is absent.
        const auto version = tokenVersion(h, "Version/");
        info.browserVersion = version ? *version : tokenVersion(h, "Opera/").value_or(npos_view);
        return;
    }
    if (const auto msie = tokenVersion(h, "MSIE ")) {
        info.browser = "Internet Explorer";
        info.browserVersion = *msie;
        return;
    }
    if (has(h, "Trident/")) {
        info.browser = "Internet Explorer";
        // Internet Explorer 11 no longer sends "MSIE ". Its version stands behind "rv:", so
        // "Trident/7.0; rv:11.0" gives 11.0 and not the engine's 7.0.
        info.browserVersion = tokenVersion(h, "rv:").value_or(npos_view);
        return;
    }
    if (has(h, "Links (")) {
        info.browser = "Links";
        info.browserVersion = tokenVersion(h, "Links (").value_or(npos_view);
        return;
    }
    if (has(h, "Safari/") || has(h, "AppleWebKit/") || has(h, "AppleWebkit/")) {
        // Reached only when no brand token was found. The number after "Safari/" is a WebKit
        // build, so the version is taken from "Version/": "Version/17.2 Safari/605.1.15" gives
        // 17.2.
        const auto version = tokenVersion(h, "Version/");
        if (has(h, "Safari/") && version && has(h, "Android")) {
            // The stock browser of Android before Chrome took its place.
            info.browser = "Android Browser";
            info.browserVersion = *version;
        } else if (has(h, "Safari/") && version) {
            info.browser = isAppleMobile(h) && has(h, "Mobile/") ? "Mobile Safari" : "Safari";
            info.browserVersion = *version;
        } else if (isAppleMobile(h)) {
            // An app's embedded web view sends no Safari or Version token.
            info.browser = "WebKit WebView";
        } else if (has(h, "Safari/")) {
            // Without "Version/" the name is set and the version left empty.
            info.browser = "Safari";
        }
    }
}

void parseEngine(const Header& h, UserAgentInfo& info) {
    // Must come first: the old Edge also sends "Chrome/" and "AppleWebKit/" and would otherwise be
    // reported as Blink or WebKit.
    const bool legacyEdge = has(h, "Edge/") && !has(h, "Edg/");
    if (legacyEdge) {
        info.engine = "EdgeHTML";
        info.engineVersion = tokenVersion(h, "Edge/").value_or(npos_view);
        return;
    }
    if (const auto trident = tokenVersion(h, "Trident/")) {
        info.engine = "Trident";
        info.engineVersion = *trident;
        return;
    }
    // Older Internet Explorer headers have no "Trident/" token, so the engine is named without a
    // version.
    if (has(h, "MSIE ")) {
        info.engine = "Trident";
        return;
    }
    if (const auto presto = tokenVersion(h, "Presto/")) {
        info.engine = "Presto";
        info.engineVersion = *presto;
        return;
    }
    // Goanna browsers can also send "Gecko/" and "Firefox/" for compatibility, so this has to
    // precede the Gecko test.
    if (const auto goanna = tokenVersion(h, "Goanna/")) {
        info.engine = "Goanna";
        info.engineVersion = *goanna;
        return;
    }
    auto webkit = tokenVersion(h, "AppleWebKit/");
    // Some older Android builds spell it "AppleWebkit".
    if (!webkit) webkit = tokenVersion(h, "AppleWebkit/");
    // Every browser on iOS draws with WebKit, whatever brand it shows.
    if (webkit && isAppleMobile(h)) {
        info.engine = "WebKit";
        info.engineVersion = *webkit;
        return;
    }
    // The search also finds "Chrome/" inside "HeadlessChrome/", so headless builds are covered.
    auto chrome = tokenVersion(h, "Chrome/");
    if (!chrome) chrome = tokenVersion(h, "Chromium/");
    if (chrome && webkit) {
        // Chrome 28 moved from WebKit to its fork, Blink.
        const int major = std::atoi(std::string(*chrome).c_str());
        info.engine = major >= 28 ? "Blink" : "WebKit";
        info.engineVersion = major >= 28 ? *chrome : *webkit;
        return;
    }
    if (webkit) {
        info.engine = "WebKit";
        info.engineVersion = *webkit;
        return;
    }
    // The slash matters: WebKit headers say "like Gecko" without one. "Gecko/" is followed by a
    // build date, so the version comes from "rv:".
    if (has(h, "Gecko/") || has(h, "Firefox/")) {
        info.engine = "Gecko";
        info.engineVersion = tokenVersion(h, "rv:").value_or(npos_view);
        return;
    }
    // The slash keeps out the phrase "KHTML, like Gecko", which WebKit headers carry.
    if (const auto khtml = tokenVersion(h, "KHTML/")) {
        info.engine = "KHTML";
        info.engineVersion = *khtml;
    }
}

// ---------------------------------------------------------------------------
// Operating systems

std::string windowsVersion(std::string_view nt) {
    // Compared as whole text, so "5.01" and "5.0" are separate entries. A number not listed is
    // returned unchanged: "4.0" stays "4.0".
    static constexpr std::pair<std::string_view, std::string_view> names[] = {
        {"10.0", "10"}, {"6.4", "10"}, {"6.3", "8.1"}, {"6.2", "8"},  {"6.1", "7"},
        {"6.0", "Vista"}, {"5.2", "XP"}, {"5.1", "XP"},  {"5.01", "2000"}, {"5.0", "2000"},
    };
    for (const auto& [number, name] : names)
        if (nt == number) return std::string(name);
    return std::string(nt);
}

void parseOS(const Header& h, UserAgentInfo& info) {
    const std::string_view ua = h.text;
    // Writes both fields at once and returns nothing, so "return set(...)" ends the pass with the
    // first system found.
    const auto set = [&](std::string_view os, std::string version = {}) {
        info.os = os;
        info.osVersion = std::move(version);
    };
    // The longer token goes first: in "Windows Phone OS 7.5" the shorter one would find "OS" where
    // the version should be and return it empty. Both stand ahead of Android, which Windows Phone
    // headers may also name.
    if (const auto phone = tokenVersion(h, "Windows Phone OS ")) return set("Windows Phone", std::string(*phone));
    if (const auto phone = tokenVersion(h, "Windows Phone ")) return set("Windows Phone", std::string(*phone));
    if (const auto nt = tokenVersion(h, "Windows NT ")) return set("Windows", windowsVersion(*nt));
    if (has(h, "Windows 98") || has(h, "Win98")) return set("Windows", "98");
    if (has(h, "Windows 95") || has(h, "Win95")) return set("Windows", "95");
    if (has(h, "Windows CE")) return set("Windows CE");
    // Before the "Mac OS X" test, since iPhone and iPad headers contain "like Mac OS X".
    if (const auto ios = tokenVersion(h, "iPhone OS ")) return set("iOS", dotted(*ios));
    if (has(h, "iPad") || has(h, "iPod") || has(h, "iPhone")) {
        // iPads write "CPU OS 16_6", which becomes "16.6"; atoi reads 16, so the system is iPadOS.
        // "12_5" stays iOS, as does an iPad header without a readable version, which counts as 0.
        const std::string version = dotted(tokenVersion(h, "CPU OS ").value_or(npos_view));
        // iPad's system is iPadOS from version 13.
        const bool ipados = has(h, "iPad") && std::atoi(version.c_str()) >= 13;
        return set(ipados ? "iPadOS" : "iOS", version);
    }
    if (has(h, "HarmonyOS") || has(h, "OpenHarmony"))
        return set("HarmonyOS", std::string(tokenVersion(h, "OpenHarmony ").value_or(npos_view)));
    if (const std::size_t android = ua.find("Android"); android != npos) {
        // 7 is the length of "Android", and one separator is stepped over: both "Android 14" and
        // "Android/14" give 14, while "Android;" gives an empty version. Standing before the Linux
        // test keeps "Linux; Android" from being reported as Linux.
        std::size_t at = android + 7;
        if (at < ua.size() && (ua[at] == ' ' || ua[at] == '/')) ++at;
        return set("Android", std::string(versionAt(ua, at)));
    }
    if (has(h, "watchOS") || has(h, "Watch OS")) {
        // Two spellings are accepted, "watchOS/10.1" and "Watch OS 10.1", with underscores turned
        // into dots in either.
        const auto version = tokenVersion(h, "watchOS/");
        return set("watchOS", dotted(version ? *version : tokenVersion(h, "Watch OS ").value_or(npos_view)));
    }
    if (has(h, "AppleTV") || has(h, "tvOS")) return set("tvOS", dotted(tokenVersion(h, "tvOS ").value_or(npos_view)));
    if (const std::size_t mac = ua.find("Mac OS X"); mac != npos) {
        // 8 is the length of "Mac OS X". "Mac OS X 10_15_7" gives "10.15.7", and a bare "Mac OS
        // X)" an empty version.
        std::size_t at = mac + 8;
        if (at < ua.size() && ua[at] == ' ') ++at;
        return set("macOS", dotted(versionAt(ua, at)));
    }
    if (has(h, "Macintosh")) return set("macOS");
    if (const std::size_t cros = ua.find("CrOS "); cros != npos) {
        // "CrOS x86_64 14541.0.0": the platform, then the version.
        const std::size_t space = ua.find(' ', cros + 5);
        return set("ChromeOS", space == npos ? std::string() : std::string(versionAt(ua, space + 1)));
    }
    if (const auto kai = tokenVersion(h, "KAIOS/")) return set("KaiOS", std::string(*kai));
    if (has(h, "Tizen")) return set("Tizen", std::string(tokenVersion(h, "Tizen ").value_or(npos_view)));
    if (has(h, "Web0S") || has(h, "webOS")) return set("webOS");
    if (has(h, "PlayStation")) return set("PlayStation");
    if (has(h, "Roku")) return set("Roku OS");
    if (has(h, "BlackBerry") || has(h, "BB10")) return set("BlackBerry");
    if (has(h, "Symbian") || has(h, "SymbOS")) return set("Symbian");
    if (has(h, "FreeBSD")) return set("FreeBSD");
    if (has(h, "OpenBSD")) return set("OpenBSD");
    if (has(h, "NetBSD")) return set("NetBSD");
    if (has(h, "SunOS")) return set("Solaris");
    // Checked before the general Linux test, which would match most of these headers too. The
    // order here decides when a header names two distributions.
    static constexpr std::string_view distributions[] = {"Ubuntu", "Fedora", "Debian", "Mint", "Arch Linux", "openSUSE",
                                                         "Manjaro", "Gentoo", "CentOS", "Red Hat"};
    for (const std::string_view distribution : distributions) {
        // Only a slash introduces a version: "Ubuntu/22.04" gives 22.04, "Ubuntu; Linux" gives
        // none.
        if (const std::size_t at = ua.find(distribution); at != npos) {
            std::string version;
            if (at + distribution.size() < ua.size() && ua[at + distribution.size()] == '/')
                version = versionAt(ua, at + distribution.size() + 1);
            return set(distribution, std::move(version));
        }
    }
    // When nothing matches, both system fields are left untouched.
    if (has(h, "Linux") || has(h, "X11")) return set("Linux");
}

// ---------------------------------------------------------------------------
// Devices

struct VendorRule {
    std::string_view prefix;  // of the model, compared without case
    std::string_view vendor;
};

// Read from the top, and the first prefix that fits gives the vendor. Short prefixes such as "M2"
// or "V2" claim every model that begins with them, so a longer prefix with the same start has to
// be placed above them.
constexpr VendorRule vendorRules[] = {
    {"SAMSUNG", "Samsung"}, {"SM-", "Samsung"},    {"GT-", "Samsung"},     {"Galaxy", "Samsung"},
    {"Pixel", "Google"},    {"Nexus", "Google"},   {"Redmi", "Xiaomi"},    {"POCO", "Xiaomi"},
    {"Xiaomi", "Xiaomi"},   {"Mi ", "Xiaomi"},     {"M2", "Xiaomi"},       {"2201", "Xiaomi"},
    {"2203", "Xiaomi"},     {"2211", "Xiaomi"},    {"2107", "Xiaomi"},     {"ONEPLUS", "OnePlus"},
    {"CPH", "OPPO"},        {"OPPO", "OPPO"},      {"HUAWEI", "Huawei"},   {"ELE-", "Huawei"},
    {"VOG-", "Huawei"},     {"ANE-", "Huawei"},    {"MAR-", "Huawei"},     {"LYA-", "Huawei"},
    {"NOH-", "Huawei"},     {"HONOR", "Honor"},    {"moto", "Motorola"},   {"XT1", "Motorola"},
    {"XT2", "Motorola"},    {"LM-", "LG"},         {"LG-", "LG"},          {"Nokia", "Nokia"},
    {"TA-", "Nokia"},       {"vivo", "vivo"},      {"V2", "vivo"},         {"RMX", "realme"},
    {"SO-", "Sony"},        {"XQ-", "Sony"},       {"Xperia", "Sony"},     {"G8", "Sony"},
    {"BRAVIA", "Sony"},     {"KF", "Amazon"},      {"AFT", "Amazon"},      {"Lenovo", "Lenovo"},
    {"ASUS", "ASUS"},       {"ZenFone", "ASUS"},   {"TECNO", "TECNO"},     {"Infinix", "Infinix"},
    {"itel", "itel"},       {"HTC", "HTC"},        {"ZTE", "ZTE"},         {"Nothing", "Nothing"},
    {"A063", "Nothing"},    {"A065", "Nothing"},   {"FP3", "Fairphone"},   {"FP4", "Fairphone"},
    {"FP5", "Fairphone"},   {"Quest", "Meta"},     {"SHIELD", "NVIDIA"},   {"Lumia", "Microsoft"},
};

// Such a part can stand between the Android version and the model in older headers. The cast to
// unsigned char is needed because isalpha is undefined for negative values, which bytes above 127
// can be as plain char.
bool isLanguageTag(std::string_view part) noexcept {
    // "en-us", "ko-KR", "zh-cn"
    return part.size() == 5 && part[2] == '-' && std::isalpha(static_cast<unsigned char>(part[0])) &&
           std::isalpha(static_cast<unsigned char>(part[1]));
}

// The model an Android header names: the part of its parenthesis after the
// Android version, without " Build/..." and a vendor name in front.
std::string androidModel(std::string_view ua) {
    // When "Android" is missing, the two searches below still run with npos, which the standard
    // allows, and the check after them returns the empty result.
    const std::size_t android = ua.find("Android");
    const std::size_t open = ua.rfind('(', android);
    const std::size_t close = ua.find(')', android);
    if (android == npos || open == npos || close == npos) return {};
    std::string_view inside = ua.substr(open + 1, close - open - 1);
    // Parts in front of the Android entry, such as "Linux" or "U", are platform words and are
    // passed over until this is set.
    bool afterAndroid = false;
    while (!inside.empty()) {
        // In "(Linux; Android 13; SM-S918B Build/X; wv)" the loop skips "Linux", notes "Android
        // 13", then cuts " Build/X" and returns "SM-S918B". In "(Android 14; Mobile; rv:121.0)"
        // each later part is filtered out and the result is empty.
        const std::size_t semicolon = inside.find(';');
        std::string_view part = ASCII::trimmed(inside.substr(0, semicolon), ASCII::spacesAndTabs);
        inside = semicolon == npos ? std::string_view() : inside.substr(semicolon + 1);
        if (part.starts_with("Android")) {
            afterAndroid = true;
            continue;
        }
        if (!afterAndroid) continue;
        if (const std::size_t build = part.find(" Build/"); build != npos) part = part.substr(0, build);
        else if (part.starts_with("Build/")) continue;
        part = ASCII::trimmed(part, ASCII::spacesAndTabs);
        // Reduced headers write "K" for the model; Firefox writes "Mobile" or
        // "Tablet" and its "rv:".
        if (part.empty() || part == "K" || part == "U" || part == "wv" || part == "Mobile" || part == "Tablet" ||
            part.starts_with("rv:") || isLanguageTag(part) || part == "Linux")
            continue;
        return std::string(part);
    }
    return {};
}

// Expects info.model to be filled already. It may shorten the model, and leaves the vendor alone
// when no prefix fits.
void setVendorFromModel(UserAgentInfo& info) {
    for (const VendorRule& rule : vendorRules) {
        if (!ASCII::startsWithIgnoringCase(info.model, ASCII::lowercased(rule.prefix))) continue;
        // The prefix is removed from the model only if it is the vendor's own name and a space
        // follows: "SAMSUNG SM-G960F" loses 8 characters and becomes "SM-G960F". "Pixel 8" keeps
        // its first word because the vendor is Google.
        info.vendor = rule.vendor;
        // "SAMSUNG SM-G960F", "HUAWEI VOG-L29": the vendor word is not part of the model.
        if (info.model.size() > rule.prefix.size() && info.model[rule.prefix.size()] == ' ' &&
            ASCII::lowercased(rule.prefix) == ASCII::lowercased(rule.vendor))
            info.model.erase(0, rule.prefix.size() + 1);
        return;
    }
}

void parseDevice(const Header& h, UserAgentInfo& info) {
    const std::string_view ua = h.text;
    // Replaces all three fields, so a vendor or model not passed becomes empty.
    const auto set = [&](std::string_view type, std::string_view vendor = {}, std::string_view model = {}) {
        info.deviceType = type;
        info.vendor = vendor;
        info.model = model;
    };
    // Consoles, TVs and headsets first: they also claim Windows, Linux or Android.
    if (has(h, "PlayStation 5")) return set("Console", "Sony", "PlayStation 5");
    if (has(h, "PlayStation 4")) return set("Console", "Sony", "PlayStation 4");
    if (has(h, "PlayStation Vita")) return set("Console", "Sony", "PlayStation Vita");
    if (has(h, "Nintendo Switch")) return set("Console", "Nintendo", "Switch");
    if (has(h, "Nintendo")) return set("Console", "Nintendo");
    // The exact models precede the bare "Xbox", which both of their names contain; the same holds
    // for "Nintendo Switch" and "Nintendo" above.
    if (has(h, "Xbox Series X")) return set("Console", "Microsoft", "Xbox Series X");
    if (has(h, "Xbox One")) return set("Console", "Microsoft", "Xbox One");
    if (has(h, "Xbox")) return set("Console", "Microsoft", "Xbox");
    if (has(h, "OculusBrowser") || has(h, "Quest")) {
        std::string model = androidModel(ua);
        // The conditional makes a temporary string that lives until the call ends. set copies the
        // view into the row before that, so nothing is left pointing at it.
        return set("XR", "Meta", model.empty() ? "Quest" : model);
    }
    if (has(h, "AppleTV")) return set("TV", "Apple", "Apple TV");
    if (has(h, "CrKey")) return set("TV", "Google", "Chromecast");
    if (has(h, "Roku")) return set("TV", "Roku");
    if (has(h, "SMART-TV") || has(h, "SmartTV") || (has(h, "Tizen") && has(h, " TV")))
        return set("TV", has(h, "Samsung") || has(h, "SAMSUNG") || has(h, "Tizen") ? "Samsung" : "");
    if (has(h, "Web0S") || has(h, "webOS.TV") || has(h, "NetCast")) return set("TV", "LG");
    if (has(h, "BRAVIA")) return set("TV", "Sony", "BRAVIA");
    // Must precede the general Android branch, which would call such a header a tablet when it
    // lacks "Mobile".
    if (has(h, "Android") && androidModel(ua).starts_with("AFT")) return set("TV", "Amazon", androidModel(ua));
    if (has(h, "HbbTV") || has(h, "GoogleTV") || has(h, "Android TV") || has(h, "SHIELD Android TV")) {
        info.deviceType = "TV";
        info.model = androidModel(ua);
        // These marks name no maker, so the vendor is looked up from the model and stays unset if
        // the model is empty or unknown.
        setVendorFromModel(info);
        return;
    }
    // "Silk/" is the browser of Amazon's tablets, so its presence leaves the header to the later
    // branches.
    if (has(h, "Kindle/") && !has(h, "Silk/")) return set("e-Reader", "Amazon", "Kindle");
    if (has(h, "Watch OS") || has(h, "watchOS")) return set("Wearable", "Apple", "Apple Watch");
    if (has(h, "iPad")) return set("Tablet", "Apple", "iPad");
    if (has(h, "iPod")) return set("Mobile", "Apple", "iPod touch");
    if (has(h, "iPhone")) return set("Mobile", "Apple", "iPhone");
    // Placed before the Android branch because these headers may name Android as well.
    if (has(h, "Windows Phone")) {
        info.deviceType = "Mobile";
        // "...; Microsoft; Lumia 950)" or "...; NOKIA; Lumia 920)"
        const std::size_t close = ua.find(')', ua.find("Windows Phone"));
        // The model is the last item of the comment: from "(Windows Phone 10.0; Android 6.0.1;
        // Microsoft; Lumia 950)" the text between the last ";" and ")" gives "Lumia 950". Without
        // a ")" or ";" the model stays as it was.
        const std::size_t last = ua.rfind(';', close);
        if (close != npos && last != npos) {
            info.model = ASCII::trimmed(ua.substr(last + 1, close - last - 1), ASCII::spacesAndTabs);
            setVendorFromModel(info);
        }
        return;
    }
    if (has(h, "Android")) {
        info.model = androidModel(ua);
        setVendorFromModel(info);
        // Android phones put "Mobile" in the header and tablets leave it out, so its absence
        // counts as a tablet. An explicit "Tablet" wins even when "Mobile" is there too.
        const bool tablet = has(h, "Tablet") || (!has(h, "Mobile") && !has(h, "Mobi"));
        info.deviceType = tablet ? "Tablet" : "Mobile";
        // Overrides the guess above for models starting with "KF" even if the header says
        // "Mobile".
        if (info.vendor == "Amazon" && info.model.starts_with("KF")) info.deviceType = "Tablet";
        return;
    }
    if (has(h, "BlackBerry") || has(h, "BB10")) return set("Mobile", "BlackBerry");
    // Feature phones name their Java ME profile ("Profile/MIDP-2.1").
    if (has(h, "KAIOS") || has(h, "Symbian") || has(h, "Opera Mini") || has(h, "Mobile") || has(h, "Mobi") ||
        has(h, "MIDP"))
        return set("Mobile");
    if (has(h, "Tablet")) return set("Tablet");
    if (has(h, "Macintosh")) return set("Desktop", "Apple", "Macintosh");
    // The desktop words come last because phones, TVs and consoles can carry them too. A header
    // with none of them leaves the device type unset.
    if (has(h, "Windows NT") || has(h, "Windows 9") || has(h, "Win9") || has(h, "X11") || has(h, "CrOS") ||
        has(h, "Linux") || has(h, "FreeBSD") || has(h, "OpenBSD") || has(h, "NetBSD") || has(h, "SunOS"))
        return set("Desktop");
}

// A tab inside a field would start a new column and shift the rest of the row, so it becomes a
// space.
void appendField(std::string& out, std::string_view field) {
    for (const char c : field) out.push_back(c == '\t' ? ' ' : c);
}

}  // namespace

std::string UserAgentInfo::browserText() const { return joined(browser, browserVersion); }
std::string UserAgentInfo::engineText() const { return joined(engine, engineVersion); }
std::string UserAgentInfo::osText() const { return joined(os, osVersion); }
std::string UserAgentInfo::deviceText() const { return joined(vendor, model); }

namespace {

UserAgentInfo parseLine(std::string_view line, const UUID& id) {
    UserAgentInfo info;
    info.id = id;
    // The row keeps its own copy of the text, while the Header on the next line looks at the
    // caller's buffer, which must stay alive until this function returns.
    info.raw = line;
    const Header header(line);

    parseBrowser(header, info);
    parseEngine(header, info);
    parseOS(header, info);
    parseDevice(header, info);

    // Runs after the four passes because it overwrites their browser and device type. The
    // operating system they found is kept.
    if (std::optional<ClientMatch> client = matchClient(header)) {
        info.isBot = true;
        // Copied here and moved on the next line; in the opposite order botName would be taken
        // from a moved-from string.
        info.botName = client->name;
        info.browser = std::move(client->name);
        info.browserVersion = std::move(client->version);
        info.deviceType = client->kind == ClientKind::bot ? "Bot" : "HTTP Client";
        // A crawler's claimed phone or desktop is a disguise, not a device.
        info.vendor.clear();
        info.model.clear();
        // A command-line tool or library draws no pages, so an engine read from its header is
        // dropped. Bots keep theirs.
        if (client->kind == ClientKind::httpClient) {
            info.engine.clear();
            info.engineVersion.clear();
        }
    }
    return info;
}

}  // namespace

// The line is taken as it is: nothing is trimmed, and empty text still produces a row.
UserAgentInfo UserAgentParser::parse(std::string_view line) { return parseLine(line, UUID::random()); }

std::vector<UserAgentInfo> UserAgentParser::parseBatch(std::string_view text, const CancellationToken* token) {
    // Row ids need only be unique, not secret: one secure seed per batch
    // spares the kernel a call per row.
    SystemRandomGenerator seedSource;
    SeededGenerator ids(seedSource.next());
    std::vector<UserAgentInfo> rows;
    std::size_t start = 0;
    // maxRows bounds the result. Blank lines are skipped before they are counted, so they do not
    // use up the limit.
    while (start < text.size() && rows.size() < maxRows) {
        std::size_t end = text.find('\n', start);
        // The last line needs no line feed: it runs to the end of the text, and start then lies
        // one past the end, which stops the loop.
        if (end == npos) end = text.size();
        // Trimming the carriage return makes texts with CRLF line ends give the same rows as those
        // with LF.
        const std::string_view line = ASCII::trimmed(text.substr(start, end - start), ASCII::spacesTabsAndCarriageReturns);
        start = end + 1;
        if (line.empty()) continue;
        // Asked once for each non-blank line. On cancellation the rows finished so far are
        // returned, and a null token means the batch cannot be cancelled.
        if (token && token->isCancelled()) break;
        rows.push_back(parseLine(line, UUID::random(ids)));
    }
    return rows;
}

std::string UserAgentParser::tsv(const std::vector<UserAgentInfo>& rows) {
    // The column titles must stay in step with the seven fields below plus the raw header, eight
    // in all.
    std::string out = "Browser\tEngine\tOS\tDevice Type\tVendor\tModel\tBot\tUser-Agent";
    for (const UserAgentInfo& row : rows) {
        // The line feed goes before each row, so the text ends without one, and an empty list
        // gives just the titles.
        out += '\n';
        // The composed texts are temporaries, so the array stores strings and not views.
        const std::string fields[] = {row.browserText(), row.engineText(), row.osText(), row.deviceType,
                                      row.vendor,        row.model,        row.isBot ? "yes" : "no"};
        for (const std::string& field : fields) {
            appendField(out, field);
            out += '\t';
        }
        // The raw header is written last and outside the loop, so no tab follows it.
        appendField(out, row.raw);
    }
    return out;
}

}  // namespace tinkerdesk
