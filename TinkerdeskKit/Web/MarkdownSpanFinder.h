#pragma once
// Finders for the inline spans the Markdown renderer rewrites: images, links,
// autolinks, strong, emphasis (asterisk and underscore) and strike-through.
// Each finds, left to right and without overlap, exactly the matches of the
// renderer's regular expression for that span, with the same groups:
//
//   image       !\[(?=[^\]]*\]\([^)\s]+(?:\s+&quot;[^&]*&quot;)?\))
//               ((?:[^\[\]]|\[[^\[\]]*\])*|[^\]]*)\]\(DESTINATION TITLE\)
//   link        \[([^\]]+)\]\(DESTINATION TITLE\)
//     DESTINATION  ((?:[^()\s]|\([^()\s]*\))+|[^)\s]+)
//     TITLE        (?:\s+&quot;([^&]*)&quot;)?
//   autolink    &lt;((?:https?|mailto):[^\s&]+)&gt;
//   strong      (\*\*|__)(?=\S)(.+?)(?<=\S)\1
//   emphasis    (?<![\w*])\*(?=\S)(.+?)(?<=\S)\*(?![\w*])   (and the same with _)
//   strike      ~~(?=\S)(.+?)(?<=\S)~~
//
// with the regex engine's classes: \s is White_Space, \w a word character
// (Unicode::isWordCharacter) and "." anything but a line break. A regex
// engine backtracks through the lazy spans and may need time quadratic in a
// line's length (the reason it ran under a work budget); these finders
// remember where a search already failed and take linear time. The text must
// be valid UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tinkerdesk::MarkdownSpanFinder {

enum class Span : std::uint8_t { image, link, autolink, strong, asteriskEmphasis, underscoreEmphasis, strike };

struct Match {
    static constexpr std::size_t absent = std::string_view::npos;

    std::size_t start = 0;
    std::size_t end = 0;
    // Groups 1 to 3 as byte ranges; absent when the group took no part.
    std::array<std::size_t, 3> groupStart{absent, absent, absent};
    std::array<std::size_t, 3> groupEnd{absent, absent, absent};

    // The whole match (group 0) or a group's text; "" for an absent group.
    std::string_view text(std::string_view subject, std::size_t group = 0) const {
        if (group == 0) return subject.substr(start, end - start);
        if (group > 3 || groupStart[group - 1] == absent) return {};
        return subject.substr(groupStart[group - 1], groupEnd[group - 1] - groupStart[group - 1]);
    }
    friend bool operator==(const Match&, const Match&) = default;
};

// The matches of one span over one text, in order.
class Finder {
public:
    Finder(Span span, std::string_view text) : span_(span), text_(text) {}
    std::optional<Match> next();

private:
    struct Tail {
        std::size_t destinationStart = 0;
        std::size_t destinationEnd = 0;
        std::size_t titleStart = Match::absent;
        std::size_t titleEnd = Match::absent;
        std::size_t end = 0;
    };

    std::optional<Match> at(std::size_t p);
    std::optional<Match> delimited(std::size_t p, std::string_view delimiter, bool flanked, std::size_t slot);
    std::optional<Match> autolink(std::size_t p);
    std::optional<Match> link(std::size_t p);
    std::optional<Match> image(std::size_t p);
    std::optional<Tail> tail(std::size_t s);
    std::optional<Tail> rest(std::size_t x, std::size_t destinationStart) const;
    bool imageLookahead(std::size_t p);
    std::size_t closingBracketFrom(std::size_t from);
    bool startsAt(std::size_t offset, std::string_view literal) const;

    Span span_;
    std::string_view text_;
    std::size_t position_ = 0;
    // The next "_" at or after the position (strong), once looked up.
    bool underscoreKnown_ = false;
    std::size_t underscore_ = Match::absent;
    // Set once no later offset can start a match.
    bool exhausted_ = false;
    // The delimited spans: no opening before this offset can close (the
    // search from an earlier opening reached the end of its line).
    std::array<std::size_t, 2> failedUntil_{0, 0};
    // The first "]" at or after closingFrom_ (npos: none).
    std::size_t closingFrom_ = Match::absent;
    std::size_t closing_ = Match::absent;
    // The destination and title after the last "](" tried, by its offset.
    std::size_t tailAt_ = Match::absent;
    std::optional<Tail> tail_;
};

}  // namespace tinkerdesk::MarkdownSpanFinder
