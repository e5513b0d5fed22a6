#pragma once
// The words and small decisions of the meta tags builder: the preview kinds
// and their stored values, the character counters, the checks' rows and
// summary, the og:type choices, the theme colour well's colour and written
// text, and the texts the search result and social cards show.

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace tinkerdesk::WebMetaTagsText {

enum class PreviewKind { google, social, twitter };
inline constexpr std::array<PreviewKind, 3> previewKinds = {PreviewKind::google, PreviewKind::social,
                                                            PreviewKind::twitter};
inline constexpr const char* previewSettingKey = "metaTags.preview";
// The raw value is also the tab title.
QString rawValue(PreviewKind kind);
// Any other stored text reads as the default, "Google".
PreviewKind previewKind(const QString& raw);

// Counters: the characters of the text without surrounding white space,
// "61 / 60", "61 of 60 characters", and whether the count is over the limit.
int counterCount(const std::string& text);
QString counterText(int count, std::size_t limit);
QString counterAccessibleLabel(int count, std::size_t limit);
bool isOverLimit(int count, std::size_t limit);

// Checks: "All checks pass" or "1 errors · 2 warnings" (info not counted).
QString checksSummary(const std::vector<MetaTagsIssue>& issues);
// The status line: the parse error when there is one, else the summary and
// the hint; a summary that counts an error is shown as one, never beside the
// success check.
StatusLineValues statusValues(const std::optional<QString>& parseError, const std::vector<MetaTagsIssue>& issues);
QString severityWord(MetaTagsIssue::Severity severity);
QString severitySymbol(MetaTagsIssue::Severity severity);
QString issueAccessibleLabel(const MetaTagsIssue& issue);

// The six og:type choices, and the current value after them when it is none of them.
QStringList ogTypeChoices(const std::string& current);

// The well shows the theme colour, or opaque white when the text is no colour.
QColor themeWellColor(const std::string& themeColor);
// A pick is written opaque as "#RRGGBB".
std::string themeTextForPick(const QColor& picked);
// The theme strip's colour (with its alpha), when the text is a colour.
std::optional<QColor> themeStripColor(const std::string& themeColor);

inline constexpr const char* placeholderDomain = "example.com";
inline constexpr const char* statusHint = "paste a page's <head> to read its tags";

QString searchTitle(const MetaTagsModel& model);
QString socialTitle(const MetaTagsModel& model);
QString searchSiteLine(const MetaTagsModel& model);
QString searchAddressLine(const MetaTagsModel& model);
QString searchDescription(const MetaTagsModel& model);
QString host(const MetaTagsModel& model);
// "From example.org" on the X card.
QString fromLine(const MetaTagsModel& model);
// The X card without a large image uses the summary layout; every other card the large one.
bool usesSummaryLayout(const MetaTagsModel& model, bool twitter);
QString imageCaption(const MetaTagsModel& model);
QString imageSymbol(const MetaTagsModel& model);
QString imageTooltip(const MetaTagsModel& model);
QString searchAccessibleLabel(const MetaTagsModel& model);
QString socialAccessibleLabel(const MetaTagsModel& model, bool twitter);

}  // namespace tinkerdesk::WebMetaTagsText
