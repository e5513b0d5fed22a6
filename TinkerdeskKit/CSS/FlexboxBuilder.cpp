/*
 * Writes a flex layout as CSS or Tailwind classes, reads pasted CSS back into one and computes the
 * item frames for a container size. The reader sorts each rule by its selector into container or
 * item, applies its declarations in order and throws on a bad value, which parse returns as an
 * Expected. Item numbers count from 1 in selectors and from 0 in the vectors. The frame
 * calculation has a fixed order, since each stage uses the last one's result: sort the items,
 * break them into lines, size them along the main axis, place the lines across it, then place the
 * items in each line.
 */
#include "TinkerdeskKit/CSS/FlexboxBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"

namespace tinkerdesk::FlexboxBuilder {

namespace {


const char* const openQuote = "\u201C";
const char* const closeQuote = "\u201D";

std::string quoted(std::string_view text) { return openQuote + std::string(text) + closeQuote; }

// A gap or a flex value: "0" for zero, otherwise up to two decimals and px.
std::string gapValue(double v) { return v == 0 ? std::string("0") : WebCSS::fmt(v, 2) + "px"; }

// Tailwind shortens column to "col", so the CSS keyword can't be reused here.
std::string_view directionClass(FlexDirection d) {
    switch (d) {
    case FlexDirection::row: return "flex-row";
    case FlexDirection::rowReverse: return "flex-row-reverse";
    case FlexDirection::column: return "flex-col";
    case FlexDirection::columnReverse: return "flex-col-reverse";
    }
    // Reached just for a value that is none of the enumerators; the default direction is used
    // then.
    return "flex-row";
}

std::string_view wrapClass(FlexWrap w) {
    switch (w) {
    case FlexWrap::nowrap: return "flex-nowrap";
    case FlexWrap::wrap: return "flex-wrap";
    case FlexWrap::wrapReverse: return "flex-wrap-reverse";
    }
    return "flex-nowrap";
}

// The classes drop the "flex-" and "space-" of the CSS keywords, so space-between becomes
// justify-between.
std::string_view justifyClass(FlexJustify j) {
    switch (j) {
    case FlexJustify::flexStart: return "justify-start";
    case FlexJustify::flexEnd: return "justify-end";
    case FlexJustify::center: return "justify-center";
    case FlexJustify::spaceBetween: return "justify-between";
    case FlexJustify::spaceAround: return "justify-around";
    case FlexJustify::spaceEvenly: return "justify-evenly";
    }
    return "justify-start";
}

std::string_view itemsClass(FlexAlignItems a) {
    switch (a) {
    case FlexAlignItems::stretch: return "items-stretch";
    case FlexAlignItems::flexStart: return "items-start";
    case FlexAlignItems::flexEnd: return "items-end";
    case FlexAlignItems::center: return "items-center";
    case FlexAlignItems::baseline: return "items-baseline";
    }
    return "items-stretch";
}

std::string_view contentClass(FlexAlignContent a) {
    switch (a) {
    // No class for the default. tailwind() leaves the part out for normal, so that no stray space
    // appears in the list.
    case FlexAlignContent::normal: return "";
    case FlexAlignContent::flexStart: return "content-start";
    case FlexAlignContent::flexEnd: return "content-end";
    case FlexAlignContent::center: return "content-center";
    case FlexAlignContent::spaceBetween: return "content-between";
    case FlexAlignContent::spaceAround: return "content-around";
    case FlexAlignContent::spaceEvenly: return "content-evenly";
    case FlexAlignContent::stretch: return "content-stretch";
    }
    return "";
}

// --- Reading -------------------------------------------------------------

struct Synonym {
    // Compared exactly with lower-cased input, so entries must be in lower case.
    std::string_view from;
    std::string_view to;
};

constexpr Synonym containerSynonyms[] = {
    {"start", "flex-start"}, {"end", "flex-end"}, {"left", "flex-start"}, {"right", "flex-end"}};
// "normal" is read as stretch because align-items has no such case. align-content does have one,
// which is why the table above leaves the word alone.
constexpr Synonym alignItemsSynonyms[] = {{"start", "flex-start"},
                                          {"end", "flex-end"},
                                          {"left", "flex-start"},
                                          {"right", "flex-end"},
                                          {"normal", "stretch"}};
// "left" and "right" are missing here, so align-self refuses them.
constexpr Synonym alignSelfSynonyms[] = {{"start", "flex-start"}, {"end", "flex-end"}};

// The result views either the table or the argument's own text, so the text behind `value` must
// outlive it.
template <std::size_t N>
std::string_view applySynonyms(std::string_view value, const Synonym (&table)[N]) {
    for (const Synonym& s : table)
        if (s.from == value) return s.to;
    return value;
}

// Matches a container keyword regardless of case. `property` serves the error text only, and a
// null `synonyms` means that no mapping is done.
template <class E, std::size_t N>
E readKeyword(std::string_view property, const std::string& cleaned, const std::array<EnumRow<E>, N>& table,
              std::string_view (*synonyms)(std::string_view)) {
    // Needs a name of its own, since `value` may point into it.
    const std::string lowered = Unicode::lowercased(cleaned);
    const std::string_view value = synonyms ? synonyms(lowered) : std::string_view(lowered);
    for (const auto& row : table)
        if (row.rawValue == value) return row.value;
    // Builds the hint from the table, so the message follows any new row, for example "(nowrap,
    // wrap, wrap-reverse)".
    std::string all;
    for (std::size_t i = 0; i < N; ++i) {
        if (i) all += ", ";
        all += table[i].rawValue;
    }
    throw WebPackError(std::string(property) + ": " + quoted(cleaned) + " isn't supported (" + all + ").");
}

std::string_view noSynonyms(std::string_view v) { return v; }
std::string_view containerSynonym(std::string_view v) { return applySynonyms(v, containerSynonyms); }
std::string_view alignItemsSynonym(std::string_view v) { return applySynonyms(v, alignItemsSynonyms); }

// Splits at the plain space character alone. Runs of spaces give no empty pieces, so "1  2" yields
// "1" and "2". The pieces are views into `text`, which must stay alive while they are used.
std::vector<std::string_view> splitAtSpaces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<double> nonNegative(std::string_view text) {
    const auto v = WebCSS::number(text);
    if (!v || *v < 0) return std::nullopt;
    // Turns −0 into 0, so that a negative zero is never stored.
    return *v == 0 ? 0.0 : *v;
}

std::optional<std::int64_t> integer(std::string_view text) {
    // The plus sign goes only when a digit follows: "+3" is parsed as "3", while "+-3" is passed
    // on unchanged.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    return Numbers::parseInteger(text);
}

// Brings a basis to the text the item stores: "content" becomes "auto", a bare "0" and percentages
// stay as typed, and other lengths become px. Callers pass lower-case text.
std::string readBasis(const std::string& text) {
    if (text == "auto" || text == "content") return "auto";
    if (text == "0") return "0";
    if (text.ends_with("%") && WebCSS::number(std::string_view(text).substr(0, text.size() - 1))) return text;
    const auto v = WebCSS::length(text, 16);
    // A negative length isn't returned here and falls through to the error.
    if (v && *v >= 0) return WebCSS::fmt(*v, 2) + "px";
    throw WebPackError("flex-basis: " + quoted(text) + " \u2014 use auto, px, rem or %.");
}

// Sets grow, shrink and basis together, so longhands earlier in the rule are overwritten and later
// ones win. The value must already be in lower case, as the keywords are compared exactly.
void applyFlexShorthand(FlexItem& item, const std::string& value) {
    if (value == "auto") {
        item.grow = 1, item.shrink = 1, item.basis = "auto";
        return;
    }
    if (value == "none") {
        item.grow = 0, item.shrink = 0, item.basis = "auto";
        return;
    }
    if (value == "initial") {
        item.grow = 0, item.shrink = 1, item.basis = "auto";
        return;
    }
    const auto pieces = splitAtSpaces(value);
    // An empty value says nothing about the item, so it changes nothing.
    if (pieces.empty()) return;
    if (pieces.size() == 1) {
        // A lone number is the grow factor: "2" gives 2 1 0%. Anything else must be a basis, so
        // "200px" gives 1 1 200px.
        if (const auto n = nonNegative(pieces[0])) {
            item.grow = *n, item.shrink = 1, item.basis = "0%";
        } else {
            // readBasis may throw, so it runs before grow and shrink are changed.
            item.basis = readBasis(std::string(pieces[0]));
            item.grow = 1, item.shrink = 1;
        }
        return;
    }
    if (pieces.size() == 2) {
        const auto g = nonNegative(pieces[0]);
        if (!g) throw WebPackError("flex: " + quoted(value) + " \u2014 the first value must be a number.");
        // The second value is tried as a shrink factor first: "2 3" gives 2 3 0%, and "2 100px"
        // gives 2 1 100px. A bare 0 in this place is therefore shrink, not basis.
        if (const auto s = nonNegative(pieces[1])) {
            item.grow = *g, item.shrink = *s, item.basis = "0%";
        } else {
            item.basis = readBasis(std::string(pieces[1]));
            item.grow = *g, item.shrink = 1;
        }
        return;
    }
    // With three values the order is fixed as grow, shrink, basis. "1 1 0" keeps the basis as "0",
    // not "0%".
    if (pieces.size() == 3) {
        const auto g = nonNegative(pieces[0]);
        const auto s = nonNegative(pieces[1]);
        if (!g || !s) throw WebPackError("flex: " + quoted(value) + " \u2014 grow and shrink must be numbers.");
        item.basis = readBasis(std::string(pieces[2]));
        item.grow = *g, item.shrink = *s;
        return;
    }
    throw WebPackError("flex: " + quoted(value) + " has too many values.");
}

// Applies one declaration to an item. Properties that aren't named here are ignored, so colours or
// padding in a pasted rule don't make it fail.
void applyItemDeclaration(FlexItem& item, const std::string& property, const std::string& cleaned) {
    const std::string value = Unicode::lowercased(cleaned);
    if (property == "flex") {
        applyFlexShorthand(item, value);
    } else if (property == "flex-grow" || property == "flex-shrink") {
        const auto n = nonNegative(value);
        if (!n) throw WebPackError(property + ": " + quoted(value) + " must be a non-negative number.");
        (property == "flex-grow" ? item.grow : item.shrink) = *n;
    } else if (property == "flex-basis") {
        item.basis = readBasis(value);
    } else if (property == "order") {
        const auto n = integer(value);
        if (!n) throw WebPackError("order: " + quoted(cleaned) + " must be an integer.");
        item.order = *n;
    } else if (property == "align-self") {
        const auto a = flexAlignSelfFromRawValue(applySynonyms(value, alignSelfSynonyms));
        if (!a) throw WebPackError("align-self: " + quoted(cleaned) + " isn't supported.");
        item.alignSelf = *a;
    }
}

// Reads the combined and the single gap properties. In the combined form the row comes first: "8px
// 16px" gives rowGap 8 and columnGap 16, and one value sets both.
void readGap(FlexContainer& c, const std::string& property, const std::string& cleaned) {
    const std::string value = Unicode::lowercased(cleaned);
    const auto fail = [&](std::string_view name) {
        return WebPackError(std::string(name) + ": " + quoted(cleaned) + " \u2014 use px or rem.");
    };
    if (property == "gap" || property == "grid-gap") {
        const auto pieces = splitAtSpaces(value);
        // An empty gap is an error, whereas an empty flex value leaves the item as it was.
        if (pieces.empty()) throw fail("gap");
        const auto row = WebCSS::length(pieces[0], 16);
        if (!row) throw fail("gap");
        double column = *row;
        if (pieces.size() > 1) {
            const auto second = WebCSS::length(pieces[1], 16);
            if (!second) throw fail("gap");
            column = *second;
        }
        // Both gaps are stored after both were read, so a bad second value changes neither.
        c.rowGap = *row;
        c.columnGap = column;
        return;
    }
    const auto v = WebCSS::length(value, 16);
    if (!v) throw fail(property);
    (property == "row-gap" ? c.rowGap : c.columnGap) = *v;
}

// Applies one declaration to the container and ignores unknown properties. Here flexSeen is set by
// display alone; readLayout sets it for the other telling properties.
void applyContainerDeclaration(FlexContainer& c, bool& flexSeen, const std::string& property,
                               const std::string& cleaned) {
    if (property == "display") {
        const std::string v = Unicode::lowercased(cleaned);
        if (v == "flex" || v == "inline-flex") flexSeen = true;
    } else if (property == "flex-direction") {
        c.direction = readKeyword(property, cleaned, flexDirectionTable, noSynonyms);
    } else if (property == "flex-wrap") {
        c.wrap = readKeyword(property, cleaned, flexWrapTable, noSynonyms);
    } else if (property == "flex-flow") {
        // The pieces are views into v, which therefore needs a name. Direction and wrap may come
        // in either order, since their keywords don't overlap.
        const std::string v = Unicode::lowercased(cleaned);
        for (std::string_view piece : splitAtSpaces(v)) {
            if (const auto d = flexDirectionFromRawValue(piece)) c.direction = *d;
            else if (const auto w = flexWrapFromRawValue(piece)) c.wrap = *w;
            else throw WebPackError("flex-flow: " + quoted(piece) + " isn't a direction or wrap value.");
        }
    } else if (property == "justify-content") {
        c.justify = readKeyword(property, cleaned, flexJustifyTable, containerSynonym);
    } else if (property == "align-items") {
        c.alignItems = readKeyword(property, cleaned, flexAlignItemsTable, alignItemsSynonym);
    } else if (property == "align-content") {
        c.alignContent = readKeyword(property, cleaned, flexAlignContentTable, containerSynonym);
    } else if (property == "gap" || property == "grid-gap" || property == "row-gap" || property == "column-gap") {
        readGap(c, property, cleaned);
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> digitsValue(std::string_view match) {
    std::string digits;
    for (char c : match)
        if (isDigit(c)) digits += c;
    return digits.empty() ? std::nullopt : Numbers::parseInteger(digits);
}

// Decodes whole scalars, so that whitespace of several bytes is stepped over completely.
std::size_t skipSpaces(std::string_view s, std::size_t i) {
    while (i < s.size()) {
        const auto d = Unicode::decodeScalar(s, i);
        if (!Unicode::isWhitespace(d.scalar)) break;
        i += d.length;
    }
    return i;
}

// The hypothetical main size of an item from its basis text.
double basisSize(const FlexItem& item, double natural, double mainSize) {
    if (item.basis == "auto") return natural;
    // Starting from the natural size makes a basis that can't be read act like auto.
    double v = natural;
    if (item.basis.ends_with("%")) {
        if (const auto n = Numbers::parseDouble(std::string_view(item.basis).substr(0, item.basis.size() - 1))) {
            // A percentage refers to the container's main size: "50%" of 400 is 200.
            const double r = mainSize * *n / 100;
            return (r < 0 || std::isnan(r)) ? 0 : r;
        }
    }
    if (const auto l = WebCSS::length(item.basis, 16)) v = *l;
    return (v < 0 || std::isnan(v)) ? 0 : v;
}

// The item's own alignment wins over the container's. The two enumerations list their cases
// differently, so the conversion goes through the keyword and not the number.
FlexAlignSelf effectiveAlignment(const FlexItem& item, FlexAlignItems containerAlign) {
    if (item.alignSelf != FlexAlignSelf::autoAlign) return item.alignSelf;
    return flexAlignSelfFromRawValue(rawValue(containerAlign)).value_or(FlexAlignSelf::stretch);
}

}  // namespace

// Writes the container rule, then one line per item numbered from 1 after itemPrefix, with no line
// break at the end. Prefix and selector go in unchanged, so for the text to be read back the
// prefix must lead to selectors that itemIndex recognises, such as ".item-1".
std::string css(const FlexLayout& layout, std::string_view containerSelector, std::string_view itemPrefix) {
    const FlexContainer& c = layout.container;
    std::string out;
    out += std::string(containerSelector) + " {\n";
    out += "  display: flex;\n";
    out += "  flex-direction: " + std::string(rawValue(c.direction)) + ";\n";
    out += "  flex-wrap: " + std::string(rawValue(c.wrap)) + ";\n";
    out += "  justify-content: " + std::string(rawValue(c.justify)) + ";\n";
    out += "  align-items: " + std::string(rawValue(c.alignItems)) + ";\n";
    // normal is the initial value, so leaving it out changes nothing for the browser.
    if (c.alignContent != FlexAlignContent::normal)
        out += "  align-content: " + std::string(rawValue(c.alignContent)) + ";\n";
    // Equal gaps shrink to one value; otherwise the row gap must come first, as CSS and readGap
    // expect.
    if (c.rowGap == c.columnGap) out += "  gap: " + gapValue(c.rowGap) + ";\n";
    else out += "  gap: " + gapValue(c.rowGap) + " " + gapValue(c.columnGap) + ";\n";
    out += "}";
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const FlexItem& item = layout.items[i];
        // Written for default items as well, so the CSS has one rule per item and the reader gets
        // the same item count back.
        out += "\n" + std::string(itemPrefix) + std::to_string(i + 1) + " { flex: " + WebCSS::fmt(item.grow, 2) + " " +
               WebCSS::fmt(item.shrink, 2) + " " + item.basis + ";";
        if (item.order != 0) out += " order: " + std::to_string(item.order) + ";";
        if (item.alignSelf != FlexAlignSelf::autoAlign)
            out += " align-self: " + std::string(rawValue(item.alignSelf)) + ";";
        out += " }";
    }
    return out;
}

// Covers the container alone; the items' flex values have no classes here.
std::string tailwind(const FlexContainer& c) {
    std::string out = "flex ";
    out += std::string(directionClass(c.direction)) + " " + std::string(wrapClass(c.wrap)) + " " +
           std::string(justifyClass(c.justify)) + " " + std::string(itemsClass(c.alignItems));
    if (c.alignContent != FlexAlignContent::normal) out += " " + std::string(contentClass(c.alignContent));
    if (c.rowGap == c.columnGap) out += " gap-[" + gapValue(c.rowGap) + "]";
    else out += " gap-y-[" + gapValue(c.rowGap) + "] gap-x-[" + gapValue(c.columnGap) + "]";
    return out;
}

const std::vector<Preset>& presets() {
    // The lambda runs once, on the first call; later calls return a reference to the same list.
    static const std::vector<Preset> list = [] {
        const auto item = [](double grow, double shrink, std::string basis) {
            FlexItem i;
            i.grow = grow;
            i.shrink = shrink;
            i.basis = std::move(basis);
            return i;
        };
        std::vector<Preset> p;
        FlexLayout centered;
        centered.container.justify = FlexJustify::center;
        centered.container.alignItems = FlexAlignItems::center;
        centered.items = {FlexItem{}};
        p.push_back({"Centered", centered});

        FlexLayout nav;
        nav.container.justify = FlexJustify::spaceBetween;
        nav.container.alignItems = FlexAlignItems::center;
        nav.items = std::vector<FlexItem>(3);
        p.push_back({"Navigation Bar", nav});

        FlexLayout sidebar;
        sidebar.container.columnGap = 16;
        // The second item takes what the first leaves. At a width of 500 with the gap of 16, it
        // gets 500 − 160 − 16 = 324.
        sidebar.items = {item(0, 1, "160px"), item(1, 1, "0%")};
        p.push_back({"Sidebar + Content", sidebar});

        FlexLayout cards;
        cards.container.wrap = FlexWrap::wrap;
        cards.container.rowGap = cards.container.columnGap = 12;
        // At a width of 400, three cards with two gaps need 384 and a fourth would need 516, so a
        // line holds three. The 16 left over are then shared among them.
        cards.items = std::vector<FlexItem>(6, item(1, 1, "120px"));
        p.push_back({"Wrapping Cards", cards});

        FlexLayout stack;
        stack.container.direction = FlexDirection::column;
        stack.items = std::vector<FlexItem>(3);
        p.push_back({"Vertical Stack", stack});

        FlexLayout three;
        three.items = {item(0, 1, "100px"), item(1, 1, "0%"), item(0, 1, "100px")};
        p.push_back({"Three Columns", three});
        return p;
    }();
    return list;
}

// Finds the item number in a selector, or nothing when it has none. The number isn't checked
// against a range here; readLayout does that.
std::optional<std::int64_t> itemIndex(std::string_view selector) {
    const std::string s = Unicode::lowercased(selector);
    const std::string_view v = s;
    // nth-child( N ) wins over item-N wherever either appears.
    for (std::size_t at = v.find("nth-child("); at != std::string_view::npos; at = v.find("nth-child(", at + 1)) {
        // Skips the ten characters of "nth-child(" and any whitespace after them.
        std::size_t i = skipSpaces(v, at + 10);
        const std::size_t digits = i;
        while (i < v.size() && isDigit(v[i])) ++i;
        // No digits, as in "nth-child(odd)". A formula such as "2n+1" has digits but fails the ")"
        // test below, so neither gives a number.
        if (i == digits) continue;
        const std::size_t digitsEnd = i;
        i = skipSpaces(v, i);
        if (i < v.size() && v[i] == ')') return digitsValue(v.substr(digits, digitsEnd - digits));
    }
    for (std::size_t at = v.find("item"); at != std::string_view::npos; at = v.find("item", at + 1)) {
        std::size_t i = at + 4;
        // The hyphen is optional, so "item3" and "item-3" are the same item.
        if (i < v.size() && v[i] == '-') ++i;
        const std::size_t digits = i;
        while (i < v.size() && isDigit(v[i])) ++i;
        if (i == digits) continue;
        // A word boundary must follow the digits.
        if (i < v.size()) {
            const auto d = Unicode::decodeScalar(v, i);
            // ".item-2x" is passed over because x continues the word, while ".item-2:hover" still
            // counts as item 2.
            if (Unicode::isRegexWordScalar(d.scalar)) continue;
        }
        return digitsValue(v.substr(digits, i - digits));
    }
    return std::nullopt;
}

// Recognises item rules that carry no number, such as ".box > *". readLayout numbers those itself.
bool isItemSelector(std::string_view selector) {
    const std::string s = Unicode::lowercased(selector);
    return s.find("item") != std::string::npos || s.find(" > ") != std::string::npos || s.ends_with("> *");
}

namespace {

FlexLayout readLayout(std::string_view text, int itemCount) {
    // Checked before the text is split into rules, so oversized input is refused early.
    if (auto size = WebCSS::checkInputSize(text); !size) throw std::move(size).error();
    const std::vector<WebCSS::Rule> rules = WebCSS::rules(text);
    if (rules.empty()) throw WebPackError("Paste flexbox CSS, e.g. .container { display: flex; gap: 8px; }");
    FlexContainer container;
    std::map<std::int64_t, FlexItem> table;
    std::int64_t next = 1;
    bool flexSeen = false;
    for (const WebCSS::Rule& rule : rules) {
        std::optional<std::int64_t> number = itemIndex(rule.selector);
        if (!number && !isItemSelector(rule.selector)) {
            // Declarations from several container rules gather in one container, so a later rule
            // overrides an earlier one property by property.
            for (const auto& d : rule.declarations)
                applyContainerDeclaration(container, flexSeen, d.property, WebCSS::cleanValue(d.value));
            // A rule without display still counts as flexbox when it has a flex property, a gap,
            // justify-content or align-items.
            for (const auto& d : rule.declarations) {
                const std::string& p = d.property;
                if (p.starts_with("flex") || p.ends_with("gap") || p == "justify-content" || p == "align-items")
                    flexSeen = true;
            }
            continue;
        }
        // A rule without a number takes the one after the highest seen so far: ".item" following
        // ".item-3" becomes item 4.
        const std::int64_t n = number ? *number : next;
        if (n < 1 || n > FlexLayout::maxItems)
            throw WebPackError("Item " + std::to_string(n) + " is out of range (1\u2013" +
                               std::to_string(FlexLayout::maxItems) + ").");
        // A number seen before continues from its stored item, so two rules for the same item add
        // up.
        FlexItem item = table.count(n) ? table[n] : FlexItem{};
        for (const auto& d : rule.declarations) applyItemDeclaration(item, d.property, WebCSS::cleanValue(d.value));
        table[n] = item;
        next = std::max(next, n + 1);
    }
    if (!flexSeen && table.empty())
        throw WebPackError("No flexbox properties found (display: flex, flex-direction, gap\u2026).");
    // The highest number sets the count: rules for items 1 and 4 give four items, with 2 and 3 at
    // their defaults. itemCount is used when no item rule was found, and the result has at least
    // one item.
    std::int64_t count = table.empty() ? itemCount : table.rbegin()->first;
    if (count < 1) count = 1;
    FlexLayout result;
    result.container = container;
    result.items.clear();
    result.items.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        const auto found = table.find(i);
        result.items.push_back(found == table.end() ? FlexItem{} : found->second);
    }
    return result;
}

}  // namespace

Expected<FlexLayout, WebPackError> parse(std::string_view text, int itemCount) {
    return WebCSS::catching([&] { return readLayout(text, itemCount); });
}

// Returns one frame per item, in the order of flex.items and not in visual order. If the lists
// differ in length, the shorter one decides how many items are laid out.
std::vector<Rect> layout(const FlexLayout& flex, double width, double height, const std::vector<Size>& natural) {
    const std::size_t n = std::min(flex.items.size(), natural.size());
    std::vector<Rect> frames(n);
    if (n == 0) return frames;
    const FlexContainer& c = flex.container;
    const bool column = isColumn(c.direction);
    // From here on sizes are main and cross instead of width and height; the frames are turned
    // back at the very end.
    const double mainSize = column ? height : width;
    const double crossSize = column ? width : height;
    const double mainGap = column ? c.rowGap : c.columnGap;
    double crossGap = column ? c.columnGap : c.rowGap;
    const auto naturalMain = [&](std::size_t i) { return column ? natural[i].height : natural[i].width; };
    const auto naturalCross = [&](std::size_t i) { return column ? natural[i].width : natural[i].height; };

    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Must be stable, since items of equal order have to stay in source order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return flex.items[a].order < flex.items[b].order; });
    // Reversing the sequence lets the placement below run from low to high coordinates for each
    // direction. The packing edge is swapped separately, after the justify switch.
    if (isReversed(c.direction)) std::reverse(order.begin(), order.end());

    const auto hypothetical = [&](std::size_t i) { return basisSize(flex.items[i], naturalMain(i), mainSize); };

    // Starts with one empty line, so lines.back() is valid and lineCross[0] exists later on.
    std::vector<std::vector<std::size_t>> lines(1);
    double used = 0;
    for (std::size_t i : order) {
        const double s = hypothetical(i);
        // An item wider than the container still gets a line of its own, because an empty line
        // never breaks. The small tolerance keeps rounding errors from wrapping items that fit
        // exactly.
        if (c.wrap != FlexWrap::nowrap && !lines.back().empty() && used + mainGap + s > mainSize + 0.000000001) {
            lines.emplace_back();
            used = 0;
        }
        // Must run before push_back: the first item of a line is recognised by the line being
        // empty and pays no gap.
        used += s + (lines.back().empty() ? 0 : mainGap);
        lines.back().push_back(i);
    }

    std::vector<double> finalMain(n, 0);
    for (const auto& line : lines) {
        double sum = 0, growSum = 0, shrinkSum = 0;
        for (std::size_t i : line) {
            const double s = hypothetical(i);
            sum += s;
            growSum += flex.items[i].grow;
            // Weighted by size, so larger items give up more when space runs short.
            shrinkSum += s * flex.items[i].shrink;
        }
        const double free = mainSize - sum - (static_cast<double>(line.size()) - 1) * mainGap;
        for (std::size_t i : line) {
            const double s = hypothetical(i);
            if (free > 0) {
                // Two items of 100 with grow 1 and 3 in a container of 400 without gaps share 200,
                // giving 150 and 250.
                finalMain[i] = growSum > 0 ? s + flex.items[i].grow * free / growSum : s;
            } else {
                // Here free is zero or negative. Items of 200 and 100 with shrink 1 and free −60
                // lose 40 and 20, leaving 160 and 80. Sizes never go below 0.
                finalMain[i] = shrinkSum > 0 ? std::max(0.0, s + (flex.items[i].shrink * s / shrinkSum) * free)
                                             : std::max(0.0, s);
            }
        }
    }

    std::vector<double> lineCross(lines.size(), 0);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        bool first = true;
        for (std::size_t i : lines[l]) {
            // A line is as thick as its thickest item's natural cross size.
            if (first || naturalCross(i) > lineCross[l]) lineCross[l] = naturalCross(i);
            first = false;
        }
    }

    double offset = 0;
    std::vector<std::size_t> placement(lines.size());
    std::iota(placement.begin(), placement.end(), std::size_t{0});
    if (c.wrap == FlexWrap::nowrap) {
        // Without wrapping there is exactly one line; it takes the whole cross size and
        // align-content has no effect.
        lineCross[0] = crossSize;
    } else {
        const double count = static_cast<double>(lines.size());
        double free = crossSize - std::accumulate(lineCross.begin(), lineCross.end(), 0.0) -
                      std::max(count - 1, 0.0) * crossGap;
        switch (c.alignContent) {
        case FlexAlignContent::normal:
        case FlexAlignContent::stretch:
            // Spare room is split equally among the lines; when there is none they keep their
            // natural thickness.
            if (free > 0)
                for (double& lc : lineCross) lc += free / count;
            break;
        case FlexAlignContent::flexStart: break;
        // free may be negative, in which case the lines stick out past the start edge; center
        // spreads that overflow over both edges.
        case FlexAlignContent::flexEnd: offset = free; break;
        case FlexAlignContent::center: offset = free * 0.5; break;
        case FlexAlignContent::spaceBetween:
            if (count >= 2 && free > 0) crossGap += free / (count - 1);
            break;
        case FlexAlignContent::spaceAround:
            if (free > 0) {
                // With 60 free and three lines, each gap grows by 20 and the first line starts at
                // 10.
                const double per = free / count;
                crossGap += per;
                offset = per * 0.5;
            }
            break;
        case FlexAlignContent::spaceEvenly:
            if (free > 0) {
                // One more share than there are lines: with 60 free and three lines, the edges and
                // the extra in each gap are 15.
                const double per = free / (count + 1);
                crossGap += per;
                offset = per;
            }
            break;
        }
        // Changes just the order in which the lines are placed; which items share a line stays the
        // same.
        if (c.wrap == FlexWrap::wrapReverse) std::reverse(placement.begin(), placement.end());
    }

    for (std::size_t l : placement) {
        const auto& line = lines[l];
        const double count = static_cast<double>(line.size());
        double sum = 0;
        for (std::size_t i : line) sum += finalMain[i];
        // Measured again from the final sizes. Once items have grown there is nothing left, so
        // justify-content matters mainly for lines without grow. The floor of 0 makes an
        // overflowing line begin at the start edge.
        const double free = std::max(0.0, mainSize - ((count - 1) * mainGap + sum));
        double start = 0, gap = mainGap;
        switch (c.justify) {
        case FlexJustify::flexStart: break;
        case FlexJustify::flexEnd: start = free; break;
        case FlexJustify::center: start = free * 0.5; break;
        case FlexJustify::spaceBetween:
            // A single item has no gap to widen and stays at the start; the test also avoids
            // dividing by zero.
            if (count >= 2) gap = mainGap + free / (count - 1);
            break;
        case FlexJustify::spaceAround:
            start = free / count * 0.5;
            gap = mainGap + free / count;
            break;
        case FlexJustify::spaceEvenly:
            start = free / (count + 1);
            gap = mainGap + free / (count + 1);
            break;
        }
        if (isReversed(c.direction)) {
            // In a reversed direction flex-start lies at the far end, so these two swap. The other
            // values are symmetric and need no change.
            if (c.justify == FlexJustify::flexStart) start = free;
            else if (c.justify == FlexJustify::flexEnd) start = 0;
        }
        double position = start;
        for (std::size_t i : line) {
            const double main = position;
            position += finalMain[i] + gap;
            double cross = naturalCross(i), crossOffset = 0;
            switch (effectiveAlignment(flex.items[i], c.alignItems)) {
            case FlexAlignSelf::autoAlign:
            // A stretched item takes the line's thickness and ignores its natural cross size.
            case FlexAlignSelf::stretch: cross = lineCross[l]; break;
            case FlexAlignSelf::flexStart:
            // Baseline alignment is treated like flex-start, since the natural sizes carry no
            // baseline.
            case FlexAlignSelf::baseline: break;
            case FlexAlignSelf::flexEnd: crossOffset = lineCross[l] - cross; break;
            case FlexAlignSelf::center: crossOffset = (lineCross[l] - cross) * 0.5; break;
            }
            // Turns main and cross back into x, y, width and height; for a column the main
            // position is y.
            frames[i] = column ? Rect{offset + crossOffset, main, cross, finalMain[i]}
                               : Rect{main, offset + crossOffset, finalMain[i], cross};
        }
        // crossGap already includes any share added by align-content, so this leads straight to
        // the next line's edge.
        offset += lineCross[l] + crossGap;
    }
    return frames;
}

}  // namespace tinkerdesk::FlexboxBuilder
