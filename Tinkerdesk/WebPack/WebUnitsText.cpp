#include "Tinkerdesk/WebPack/WebUnitsText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

namespace tinkerdesk::WebUnitsText {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool isSpace(QChar c) { return c.isSpace(); }

// The text without white space and line breaks at either end, as a view.
QStringView trimmedView(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// Characters of text, counting no further than limit. The finder reads
// its whole text before its first step (a cleared 64 MB style sheet took
// half a second), so it is given the head the count can need, twice as
// much each time the limit is not reached in it. A boundary inside the
// head is the text's own (the rules look back, never ahead); only the
// head's end is not, and a pair of surrogates is never cut.
qsizetype countCharacters(QStringView text, qsizetype limit) {
    if (text.isEmpty() || limit <= 0) return 0;
    for (qsizetype head = std::max<qsizetype>(256, limit * 4);; head *= 2) {
        const bool whole = head >= text.size();
        if (whole)
            head = text.size();
        else if (text[head - 1].isHighSurrogate())
            ++head;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), head);
        qsizetype count = 0;
        for (qsizetype at = 0; count < limit && (at = finder.toNextBoundary()) > 0 && (whole || at < head);) ++count;
        if (whole || count >= limit) return count;
    }
}

std::string utf8(QStringView text) { return text.toUtf8().toStdString(); }

}  // namespace

QString parentChoiceLabel(double value) { return qt(CSSUnitsConverter::format(value, 2)) + QStringLiteral(" px"); }

QString viewportChoiceLabel(const QString& choice) {
    QString label = choice;
    label.replace(QChar(0x00d7), QStringLiteral(" \u00d7 "));
    return label;
}

QString viewportPart(double value) {
    // Beyond ±2^63 the conversion to an integer is undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18) return missingNumber;
    return QString::number(static_cast<qint64>(value));
}

QString viewportValue(double width, double height) {
    return viewportPart(width) + QChar(0x00d7) + viewportPart(height);
}

std::optional<std::pair<double, double>> parseViewport(const QString& choice) {
    const QStringList parts = choice.split(QChar(0x00d7));
    std::vector<double> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const double value = part.trimmed().toDouble(&ok);
        if (ok) numbers.push_back(value);
    }
    if (numbers.size() != 2) return std::nullopt;
    return std::pair{numbers[0], numbers[1]};
}

QString headerDetail(const CSSUnitContext& context) {
    return QStringLiteral("root ") + qt(CSSUnitsConverter::format(context.rootFontSize, 2)) +
           QStringLiteral("px \u00b7 parent ") + qt(CSSUnitsConverter::format(context.parentFontSize, 2)) +
           QStringLiteral("px \u00b7 ") + viewportValue(context.viewportWidth, context.viewportHeight);
}

ConvertOutcome convertOutcome(QStringView input, const CSSUnitContext& context) {
    ConvertOutcome out;
    const QStringView text = trimmedView(input);
    if (text.isEmpty()) return out;
    if (countCharacters(text, convertLimit + 1) > convertLimit) {
        out.error = tooLongMessage;
        return out;
    }
    try {
        const std::string bytes = utf8(text);
        auto parsed = CSSUnitsConverter::parseLength(bytes);
        if (!parsed) {
            out.error = qt(parsed.error().message);
            return out;
        }
        auto table = CSSUnitsConverter::table(parsed.value().value, parsed.value().unit, context);
        if (!table) {
            out.error = qt(table.error().message);
            return out;
        }
        out.parsed = parsed.value();
        out.rows = std::move(table).value();
    } catch (const std::exception&) {
        return {};
    }
    return out;
}

QString rowValue(const CSSLength& length, int precision) {
    return qt(CSSUnitsConverter::format(length.value, precision)) + qt(rawValue(length.unit));
}

StatusLineValues convertStatus(const ConvertOutcome& outcome, const CSSUnitContext& context) {
    StatusLineValues values;
    if (outcome.error) {
        values.errorText = outcome.error;
        return values;
    }
    if (outcome.isNone() || !outcome.parsed) {
        values.trailing = emptyTrailing;
        return values;
    }
    const CSSLength& parsed = *outcome.parsed;
    const auto pixels = CSSUnitsConverter::convert(parsed.value, parsed.unit, CSSUnit::px, context);
    const double px = pixels ? pixels.value() : 0;
    values.ok = qt(CSSUnitsConverter::format(parsed.value, 4)) + qt(rawValue(parsed.unit)) + QStringLiteral(" = ") +
                qt(CSSUnitsConverter::format(px, 4)) + QStringLiteral("px");
    values.trailing = successTrailing;
    return values;
}

QString batchSummary(std::int64_t converted, std::int64_t kept) {
    return QString::number(converted) + (converted == 1 ? QStringLiteral(" value") : QStringLiteral(" values")) +
           QStringLiteral(" converted \u00b7 ") + QString::number(kept) + QStringLiteral(" kept in px");
}

StatusLineValues batchStatus(const std::optional<BatchOutcome>& result, bool working, double root) {
    StatusLineValues values;
    if (result && result->error) {
        values.errorText = result->error;
        return values;
    }
    if (result && result->value) {
        values.ok = batchSummary(result->value->converted, result->value->kept);
        values.trailing = working ? workingText : untouchedText;
        return values;
    }
    values.trailing =
        working ? workingText : QStringLiteral("1rem = ") + qt(CSSUnitsConverter::format(root, 2)) + QStringLiteral("px");
    return values;
}

qsizetype characterCount(QStringView text) { return countCharacters(text, text.size() + 1); }

bool characterCountsDifferByLessThanTwo(QStringView before, QStringView after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    // The shared ends are found a block at a time: an edit in megabytes
    // must not cost a unit-by-unit walk on every keystroke.
    constexpr qsizetype block = 2048;
    const auto same = [](const QChar* a, const QChar* b, qsizetype n) {
        return std::memcmp(a, b, static_cast<std::size_t>(n) * sizeof(QChar)) == 0;
    };
    qsizetype prefix = 0;
    while (prefix + block <= shorter && same(before.data() + prefix, after.data() + prefix, block)) prefix += block;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    qsizetype suffix = 0;
    const qsizetype room = shorter - prefix;
    while (suffix + block <= room &&
           same(before.data() + before.size() - suffix - block, after.data() + after.size() - suffix - block, block))
        suffix += block;
    while (suffix < room && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
    // A few units of the shared text on either side keep a cluster that the
    // edit joins or splits (a combining mark, half of a flag) in the count;
    // the shared units themselves count the same on both sides.
    constexpr qsizetype context = 16;
    prefix = std::max<qsizetype>(0, prefix - context);
    suffix = std::max<qsizetype>(0, suffix - context);
    const QStringView a = before.mid(prefix, before.size() - prefix - suffix);
    const QStringView b = after.mid(prefix, after.size() - prefix - suffix);
    // Count the side with fewer units in full and the other only as far as
    // it takes to tell.
    const bool aSmaller = a.size() <= b.size();
    const QStringView small = aSmaller ? a : b;
    const QStringView large = aSmaller ? b : a;
    const qsizetype smallCount = characterCount(small);
    const qsizetype largeCount = countCharacters(large, smallCount + 2);
    return largeCount - smallCount < 2 && smallCount - largeCount < 2;
}

bool isSingleLength(QStringView text) {
    const QStringView trimmed = trimmedView(text);
    // Forty characters of a length are never this many units; longer texts
    // need no conversion to tell.
    if (trimmed.size() > 4096) return false;
    return CSSUnitsConverter::isSingleLength(utf8(trimmed));
}

bool batchAfterEdit(QStringView before, QStringView after, bool batch) {
    const bool asText =
        !isSingleLength(after) && (after.contains(QLatin1Char(':')) || after.contains(QLatin1Char('{')) || batch);
    // The two texts are compared only when the new one would change the
    // mode: the comparison reads both whole when the edit is at the end of
    // a long text, and a sheet being typed into keeps its mode.
    if (asText == batch) return batch;
    if (!before.isEmpty() && characterCountsDifferByLessThanTwo(before, after)) return batch;
    return asText;
}

}  // namespace tinkerdesk::WebUnitsText
