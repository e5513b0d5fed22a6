// Reading what a user types: a term (a word, a number, a duration or a date
// text) or a small expression over terms, then the instant it names in every
// rendering. The two patterns that choose how an expression splits are
// scanned by hand: they are short, and this runs once per line of a batch.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk::TimestampTool {

namespace {

constexpr std::size_t kMaxCharacters = 512;
// Exclusive limit on the distance from 1970 in either direction; interpretValue refuses an instant
// at or beyond it.
constexpr double kLargestSeconds = 1e13;

struct DurationUnit {
    std::string_view text;
    double seconds;
};

// The texts must be lower case, as parseDuration lower-cases its input before the lookup. The
// whole text has to match, so "m" is minutes and "ms" milliseconds whatever their order here.
constexpr std::array<DurationUnit, 27> kDurationUnits{{
    {"ms", 0.001}, {"msec", 0.001}, {"millisecond", 0.001}, {"milliseconds", 0.001},
    {"s", 1}, {"sec", 1}, {"secs", 1}, {"second", 1}, {"seconds", 1},
    {"m", 60}, {"min", 60}, {"mins", 60}, {"minute", 60}, {"minutes", 60},
    {"h", 3600}, {"hr", 3600}, {"hrs", 3600}, {"hour", 3600}, {"hours", 3600},
    {"d", 86400}, {"day", 86400}, {"days", 86400},
    {"w", 604800}, {"wk", 604800}, {"wks", 604800}, {"week", 604800}, {"weeks", 604800},
}};

std::optional<double> durationUnitSeconds(std::string_view text) {
    for (const DurationUnit& unit : kDurationUnits)
        if (unit.text == text) return unit.seconds;
    return std::nullopt;
}

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }
// All four are ASCII and take one byte, which the splitters rely on when they step past an
// operator with plus one.
bool isOperator(char32_t c) { return c == U'+' || c == U'-' || c == U'*' || c == U'/'; }

TimestampInstant unixInstant(double v) { return date(v, detectUnit(v)); }

// Midnight at the start of the current day in the zone, moved by whole
// calendar days. A midnight that a forward shift skips is the shift's
// instant, the first of that day.
TimestampInstant startOfDay(TimestampInstant now, const TimeZone& zone, int days) {
    double s = secondsSince1970(now);
    if (!std::isfinite(s)) s = 0;
    // The clamp keeps the value within what a 64-bit integer can hold before the cast. The floor
    // rounds down for instants before 1970 as well.
    s = std::clamp(std::floor(s), -1e15, 1e15);
    const std::chrono::sys_seconds instant{std::chrono::seconds(static_cast<std::int64_t>(s))};
    // The days are added to the local date, not to the instant, so a day of 23 or 25 hours still
    // leads to the next midnight.
    const auto day = std::chrono::floor<std::chrono::days>(zone.localTime(instant)) + std::chrono::days(days);
    const std::chrono::local_seconds midnight{day};
    const LocalTimeInstants found = zone.instants(midnight);
    // When clocks go back across midnight it occurs twice, and the earlier of the two starts the
    // day.
    if (found.count > 0) return timestampInstant(static_cast<double>(found.earlier.time_since_epoch().count()));
    // No instant has this local time, so the offset in force a day earlier is applied. If the
    // offset goes from -3 h to -2 h at midnight, 00:00 minus -3 h gives 03:00 UTC, exactly when
    // the shift happens.
    const auto before = zone.offset(std::chrono::sys_seconds{midnight.time_since_epoch() - std::chrono::days(1)});
    return timestampInstant(static_cast<double>((midnight.time_since_epoch() - before).count()));
}

// The reader of terms and expressions over one zone, borrowing a formatter
// set for date text or making one the first time a date text is met.
class Reader {
public:
    // The zone is kept by reference and must outlive the reader; so must the formatter set in the
    // other constructor.
    Reader(TimestampInstant now, const TimeZone& zone) : now_(now), zone_(zone) {}
    Reader(TimestampInstant now, const Formatters& formatters)
        : now_(now), zone_(formatters.timeZone), formatters_(&formatters) {}

    // The first reading that fits wins, in the order word, number, duration, date text. A text
    // that is a valid number therefore never reaches the date parser.
    std::optional<TimeValue> term(std::string_view text) const {
        const std::string_view t = Unicode::trimmedHorizontal(text);
        if (t.empty()) return std::nullopt;
        // The longest of the four words, "yesterday", has nine bytes, so longer text skips the
        // lower-casing.
        if (t.size() <= 9) {
            const std::string lower = Unicode::lowercased(t);
            if (lower == "now") return TimeValue::date(now_);
            if (lower == "today") return TimeValue::date(startOfDay(now_, zone_, 0));
            if (lower == "tomorrow") return TimeValue::date(startOfDay(now_, zone_, 1));
            if (lower == "yesterday") return TimeValue::date(startOfDay(now_, zone_, -1));
        }
        if (const auto n = parseNumber(t)) return TimeValue::number(*n);
        if (const auto d = parseDuration(t)) return TimeValue::duration(*d);
        if (const auto instant = formatters().parseDateString(t)) return TimeValue::date(*instant);
        return std::nullopt;
    }

    std::optional<TimeValue> expression(std::string_view text) const;

private:
    // A borrowed set is preferred. Otherwise one is built on first use and kept, so an expression
    // with several date texts builds it once, and one with none does not build it at all.
    const Formatters& formatters() const {
        if (formatters_) return *formatters_;
        if (!owned_) owned_ = std::make_unique<Formatters>(zone_);
        return *owned_;
    }

    TimestampInstant now_;
    const TimeZone& zone_;
    const Formatters* formatters_ = nullptr;
    mutable std::unique_ptr<Formatters> owned_;
};

// There is one operand more than there are operators: operators[i] stands between operands[i] and
// operands[i + 1]. The operands are views into the text that was split and must not outlive it.
struct Split {
    std::vector<std::string_view> operands;
    std::vector<Op> operators;
};

// "\s[-+*/]\s": an operator with white space on both sides.
bool hasSpacedOperator(std::string_view text) {
    bool previousSpace = false;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto d = Unicode::decodeScalar(text, offset);
        // "2024-01-02 + 3d" matches at the plus sign, while "2024-01-02 -3d" does not, as nothing
        // separates the minus from the 3.
        if (previousSpace && isOperator(d.scalar) && offset + 1 < text.size()) {
            const auto next = Unicode::decodeScalar(text, offset + 1);
            if (Unicode::isRegexSpaceScalar(next.scalar)) return true;
        }
        previousSpace = Unicode::isRegexSpaceScalar(d.scalar);
        offset += d.length;
    }
    return false;
}

// "^\d{4}-\d{1,2}": the text starts like a date.
bool startsLikeDate(std::string_view text) {
    std::size_t offset = 0;
    auto digit = [&]() {
        if (offset >= text.size()) return false;
        const auto d = Unicode::decodeScalar(text, offset);
        if (!Unicode::isDecimalDigit(d.scalar)) return false;
        offset += d.length;
        return true;
    };
    for (int i = 0; i < 4; ++i)
        if (!digit()) return false;
    if (offset >= text.size() || text[offset] != '-') return false;
    ++offset;
    // One digit after the hyphen settles the match, because the second is optional.
    return digit();
}

// "\s+[-+*/]\s+", repeatedly, from the left: a run of white space followed
// by an operator and more white space separates two operands.
Split splitSpaced(std::string_view text) {
    Split split;
    std::size_t operandStart = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        auto d = Unicode::decodeScalar(text, offset);
        if (!Unicode::isRegexSpaceScalar(d.scalar)) {
            offset += d.length;
            continue;
        }
        const std::size_t runStart = offset;
        // When the run ends before the text does, d holds the first scalar after it, which the
        // next test checks for an operator.
        while (offset < text.size() && Unicode::isRegexSpaceScalar(d.scalar)) {
            offset += d.length;
            if (offset < text.size()) d = Unicode::decodeScalar(text, offset);
        }
        if (offset >= text.size() || !isOperator(d.scalar)) continue;
        const std::size_t operatorAt = offset;
        std::size_t after = operatorAt + 1;
        std::size_t afterRun = after;
        while (afterRun < text.size()) {
            const auto s = Unicode::decodeScalar(text, afterRun);
            if (!Unicode::isRegexSpaceScalar(s.scalar)) break;
            afterRun += s.length;
        }
        // In "now + 2 h -5" the minus has no space after it, so "2 h -5" stays one operand.
        if (afterRun == after) continue;  // the operator starts the next run's operand
        split.operands.push_back(text.substr(operandStart, runStart - operandStart));
        // The cast works because the values of Op are the operator characters themselves.
        split.operators.push_back(static_cast<Op>(text[operatorAt]));
        operandStart = afterRun;
        offset = afterRun;
    }
    split.operands.push_back(text.substr(operandStart));
    return split;
}

// An operand that is a mantissa waiting for its exponent's sign: digits and
// points (or nothing), then "e" or "E".
bool endsInExponentMark(std::string_view operand) {
    const std::string_view t = Unicode::trimmed(operand);
    if (t.empty() || (t.back() != 'e' && t.back() != 'E')) return false;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (!isASCIIDigit(t[i]) && t[i] != '.') return false;
    return true;
}

Split splitUnspaced(std::string_view text) {
    Split split;
    std::size_t operandStart = 0;
    Unicode::Characters characters(text);
    for (;;) {
        const std::size_t at = characters.offset();
        const auto c = characters.next();
        if (!c) break;
        // The walk goes by whole characters, so an operator sign joined with a combining mark is
        // longer than one byte and is not taken for an operator.
        if (c->size() != 1 || !isOperator(static_cast<unsigned char>((*c)[0]))) continue;
        const std::string_view operand = text.substr(operandStart, at - operandStart);
        const char symbol = (*c)[0];
        // Without this, "2*1.5e+3" would break at the plus sign; with it the operands are "2" and
        // "1.5e+3".
        if ((symbol == '+' || symbol == '-') && endsInExponentMark(operand)) continue;
        // In "5*-3" the minus comes right after the split at "*", so it stays with its operand and
        // the result is -15.
        if (Unicode::trimmed(operand).empty()) continue;  // a leading sign
        split.operands.push_back(operand);
        split.operators.push_back(static_cast<Op>(symbol));
        operandStart = at + 1;
    }
    split.operands.push_back(text.substr(operandStart));
    return split;
}

std::optional<TimeValue> Reader::expression(std::string_view text) const {
    Split split;
    // Spaced operators are tried first so that the hyphens within a date stay whole. A text that
    // only starts like a date is refused, as splitting "2024-01-15" at each hyphen would compute
    // 2008.
    if (hasSpacedOperator(text))
        split = splitSpaced(text);
    else if (startsLikeDate(text))
        return std::nullopt;
    else
        split = splitUnspaced(text);
    if (split.operators.empty()) return std::nullopt;

    std::vector<TimeValue> values;
    values.reserve(split.operands.size());
    // Operands are read as single terms, so there is no nesting, and one unreadable or empty
    // operand rejects the whole expression.
    for (std::string_view operand : split.operands) {
        const auto v = term(operand);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }
    // Products and quotients first, then sums and differences, each from
    // the left.
    std::vector<TimeValue> summands{values[0]};
    // additive[i] stands between summands[i] and summands[i + 1].
    std::vector<Op> additive;
    // For "now + 2 * 3h" the product folds into the last summand, giving now and 21,600 seconds,
    // which then add up. Strictly from the left, now + 2 would be a date, and a date cannot be
    // multiplied.
    for (std::size_t i = 0; i < split.operators.size(); ++i) {
        const Op o = split.operators[i];
        if (o == Op::times || o == Op::divide) {
            const auto combined = apply(summands.back(), o, values[i + 1]);
            if (!combined) return std::nullopt;
            summands.back() = *combined;
        } else {
            summands.push_back(values[i + 1]);
            additive.push_back(o);
        }
    }
    TimeValue total = summands[0];
    for (std::size_t i = 0; i < additive.size(); ++i) {
        const auto combined = apply(total, additive[i], summands[i + 1]);
        if (!combined) return std::nullopt;
        total = *combined;
    }
    return total;
}

bool mentionsNow(std::string_view text) {
    // A search inside the lower-cased text, not a comparison of whole words, so that "now+1d" is
    // found as well.
    const std::string lower = Unicode::lowercased(text);
    for (std::string_view word : {"now", "today", "tomorrow", "yesterday"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

std::optional<Op> op(char32_t c) noexcept {
    if (isOperator(c)) return static_cast<Op>(static_cast<char>(c));
    return std::nullopt;
}

// A payload is the plain value of a number, the seconds of a duration, or the seconds since 1970
// of a date. Pairs without a meaning, such as date plus date or duration minus date, fall through
// to no value.
std::optional<TimeValue> apply(const TimeValue& left, Op o, const TimeValue& right) noexcept {
    using K = TimeValue::Kind;
    const double a = left.payload;
    const double b = right.payload;
    const auto dateOf = [](double s) { return TimeValue::date(timestampInstant(s)); };
    if (left.kind == K::number && right.kind == K::number) {
        switch (o) {
            case Op::plus: return TimeValue::number(a + b);
            case Op::minus: return TimeValue::number(a - b);
            case Op::times: return TimeValue::number(a * b);
            case Op::divide:
                if (b == 0) return std::nullopt;
                return TimeValue::number(a / b);
        }
    }
    // Adding or subtracting makes the number a point in time, so "1700000000 + 1h" is an hour
    // after that instant. Multiplying only scales: "3 * 2h" is 21,600 seconds.
    if (left.kind == K::number && right.kind == K::duration) {
        // The number is an epoch number of its own size, whatever the caller
        // chose for a number alone.
        if (o == Op::plus) return dateOf(secondsSince1970(unixInstant(a)) + b);
        if (o == Op::minus) return dateOf(secondsSince1970(unixInstant(a)) - b);
        if (o == Op::times) return TimeValue::duration(a * b);
        return std::nullopt;
    }
    if (left.kind == K::duration && right.kind == K::duration) {
        if (o == Op::plus) return TimeValue::duration(a + b);
        if (o == Op::minus) return TimeValue::duration(a - b);
        return std::nullopt;
    }
    if (left.kind == K::duration && right.kind == K::number) {
        if (o == Op::times) return TimeValue::duration(a * b);
        if (o == Op::divide) {
            if (b == 0) return std::nullopt;
            return TimeValue::duration(a / b);
        }
        return std::nullopt;
    }
    // Only the sum works in this order; here b holds the date and a the seconds to add.
    if (left.kind == K::duration && right.kind == K::date) {
        if (o == Op::plus) return dateOf(b + a);
        return std::nullopt;
    }
    // A bare number beside a date counts as seconds, so "today + 90" is a minute and a half past
    // midnight.
    if (left.kind == K::date && (right.kind == K::number || right.kind == K::duration)) {
        if (o == Op::plus) return dateOf(a + b);
        if (o == Op::minus) return dateOf(a - b);
        return std::nullopt;
    }
    // The difference is signed and may serve as a step: "tomorrow - today + now" ends as a date
    // again.
    if (left.kind == K::date && right.kind == K::date && o == Op::minus) return TimeValue::duration(a - b);
    return std::nullopt;
}

std::optional<double> parseNumber(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool hasComma = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') hasComma = true;
        if (c == ',' || c == '_' || c == ' ' || c == '\'') continue;
        // The no-break space is two bytes in UTF-8, and both must go, or the stray second byte
        // would be refused below.
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {  // U+00A0
            ++i;
            continue;
        }
        kept.push_back(c);
    }
    if (kept.empty()) return std::nullopt;
    // Only digits, points, signs and the exponent letter pass, with at least one digit, so words
    // that a number parser might accept, such as "inf" or "nan", never get that far.
    bool digit = false;
    for (char c : kept) {
        if (isASCIIDigit(c)) {
            digit = true;
            continue;
        }
        if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return std::nullopt;
    }
    if (!digit) return std::nullopt;
    const auto value = Numbers::parseDouble(kept);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    if (hasComma) {
        // Grouping must be regular: every group after a comma in the whole
        // part holds three characters ("1,700,000", not "17,00").
        std::string spaceless;
        for (char c : text)
            if (c != ' ') spaceless.push_back(c);
        // Only the part before the decimal point is checked, and the group before the first comma
        // may have any length. An exponent counts towards its group, so "1,000e3" is refused.
        const std::string_view whole = std::string_view(spaceless).substr(0, spaceless.find('.'));
        std::size_t comma = whole.find(',');
        while (comma != std::string_view::npos) {
            const std::size_t next = whole.find(',', comma + 1);
            const std::string_view group =
                whole.substr(comma + 1, (next == std::string_view::npos ? whole.size() : next) - comma - 1);
            if (Unicode::characterCount(group) != 3) return std::nullopt;
            comma = next;
        }
    }
    return value;
}

std::optional<double> parseDuration(std::string_view text) {
    std::string compact;
    for (char c : Unicode::lowercased(text))
        if (c != ' ') compact.push_back(c);
    if (compact.empty()) return std::nullopt;
    // The first letter parts the amount from the unit: "1.5 H" becomes "1.5" and "h", or 5,400
    // seconds. In "1h30m" the unit would be "h30m", which the table does not have, so compound
    // durations give no value.
    std::size_t letterAt = std::string::npos;
    for (std::size_t offset = 0; offset < compact.size();) {
        const auto d = Unicode::decodeScalar(compact, offset);
        if (Unicode::isLetter(d.scalar)) {
            letterAt = offset;
            break;
        }
        offset += d.length;
    }
    // Without a letter there is no unit, and with a letter in front there is no amount.
    if (letterAt == std::string::npos || letterAt == 0) return std::nullopt;
    const auto number = parseNumber(std::string_view(compact).substr(0, letterAt));
    if (!number) return std::nullopt;
    const auto unit = durationUnitSeconds(std::string_view(compact).substr(letterAt));
    if (!unit) return std::nullopt;
    return *number * *unit;
}

std::optional<TimeValue> parseTerm(std::string_view text, TimestampInstant now, const TimeZone& timeZone) {
    return Reader(now, timeZone).term(text);
}

std::optional<TimeValue> parseExpression(std::string_view text, TimestampInstant now, const TimeZone& timeZone) {
    return Reader(now, timeZone).expression(text);
}

std::optional<TimestampEvaluation> interpretValue(std::string_view text, EpochInterpretation as, TimestampInstant now,
                                                  const Formatters& formatters) {
    const std::string_view t = Unicode::trimmed(text);
    if (t.empty()) return std::nullopt;
    // A text never has more characters than bytes, so the costlier character count runs only when
    // the byte size exceeds the limit.
    if (t.size() > kMaxCharacters && Unicode::characterCount(t) > kMaxCharacters) return std::nullopt;

    TimestampEvaluation evaluation;
    evaluation.dependsOnNow = mentionsNow(t);
    const Reader reader(now, formatters);
    // The whole text is tried as one term first, so "-5" or a date with hyphens is settled before
    // any splitting.
    std::optional<TimeValue> v = reader.term(t);
    if (!v) {
        v = reader.expression(t);
        if (!v) return std::nullopt;
        evaluation.isExpression = true;
    }

    TimestampInstant instant{};
    std::optional<TimestampUnit> unit;
    std::optional<std::string> note;
    switch (v->kind) {
        // A length of time alone names no instant, so "3h" or "now - yesterday" gives no
        // evaluation.
        case TimeValue::Kind::duration: return std::nullopt;
        case TimeValue::Kind::date: instant = timestampInstant(v->payload); break;
        case TimeValue::Kind::number: {
            const double n = v->payload;
            // Operands are finite when parsed, but arithmetic on them can still overflow.
            if (!std::isfinite(n)) return std::nullopt;
            if (as == EpochInterpretation::autoUnix) {
                unit = detectUnit(n);
                instant = date(n, *unit);
                note = "Interpreted as Unix " + std::string(rawValue(*unit));
                // Other readings are offered only for a number that was typed, not for one that
                // was computed.
                if (!evaluation.isExpression) evaluation.alternatives = alternatives(n);
            } else {
                // The optional is read without a check, so seconds must give a value for every
                // interpretation except autoUnix, which the branch above handles.
                instant = timestampInstant(*seconds(as, n));
                note = "Interpreted as " + std::string(explanation(as));
                // The unit stays empty for interpretations that are not Unix counts.
                switch (as) {
                    case EpochInterpretation::unixSeconds: unit = TimestampUnit::seconds; break;
                    case EpochInterpretation::unixMilliseconds: unit = TimestampUnit::milliseconds; break;
                    case EpochInterpretation::unixMicroseconds: unit = TimestampUnit::microseconds; break;
                    case EpochInterpretation::unixNanoseconds: unit = TimestampUnit::nanoseconds; break;
                    default: break;
                }
            }
            break;
        }
    }
    const double s = secondsSince1970(instant);
    if (!std::isfinite(s) || std::fabs(s) >= kLargestSeconds) return std::nullopt;
    // A number that came from an expression keeps its interpretation note with a suffix, and a
    // date from one gets just "Expression". A single date text has no note.
    if (evaluation.isExpression) note = note ? *note + " \u00B7 expression" : std::string("Expression");
    evaluation.note = std::move(note);
    evaluation.result = result(instant, unit, now, formatters);
    return evaluation;
}

std::optional<TimestampEvaluation> evaluate(std::string_view text, EpochInterpretation interpretation, TimestampInstant now,
                                            const TimeZone& timeZone) {
    // Builds a formatter set for this one call; a caller with many lines should make one set and
    // call interpretValue directly, as batch does.
    const Formatters formatters(timeZone);
    return interpretValue(text, interpretation, now, formatters);
}

std::optional<TimestampResult> convert(std::string_view text, TimestampInstant now, const TimeZone& timeZone) {
    auto evaluation = evaluate(text, EpochInterpretation::autoUnix, now, timeZone);
    if (!evaluation) return std::nullopt;
    return std::move(evaluation->result);
}

}  // namespace tinkerdesk::TimestampTool
