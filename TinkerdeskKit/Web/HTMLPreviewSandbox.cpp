/*
 * Splices the offline head into a page by a light scan rather than a parse. Leading white space is
 * skipped, and a document type declaration found there puts the head behind its first ">"; a page
 * with no declaration, or with one that is not closed, gets the head in front.
 */
#include "TinkerdeskKit/Web/HTMLPreviewSandbox.h"

#include <optional>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::HTMLPreviewSandbox {

// offlineHead spells the policy out a second time, so the build stops when the two texts drift
// apart.
static_assert(offlineHead.find(contentSecurityPolicy) != std::string_view::npos);

std::string offlineDocument(std::string_view html) {
    // A byte-order mark is not white space, so a page that starts with one is
    // not taken as declared.
    Unicode::Characters characters(html);
    std::size_t restStart = html.size();
    for (;;) {
        const std::size_t at = characters.offset();
        const std::optional<std::string_view> character = characters.next();
        if (!character) break;
        if (!Unicode::isWhitespace(*character)) {
            restStart = at;
            break;
        }
    }
    const std::string_view rest = html.substr(restStart);
    // The prefix is nine characters, the length of "<!doctype", and is lowercased so that any
    // letter case matches.
    if (Unicode::lowercased(Unicode::prefixCharacters(rest, 9)) == "<!doctype") {
        std::optional<std::size_t> close;
        Unicode::forEachCharacter(rest, [&](std::string_view character, std::size_t at) {
            if (character != ">") return true;
            close = restStart + at;
            return false;
        });
        if (close) {
            std::string out;
            out.reserve(html.size() + offlineHead.size());
            out.append(html.substr(0, *close + 1));
            out.append(offlineHead);
            out.append(html.substr(*close + 1));
            return out;
        }
    }
    std::string out;
    out.reserve(html.size() + offlineHead.size());
    out.append(offlineHead);
    out.append(html);
    return out;
}

}  // namespace tinkerdesk::HTMLPreviewSandbox
