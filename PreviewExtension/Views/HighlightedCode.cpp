/*
 * Turns a text and its syntax tokens into colour runs that are in order, apart and inside the
 * text, and picks the colour of each kind. Tokens given up by the caller are tidied in their own
 * storage when they are already in order; at the first overlap or step back the work passes to the
 * general overload, which gives the same result through a per-unit table. The QuickLookCode
 * overloads convert the text and then join these two paths.
 */
#include "PreviewExtension/Views/HighlightedCode.h"

#include <cstdint>
#include <utility>

#include "TinkerdeskKit/Text/SyntaxPalette.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

HighlightedCode highlightedCode(QString text, const std::vector<SyntaxToken>& tokens) {
    HighlightedCode code;
    const qsizetype length = text.size();
    code.text = std::move(text);
    if (tokens.empty() || length == 0) return code;
    // The kind of every unit (-1: none), painted in token order so the later
    // token owns an overlap; then runs of one kind are read off in one pass.
    constexpr std::int8_t none = -1;
    // One byte per unit of text, so a kind must fit in 0 to 127, with -1 kept for uncoloured
    // units.
    std::vector<std::int8_t> owner(std::size_t(length), none);
    for (const SyntaxToken& token : tokens) {
        // Subtracting avoids a sum of location and length that could overflow. In a text of 10
        // units a token of length 3 fits at 7, but at 8 it is skipped whole, not cut short.
        if (token.location < 0 || token.length <= 0 || token.location > length - token.length) continue;
        std::fill_n(owner.begin() + token.location, token.length, std::int8_t(token.kind));
    }
    qsizetype at = 0;
    // With kind A over units 0 to 4 and a later B over 2 and 3, the runs are A at 0 for 2, B at 2
    // for 2 and A at 4 for 1.
    while (at < length) {
        const std::int8_t kind = owner[std::size_t(at)];
        qsizetype end = at + 1;
        while (end < length && owner[std::size_t(end)] == kind) ++end;
        if (kind != none) code.runs.push_back(SyntaxToken{std::int32_t(at), std::int32_t(end - at), SyntaxKind(kind)});
        at = end;
    }
    return code;
}

HighlightedCode highlightedCode(QString text, std::vector<SyntaxToken>&& tokens) {
    const qsizetype length = text.size();
    const auto valid = [&](const SyntaxToken& token) {
        return !(token.location < 0 || token.length <= 0 || token.location > length - token.length);
    };
    // In order and apart, the tokens are the runs once the skipped ones are
    // dropped and touching ones of one kind joined: done in place.
    qsizetype end = 0;
    for (const SyntaxToken& token : tokens) {
        if (!valid(token)) continue;
        // Neither the text nor the tokens have been changed yet, so the general overload receives
        // them as they came.
        if (token.location < end) return highlightedCode(std::move(text), std::as_const(tokens));
        end = token.location + token.length;
    }
    HighlightedCode code;
    code.text = std::move(text);
    if (length == 0) return code;
    std::size_t kept = 0;
    for (const SyntaxToken& token : tokens) {
        if (!valid(token)) continue;
        if (kept > 0) {
            SyntaxToken& last = tokens[kept - 1];
            // Tokens of one kind at 0 for 3 and at 3 for 2 become one run at 0 for 5; a gap or
            // another kind starts a new run.
            if (last.kind == token.kind && last.location + last.length == token.location) {
                last.length += token.length;
                continue;
            }
        }
        // kept never passes the token being read, so this does not overwrite one still to come.
        tokens[kept++] = token;
    }
    tokens.resize(kept);
    code.runs = std::move(tokens);
    return code;
}

HighlightedCode highlightedCode(const QuickLookCode& code) {
    // Token positions are checked against the converted text, so they must count its UTF-16 units
    // and not the bytes of the UTF-8 source.
    return highlightedCode(QString::fromStdString(code.text), code.tokens);
}

HighlightedCode highlightedCode(QuickLookCode&& code) {
    QString text = QString::fromStdString(code.text);
    // Swapping with an empty string releases the source's storage before the runs are built, which
    // clear() need not do.
    std::string().swap(code.text);
    std::vector<SyntaxToken> tokens;
    tokens.swap(code.tokens);
    return highlightedCode(std::move(text), std::move(tokens));
}

QColor syntaxColor(SyntaxKind kind, bool dark) {
    if (const std::optional<SyntaxPalette::RGB> rgb = SyntaxPalette::rgb(kind, dark))
        return QColor::fromRgbF(float(rgb->red), float(rgb->green), float(rgb->blue), 1.0f);
    // A kind without a palette entry takes the theme's ordinary text colour.
    return vantrell::VantrellThemeColor::color(vantrell::VantrellThemeToken::text, dark);
}

QColor codeColor(SyntaxKind kind, const QWidget* context) {
    using vantrell::VantrellThemeToken;
    // Comments and punctuation follow the theme's fainter text levels instead of the syntax
    // palette, so calling syntaxColor() directly for them skips this choice.
    switch (kind) {
    case SyntaxKind::comment: return vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, context);
    case SyntaxKind::punctuation: return vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textTertiary, context);
    default: return syntaxColor(kind, vantrell::VantrellEnvironment::isDark(context));
    }
}

}  // namespace tinkerdesk
