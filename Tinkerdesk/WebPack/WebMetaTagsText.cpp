/*
 * Turns the meta tags model into the words, symbols and colours that the screen and the preview
 * cards show. The functions keep no state: they work from their arguments and return a fresh
 * value, so their order does not matter. Several empty fields get a substitute text here, so the
 * cards need not test for them. Reading colours is left to ColorTool, and cutting to length to
 * MetaTagsGenerator.
 */
#include "Tinkerdesk/WebPack/WebMetaTagsText.h"

#include <QUrl>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk::WebMetaTagsText {

namespace {
QString text(const std::string& s) { return QString::fromStdString(s); }

// Shared by the well and the strip, so both accept the same notations; empty or unreadable text
// gives nullopt, and the callers choose what that means.
std::optional<RGBAColor> parsedColor(const std::string& themeColor) {
    if (themeColor.empty()) return std::nullopt;
    auto parsed = ColorTool::parse(themeColor);
    if (!parsed) return std::nullopt;
    return *parsed;
}

QColor qColor(const RGBAColor& c) { return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha)); }
}  // namespace

// These strings are also what the settings hold, so changing a word makes a stored choice unknown,
// and previewKind then falls back to Google.
QString rawValue(PreviewKind kind) {
    switch (kind) {
        case PreviewKind::google: return QStringLiteral("Google");
        case PreviewKind::social: return QStringLiteral("Open Graph");
        case PreviewKind::twitter: return QStringLiteral("X / Twitter");
    }
    return QStringLiteral("Google");
}

PreviewKind previewKind(const QString& raw) {
    // The match is exact, case included: "Open Graph" gives social, "open graph" falls through to
    // google.
    for (const auto kind : previewKinds)
        if (rawValue(kind) == raw) return kind;
    return PreviewKind::google;
}

int counterCount(const std::string& value) {
    // Trimming comes first, so "  Home " counts 4. The count goes through Unicode::characterCount,
    // because QString's own length counts UTF-16 units and gives 2 for one emoji.
    const QString trimmed = text(value).trimmed();
    return static_cast<int>(Unicode::characterCount(trimmed.toStdString()));
}

QString counterText(int count, std::size_t limit) { return QStringLiteral("%1 / %2").arg(count).arg(limit); }
QString counterAccessibleLabel(int count, std::size_t limit) {
    return QStringLiteral("%1 of %2 characters").arg(count).arg(limit);
}
// Reaching the limit is not over it: with a limit of 60, 60 passes and 61 does not. The cast keeps
// the comparison signed.
bool isOverLimit(int count, std::size_t limit) { return count > static_cast<int>(limit); }

QString checksSummary(const std::vector<MetaTagsIssue>& issues) {
    if (issues.empty()) return QStringLiteral("All checks pass");
    const auto count = [&](MetaTagsIssue::Severity s) {
        return std::count_if(issues.begin(), issues.end(), [s](const MetaTagsIssue& i) { return i.severity == s; });
    };
    return CountedText::counted(count(MetaTagsIssue::Severity::error), u"error") + QStringLiteral(" · ") +
           CountedText::counted(count(MetaTagsIssue::Severity::warning), u"warning");
}

StatusLineValues statusValues(const std::optional<QString>& parseError, const std::vector<MetaTagsIssue>& issues) {
    StatusLineValues values = webBuilderStatusValues(parseError, checksSummary(issues), QString::fromLatin1(statusHint));
    // A parse error keeps its place; the checks must not replace it.
    if (parseError) return values;
    // With an error among the checks the summary moves from ok to errorText, and the exchange
    // empties ok in the same step, so the text is not shown in both places. Warnings alone leave
    // it in ok.
    if (std::any_of(issues.begin(), issues.end(), [](const MetaTagsIssue& i) { return i.severity == MetaTagsIssue::Severity::error; }))
        values.errorText = std::exchange(values.ok, std::nullopt);
    return values;
}

QString severityWord(MetaTagsIssue::Severity severity) {
    switch (severity) {
        case MetaTagsIssue::Severity::error: return QStringLiteral("error");
        case MetaTagsIssue::Severity::warning: return QStringLiteral("warning");
        case MetaTagsIssue::Severity::info: return QStringLiteral("info");
    }
    return {};
}

QString severitySymbol(MetaTagsIssue::Severity severity) {
    switch (severity) {
        case MetaTagsIssue::Severity::error: return QStringLiteral("xmark.octagon.fill");
        case MetaTagsIssue::Severity::warning: return QStringLiteral("exclamationmark.triangle.fill");
        case MetaTagsIssue::Severity::info: return QStringLiteral("info.circle");
    }
    return {};
}

QString issueAccessibleLabel(const MetaTagsIssue& issue) {
    return severityWord(issue.severity) + QStringLiteral(": ") + text(issue.field) + QStringLiteral(". ") +
           text(issue.message);
}

QStringList ogTypeChoices(const std::string& current) {
    QStringList choices = {QStringLiteral("website"), QStringLiteral("article"), QStringLiteral("product"),
                           QStringLiteral("profile"), QStringLiteral("video.other"), QStringLiteral("book")};
    const QString value = text(current);
    // The current value goes in as a seventh entry, so a caller looking it up finds an index:
    // "music.song" gets 6. Case counts, and an empty value is added too.
    if (!choices.contains(value)) choices << value;
    return choices;
}

QColor themeWellColor(const std::string& themeColor) {
    const auto color = parsedColor(themeColor);
    return color ? qColor(*color) : QColor::fromRgbF(1, 1, 1, 1);
}

std::string themeTextForPick(const QColor& picked) {
    // The picked alpha is dropped: half transparent black gives "#000000", like opaque black.
    const QColor rgb = picked.toRgb();
    const RGBAColor color(rgb.redF(), rgb.greenF(), rgb.blueF(), 1);
    return ColorTool::format(color, ColorFormat::hex, true);
}

std::optional<QColor> themeStripColor(const std::string& themeColor) {
    const auto color = parsedColor(themeColor);
    if (!color) return std::nullopt;
    return qColor(*color);
}

QString searchTitle(const MetaTagsModel& model) {
    if (model.title.empty()) return QStringLiteral("Untitled page");
    // Cut to titleLimit; socialTitle keeps the whole title and leaves the cutting to the card.
    return text(MetaTagsGenerator::truncate(model.title, MetaTagsGenerator::titleLimit));
}

QString socialTitle(const MetaTagsModel& model) {
    if (model.title.empty()) return QStringLiteral("Untitled page");
    return text(model.title);
}

QString host(const MetaTagsModel& model) { return text(MetaTagsGenerator::host(model.url)); }

QString searchSiteLine(const MetaTagsModel& model) {
    return model.siteName.empty() ? host(model) : text(model.siteName);
}

QString searchAddressLine(const MetaTagsModel& model) {
    if (model.url.empty()) return QString::fromLatin1(placeholderDomain);
    return text(MetaTagsGenerator::breadcrumb(model.url));
}

QString searchDescription(const MetaTagsModel& model) {
    if (model.description.empty()) return QStringLiteral("No description — Google will choose a snippet from the page.");
    return text(MetaTagsGenerator::truncate(model.description, MetaTagsGenerator::descriptionLimit));
}

QString fromLine(const MetaTagsModel& model) {
    const QString h = host(model);
    // An address without a host still gives a full line, "From example.com".
    return QStringLiteral("From ") + (h.isEmpty() ? QString::fromLatin1(placeholderDomain) : h);
}

bool usesSummaryLayout(const MetaTagsModel& model, bool twitter) { return twitter && !model.largeImageCard; }

QString imageCaption(const MetaTagsModel& model) {
    if (model.image.empty()) return QStringLiteral("No og:image");
    const QString image = text(model.image);
    const QUrl url(image, QUrl::StrictMode);
    // Malformed addresses and text without a scheme, such as "og.png", are not taken apart but
    // shown as written.
    if (!url.isValid() || url.scheme().isEmpty()) return image;
    // A query is not part of the path, so an address ending in /img/og.png?v=2 gives "og.png".
    // When the path names nothing, the whole address is shown.
    const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? image : parts.last();
}

QString imageSymbol(const MetaTagsModel& model) {
    return model.image.empty() ? QStringLiteral("photo.badge.exclamationmark") : QStringLiteral("photo");
}

QString imageTooltip(const MetaTagsModel& model) {
    return model.image.empty() ? QStringLiteral("Add an image URL — previews never download it") : text(model.image);
}

QString searchAccessibleLabel(const MetaTagsModel& model) {
    return QStringLiteral("Search result preview: ") + searchTitle(model);
}

QString socialAccessibleLabel(const MetaTagsModel& model, bool twitter) {
    return (twitter ? QStringLiteral("X card preview: ") : QStringLiteral("Open Graph card preview: ")) +
           socialTitle(model);
}

}  // namespace tinkerdesk::WebMetaTagsText
