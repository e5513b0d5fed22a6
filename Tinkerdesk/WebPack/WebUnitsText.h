#pragma once
// The CSS units screen's words and the decisions behind them, as pure
// functions: the converter's outcome and status line, the batch status line,
// the conversions header, the viewport picker's values and the automatic
// switch between the two modes.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

namespace tinkerdesk::WebUnitsText {

inline const QString convertTitle = QStringLiteral("Convert Value");
inline const QString batchTitle = QStringLiteral("Batch px \u2192 rem");
inline const QString modeAccessibleLabel = QStringLiteral("Mode");
inline const QString rootHelp = QStringLiteral("1rem = root font size");
inline const QString rootLabel = QStringLiteral("Root");
inline const QString rootFieldTitle = QStringLiteral("Root font size");
inline const QString rootAccessibleLabel = QStringLiteral("Root font size in pixels");
inline const QString pxLabel = QStringLiteral("px");
inline const QString parentTitle = QStringLiteral("Parent Font Size");
inline const QString viewportTitle = QStringLiteral("Viewport");
inline const QString precisionTitle = QStringLiteral("Decimal Places");
inline const QString hairlinesTitle = QStringLiteral("Keep 1px Hairlines");
inline const QString skipMediaTitle = QStringLiteral("Skip @media Queries");
inline const QString valueTitle = QStringLiteral("Value");
inline const QString valueAccessibleLabel = QStringLiteral("Length input");
inline const QString cssTitle = QStringLiteral("CSS");
inline const QString cssAccessibleLabel = QStringLiteral("CSS input");
inline const QString remTitle = QStringLiteral("rem");
inline const QString remAccessibleLabel = QStringLiteral("Converted CSS");
inline const QString conversionsTitle = QStringLiteral("Conversions");
inline const QString emptySymbol = QStringLiteral("ruler");
inline const QString emptyTitle = QStringLiteral("Enter a length such as 24px, 1.5rem or 12pt");
inline const QStringList sampleTitles = {QStringLiteral("24px"), QStringLiteral("1.5rem"), QStringLiteral("50vw")};
inline const QString tooLongMessage =
    QStringLiteral("Enter one length, or switch to Batch px \u2192 rem for a stylesheet.");
inline const QString workingText = QStringLiteral("Working\u2026");
inline const QString untouchedText = QStringLiteral("comments, strings and url() untouched");
inline const QString emptyTrailing = QStringLiteral("1in = 96px \u00b7 1pt = 1/72in");
inline const QString successTrailing = QStringLiteral("1in = 96px \u00b7 1pt = 1/72in \u00b7 % of parent font size");
inline const QString missingNumber = QStringLiteral("\u2014");

// The longest converter input, in characters.
inline constexpr int convertLimit = 64;

inline const std::vector<double> parentChoices = {12, 14, 16, 18, 20, 24};
inline const std::vector<int> precisionChoices = {2, 3, 4, 5};
inline const QStringList viewportChoices = {QStringLiteral("375\u00d7812"), QStringLiteral("768\u00d71024"),
                                            QStringLiteral("1280\u00d7800"), QStringLiteral("1440\u00d7900"),
                                            QStringLiteral("1920\u00d71080")};

// A value with at most 2 decimals followed by " px" ("16 px").
QString parentChoiceLabel(double value);
// A viewport choice as the menu shows it, a space either side of the ×.
QString viewportChoiceLabel(const QString& choice);
// The integer part of a viewport size in decimal, or "—" for a size that is
// not finite or whose integer part no 64-bit integer holds.
QString viewportPart(double value);
// "1440×900" from the stored sizes; the picker's current value.
QString viewportValue(double width, double height);
// The two numbers of a picked entry, when splitting it at "×" gives exactly two.
std::optional<std::pair<double, double>> parseViewport(const QString& choice);
// "root 16px · parent 16px · 1440×900".
QString headerDetail(const CSSUnitContext& context);

// The converter's outcome: nothing to show, a message, or the table.
struct ConvertOutcome {
    std::optional<QString> error;
    std::vector<CSSLength> rows;
    std::optional<CSSLength> parsed;
    bool isNone() const { return !error && rows.empty(); }
};
ConvertOutcome convertOutcome(QStringView input, const CSSUnitContext& context);
// A row's value: the number with at most precision decimals and the suffix.
QString rowValue(const CSSLength& length, int precision);
StatusLineValues convertStatus(const ConvertOutcome& outcome, const CSSUnitContext& context);

// The batch rewrite's outcome as the screen keeps it.
struct BatchOutcome {
    std::optional<CSSUnitBatchResult> value;
    std::optional<QString> error;
    friend bool operator==(const BatchOutcome&, const BatchOutcome&) = default;
};
// "3 values converted · 1 kept in px".
QString batchSummary(std::int64_t converted, std::int64_t kept);
StatusLineValues batchStatus(const std::optional<BatchOutcome>& result, bool working, double root);

// Characters (grapheme clusters) of a text.
qsizetype characterCount(QStringView text);
// Whether two texts' character counts differ by less than 2, counting only
// around the stretch where they differ, so an edit in a long text costs no
// walk over all of it.
bool characterCountsDifferByLessThanTwo(QStringView before, QStringView after);
// The mode after the input changed from before to after: the current mode
// unless the change was more than a one-character edit and the new text is
// a single length (Convert Value) or holds ":" or "{" (batch).
bool batchAfterEdit(QStringView before, QStringView after, bool batch);
// The library's single-length test over a text of any size.
bool isSingleLength(QStringView text);

}  // namespace tinkerdesk::WebUnitsText
