/*
 * Matches a text's lower-cased prefix to choose a payload kind, then takes the fields from the
 * original text so their letter case survives. classify is the entry point: semicolon formats go
 * through parseFields, line formats through lineProperty, and URI-like formats through splitPieces
 * and the query lookup. The resulting variant is what details and detection visit to build rows
 * and a sentence. No state is kept between calls. String views used while parsing point into the
 * caller's text or a local copy, so fields are copied into strings before a payload is returned.
 */
#include "TinkerdeskKit/QR/QRPayload.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk {

namespace {

// Gathers the call operators of several lambdas in one object, so std::visit picks the lambda by
// the alternative's type. A new alternative that no lambda accepts stops the build instead of
// being skipped at run time.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The text without its first `count` characters.
std::string_view dropCharacters(std::string_view text, std::size_t count) {
    // The count is in characters but substr wants bytes, hence the conversion. Callers pass the
    // length of a prefix they have already matched.
    return text.substr(Unicode::byteOffsetOfCharacter(text, count));
}

// Pieces between separators, the empty ones dropped, at most maxPieces (the
// last piece keeps the remaining separators).
std::vector<std::string_view> splitPieces(std::string_view text, char separator, std::size_t maxPieces) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // start equals text.size() after a trailing separator; substr accepts that offset and yields
    // an empty view, which is dropped.
    while (start <= text.size()) {
        // Dropped empty pieces don't count towards the limit. With '?' and a limit of 2, "a?b?c"
        // gives "a" and "b?c". A limit of npos is not reached, so "1,,2" split at ',' gives "1"
        // and "2".
        if (pieces.size() + 1 == maxPieces) {
            const std::string_view rest = text.substr(start);
            if (!rest.empty()) pieces.push_back(rest);
            break;
        }
        const std::size_t at = text.find(separator, start);
        const std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

// lowerName must already be lower case, because only the item's name is folded here. The first
// matching item wins.
std::optional<std::string> firstQueryValue(std::string_view query, std::string_view lowerName) {
    for (const QueryItem& item : URLTool::parseQuery(query))
        if (Unicode::lowercased(item.name) == lowerName) return item.value;
    return std::nullopt;
}

bool hasWhitespace(std::string_view text) {
    for (const std::string_view character : Unicode::characters(text))
        if (Unicode::isWhitespace(character)) return true;
    return false;
}

}  // namespace

std::string_view QRPayloadKind::label() const noexcept {
    // Indexed by the variant's index, so the order must follow the alternatives in
    // QRPayloadKind::value; reordering or inserting one there means changing this table and the
    // one in symbol().
    static constexpr std::string_view labels[] = {"URL", "Wi-Fi", "Contact", "Email", "SMS",
                                                  "Phone", "Location", "Event", "Text"};
    return labels[value.index()];
}

std::string_view QRPayloadKind::symbol() const noexcept {
    static constexpr std::string_view symbols[] = {"link",  "wifi",  "person.crop.circle", "envelope",     "message",
                                                   "phone", "mappin.and.ellipse", "calendar", "text.alignleft"};
    return symbols[value.index()];
}

// A password that is present but empty doesn't count, the same test that decides whether details
// adds a Password row.
bool QRPayloadKind::isSensitive() const noexcept {
    const auto* wifi = std::get_if<WiFi>(&value);
    return wifi && wifi->password && !wifi->password->empty();
}

namespace QRPayload {

// Unescapes and splits in one pass, so an escaped separator stays in the value: "S:a\;b;P:x" gives
// S = "a;b" and P = "x". Keys are upper-cased, so look them up in upper case.
std::map<std::string, std::string> parseFields(std::string_view text) {
    std::map<std::string, std::string> fields;
    const auto characters = Unicode::characters(text);
    std::string field;
    const auto finish = [&] {
        // The first colon ends the key and later ones belong to the value: "P:a:b" gives "a:b". A
        // piece without a colon is ignored, which also absorbs the empty field made by a closing
        // ";;".
        const std::size_t colon = field.find(':');
        if (colon != std::string::npos)
            fields.emplace(Unicode::uppercased(std::string_view(field).substr(0, colon)), field.substr(colon + 1));
        field.clear();
    };
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == "\\") {
            // The escaped character is consumed here, before the separator test can see it. A lone
            // backslash at the end of the text is dropped.
            if (i + 1 < characters.size()) field += characters[++i];
            continue;
        }
        if (characters[i] == ";") {
            finish();
            continue;
        }
        field += characters[i];
    }
    // Stores the last field when the text doesn't end in a semicolon.
    finish();
    return fields;
}

std::optional<QRPayloadKind> parseWiFi(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Whatever precedes the first colon is skipped unchecked; classify has already matched the
    // prefix.
    const auto fields = parseFields(colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1));
    const auto field = [&](const char* key) -> std::optional<std::string> {
        const auto found = fields.find(key);
        return found == fields.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    const auto ssid = field("S");
    // A network without a name is no network; classify then falls back to its general rule.
    if (!ssid || ssid->empty()) return std::nullopt;
    QRPayloadKind::WiFi wifi;
    wifi.ssid = *ssid;
    // "nopass" in any letter case, an empty T and a missing T all leave security unset, which
    // details shows as "None".
    if (auto security = field("T"); security && !security->empty() && Unicode::lowercased(*security) != "nopass")
        wifi.security = std::move(security);
    const auto hidden = field("H");
    wifi.hidden = hidden && Unicode::lowercased(*hidden) == "true";
    wifi.password = field("P");
    return QRPayloadKind{wifi};
}

std::optional<std::string> lineProperty(std::string_view text, std::string_view name) {
    const std::string upperName = Unicode::uppercased(name);
    std::size_t start = 0;
    while (start <= text.size()) {
        // Breaking at either character handles CR, LF and CRLF alike; CRLF merely yields an extra
        // empty line, skipped below.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty()) {
            const std::string upper = Unicode::uppercased(line);
            // Requiring ':' or ';' after the name keeps "N" from matching "NOTE:". The ';' admits
            // parameters: "FN;X=1:Ann" gives "Ann".
            const bool named = upper.starts_with(upperName + ":") || upper.starts_with(upperName + ";");
            // Searched in the original line, since upper-casing can change byte lengths and the
            // value must keep its case.
            const std::size_t colon = line.find(':');
            if (named && colon != std::string_view::npos) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
                while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
                return std::string(value);
            }
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> vCardName(std::string_view text) {
    // An empty FN counts as missing, so N still gets its turn.
    if (auto full = lineProperty(text, "FN"); full && !full->empty()) return full;
    const auto n = lineProperty(text, "N");
    if (!n) return std::nullopt;
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = n->find(';', start);
        // Empty pieces are kept, unlike in splitPieces, because position carries the meaning:
        // ";Ann" is an empty family name and the given name "Ann". At least one piece is pushed,
        // so pieces[0] exists.
        pieces.push_back(std::string_view(*n).substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    const std::string_view family = pieces[0];
    const std::string_view given = pieces.size() > 1 ? pieces[1] : std::string_view();
    std::string name;
    if (!given.empty()) name += given;
    if (!family.empty()) {
        if (!name.empty()) name += ' ';
        name += family;
    }
    if (name.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> meCardField(std::string_view text, std::string_view key) {
    const std::size_t colon = text.find(':');
    const auto fields = parseFields(colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1));
    const std::string upperKey = Unicode::uppercased(key);
    const auto found = fields.find(upperKey);
    if (found == fields.end()) return std::nullopt;
    if (upperKey == "N") {
        // Turns "Lee,Ann" into "Ann Lee"; a name without two non-empty parts is returned as
        // stored.
        const auto pieces = splitPieces(found->second, ',', 2);
        if (pieces.size() == 2) return std::string(pieces[1]) + " " + std::string(pieces[0]);
    }
    return found->second;
}

QRPayloadKind classify(std::string_view input) {
    const std::string t(Unicode::trimmed(input));
    const std::string l = Unicode::lowercased(t);
    using K = QRPayloadKind;
    // Whitespace rules out a link before any URL parsing. Only http and https with a non-empty
    // host become links; other schemes end as plain text.
    const auto fallback = [&]() -> QRPayloadKind {
        if (hasWhitespace(t)) return K{K::Text{}};
        if (const auto url = URL::parse(t)) {
            const std::string scheme = Unicode::lowercased(url->scheme());
            if ((scheme == "http" || scheme == "https") && url->host() && !url->host()->empty())
                return K{K::URLLink{*url}};
        }
        return K{K::Text{}};
    };
    if (l.starts_with("wifi:")) {
        if (auto wifi = parseWiFi(t)) return *wifi;
        return fallback();
    }
    if (l.starts_with("begin:vcard")) return K{K::Contact{vCardName(t)}};
    if (l.starts_with("mecard:")) return K{K::Contact{meCardField(t, "N")}};
    if (l.starts_with("begin:vevent") || l.starts_with("begin:vcalendar"))
        return K{K::Event{lineProperty(t, "SUMMARY")}};
    if (l.starts_with("mailto:")) {
        const auto pieces = splitPieces(dropCharacters(t, 7), '?', 2);
        K::Email email;
        if (!pieces.empty()) {
            auto decoded = URLTool::decode(pieces[0], false);
            // An address that can't be decoded is kept as written.
            email.address = decoded ? *decoded : std::string(pieces[0]);
        }
        if (pieces.size() > 1) email.subject = firstQueryValue("?" + std::string(pieces[1]), "subject");
        return K{email};
    }
    if (l.starts_with("matmsg:"))
        return K{K::Email{meCardField(t, "TO").value_or(""), meCardField(t, "SUB")}};
    if (l.starts_with("smsto:") || l.starts_with("sms:")) {
        const auto pieces = splitPieces(std::string_view(t).substr(t.find(':') + 1), ':', 2);
        K::SMS sms;
        if (!pieces.empty()) sms.number = std::string(pieces[0]);
        if (pieces.size() > 1) sms.body = std::string(pieces[1]);
        if (const std::size_t question = sms.number.find('?'); question != std::string::npos) {
            // The query must be read before resize cuts it off the number: "123?body=Hi" becomes
            // number "123" and body "Hi".
            if (auto body = firstQueryValue(std::string_view(sms.number).substr(question), "body")) sms.body = body;
            sms.number.resize(question);
        }
        return K{sms};
    }
    if (l.starts_with("tel:")) return K{K::Phone{std::string(dropCharacters(t, 4))}};
    if (l.starts_with("geo:")) {
        std::string_view rest = dropCharacters(t, 4);
        // Removes parameters and query: "52.5,13.4;u=35" becomes "52.5,13.4". A third coordinate
        // is ignored below.
        rest = rest.substr(0, rest.find_first_of("?;"));
        const auto pieces = splitPieces(rest, ',', std::string_view::npos);
        if (pieces.size() >= 2) {
            const auto latitude = Numbers::parseDouble(pieces[0]);
            const auto longitude = Numbers::parseDouble(pieces[1]);
            // Out-of-range values fall through to the fallback, and so does NaN, since its
            // comparisons are false.
            if (latitude && longitude && std::fabs(*latitude) <= 90 && std::fabs(*longitude) <= 180)
                return K{K::Geo{*latitude, *longitude}};
        }
    }
    return fallback();
}

std::vector<QuickDetail> details(const QRPayloadKind& kind) {
    using K = QRPayloadKind;
    return std::visit(
        Overloaded{
            [](const K::URLLink& link) -> std::vector<QuickDetail> {
                return {{"Host", link.url.host().value_or("")}};
            },
            [](const K::WiFi& wifi) {
                std::vector<QuickDetail> rows{{"Network", wifi.ssid}, {"Security", wifi.security.value_or("None")}};
                // The password goes into the row unmasked; callers can ask isSensitive beforehand.
                if (wifi.password && !wifi.password->empty()) rows.push_back({"Password", *wifi.password});
                if (wifi.hidden) rows.push_back({"Hidden", "Yes"});
                return rows;
            },
            [](const K::Contact& contact) {
                return contact.name ? std::vector<QuickDetail>{{"Name", *contact.name}} : std::vector<QuickDetail>{};
            },
            [](const K::Email& email) {
                std::vector<QuickDetail> rows{{"To", email.address}};
                if (email.subject) rows.push_back({"Subject", *email.subject});
                return rows;
            },
            [](const K::SMS& sms) {
                std::vector<QuickDetail> rows{{"To", sms.number}};
                if (sms.body) rows.push_back({"Message", *sms.body});
                return rows;
            },
            [](const K::Phone& phone) -> std::vector<QuickDetail> { return {{"Number", phone.number}}; },
            [](const K::Geo& geo) -> std::vector<QuickDetail> {
                return {{"Coordinates", Numbers::shortestText(geo.latitude) + ", " + Numbers::shortestText(geo.longitude)}};
            },
            [](const K::Event& event) {
                return event.summary ? std::vector<QuickDetail>{{"Summary", *event.summary}} : std::vector<QuickDetail>{};
            },
            [](const K::Text&) { return std::vector<QuickDetail>{}; },
        },
        kind.value);
}

std::optional<Detection> detection(const std::vector<std::string>& texts) {
    const auto first = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
    if (first == texts.end()) return std::nullopt;
    const QRPayloadKind kind = classify(*first);
    using K = QRPayloadKind;
    // std::visit needs one return type from all the lambdas, so the fixed phrases are wrapped in
    // std::string. The Wi-Fi phrase gives the network's name without its password.
    const std::string phrase = std::visit(
        Overloaded{
            [](const K::URLLink& link) {
                return link.url.host() && !link.url.host()->empty() ? "a link to " + *link.url.host()
                                                                    : std::string("a link");
            },
            [](const K::WiFi& wifi) { return "Wi-Fi \u201C" + wifi.ssid + "\u201D"; },
            [](const K::Contact&) { return std::string("a contact card"); },
            [](const K::Email&) { return std::string("an email"); },
            [](const K::SMS&) { return std::string("an SMS"); },
            [](const K::Phone&) { return std::string("a phone number"); },
            [](const K::Geo&) { return std::string("a location"); },
            [](const K::Event&) { return std::string("an event"); },
            [](const K::Text&) { return std::string("text"); },
        },
        kind.value);
    const std::string reason = texts.size() < 2 ? "Image with a QR code \u2014 " + phrase
                                                : "Image with " + std::to_string(texts.size()) +
                                                      " codes \u2014 first is " + phrase;
    // The text is passed on as decoded, not trimmed as classify does for itself, and for Wi-Fi it
    // still includes any password.
    return Detection(DetectionKind::qrImage, Tool::qrCode, 0.97, reason, *first);
}

}  // namespace QRPayload

}  // namespace tinkerdesk
