/*
 * Turns a conversion result and the direction into the titles, counts and messages the screen
 * shows. Nothing is stored here, so the same state gives the same words. An empty optional means
 * there is nothing to show in that place.
 */
#include "Tinkerdesk/SecurityPack/SecurityPunycodeText.h"

#include <string_view>

namespace tinkerdesk::SecurityPunycodeText {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString inputTitle(bool toASCII) { return toASCII ? QStringLiteral("Domains") : QStringLiteral("Punycode"); }

QString inputAccessibleLabel(bool toASCII) {
    return toASCII ? QStringLiteral("Domains, emails or URLs") : QStringLiteral("Punycode domains");
}

QString outputTitle(bool toASCII) { return toASCII ? QStringLiteral("Punycode") : QStringLiteral("Unicode"); }

QString outputAccessibleLabel(bool toASCII) {
    return toASCII ? QStringLiteral("Punycode output") : QStringLiteral("Unicode output");
}

std::optional<QString> labelsDetail(const PunycodeResult& result) {
    if (result.labels.empty()) return std::nullopt;
    return QStringLiteral("first line \u00b7 ") + QString::number(result.labels.size());
}

QString labelStatus(const PunycodeLabel& label) {
    // A warning takes the place of the conversion state: a converted label that has one shows the
    // warning, not "Punycode".
    if (label.warning) return qt(*label.warning);
    return label.converted ? QStringLiteral("Punycode") : QStringLiteral("ASCII");
}

std::optional<QString> successText(const PunycodeResult& result) {
    if (result.output.empty() || result.error) return std::nullopt;
    // Blank lines are skipped: "a.com\n\nb.com\n" splits into four pieces, two of them empty, and
    // gives "2 converted".
    int lines = 0;
    std::string_view rest = result.output;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++lines;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return QString::number(lines) + QStringLiteral(" converted");
}

std::optional<QString> errorText(const PunycodeResult& result) {
    if (result.error) return qt(*result.error);
    // A warning does not suppress successText(), so both texts can be present for one result; an
    // error leaves only this one.
    if (!result.warnings.empty()) return qt(result.warnings.front());
    return std::nullopt;
}

// During a run the output may still belong to the previous input or direction.
bool swapDisabled(const PunycodeResult& result, bool working) { return result.output.empty() || working; }

}  // namespace tinkerdesk::SecurityPunycodeText
