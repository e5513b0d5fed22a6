#pragma once
// The JSON Lines tool's options, picked line and last result, and the words
// its screen shows for them. The text being converted lives in the tool's
// PackToolState; this object holds the direction, the key filter, the
// output options, the invalid line the user picked and the latest outcome.
// It lives in the model's PackStates for the model's life and is never
// stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"

namespace tinkerdesk {

class PackToolState;

class JSONPackLinesState final : public QObject {
    Q_OBJECT

public:
    enum class Mode : std::uint8_t { toArray, toLines };
    static constexpr std::array<Mode, 2> allModes = {Mode::toArray, Mode::toLines};

    // A finished run: the conversion, absent when invalid lines refused it,
    // and the invalid lines listed either way.
    struct Result {
        std::optional<JSONLinesResult> lines;
        std::vector<JSONLinesIssue> issues;
        std::int64_t issueTotal = 0;
        // The conversion as the output pane shows it, made with it on the
        // pool: a result of megabytes takes tens of milliseconds to become
        // a QString, which the GUI thread would spend as it arrives.
        QString text;

        friend bool operator==(const Result&, const Result&) = default;
    };
    using Output = JSONPackOutcome<Result>;

    struct Inputs {
        JSONPackText text;
        Mode mode = Mode::toArray;
        JSONLinesOptions options{{}, JSONLinesKeyMode::keep, true, false};

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    explicit JSONPackLinesState(QObject* parent = nullptr);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const QString& keys() const { return keys_; }
    void setKeys(const QString& keys);
    JSONLinesKeyMode keyMode() const { return keyMode_; }
    void setKeyMode(JSONLinesKeyMode mode);
    bool pretty() const { return pretty_; }
    void setPretty(bool pretty);
    bool skipInvalid() const { return skipInvalid_; }
    void setSkipInvalid(bool skip);
    // The 1-based line of the picked invalid line.
    std::optional<std::int64_t> selectedLine() const { return selectedLine_; }
    void setSelectedLine(std::optional<std::int64_t> line);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen converts a new result once.
    quint64 outputRevision() const { return outputRevision_; }
    // Stores the outcome as it is (the live helper's apply is applyOutput).
    void setOutput(Output output);

    Inputs inputs(JSONPackText text) const;
    static Output compute(const Inputs& inputs);
    // Stores a finished run and drops a pick whose line is no longer listed.
    void applyOutput(Output output);
    // A row's click: picks its line, or clears the pick when it was picked.
    void toggleSelection(std::int64_t line);
    // The other direction over a converted result; nothing without one.
    void swap(PackToolState& io);

signals:
    void changed();

private:
    Mode mode_ = Mode::toArray;
    QString keys_;
    JSONLinesKeyMode keyMode_ = JSONLinesKeyMode::keep;
    bool pretty_ = true;
    bool skipInvalid_ = false;
    std::optional<std::int64_t> selectedLine_;
    Output output_;
    quint64 outputRevision_ = 0;
};

// "Lines → Array", "Array → Lines": also the tab labels.
std::string_view rawValue(JSONPackLinesState::Mode mode) noexcept;

namespace JSONPackLinesText {

using Mode = JSONPackLinesState::Mode;
using Output = JSONPackLinesState::Output;
using Result = JSONPackLinesState::Result;

// 0 to 3: keys dropped, no pretty-printing, invalid lines skipped.
int changedCount(const JSONPackLinesState& state);
// "1,200 records · 1 invalid line skipped · 1 blank line"; only for a
// converted result.
std::optional<QString> summary(const Output& output, const QLocale& locale);
// The error's message, or the first invalid line with the total and the
// hint when the lines refused the conversion; else nothing.
std::optional<QString> failureText(const Output& output);
StatusLineValues statusValues(const JSONPackLinesState& state, const QLocale& locale);
// What the input pane marks: the picked line, else the first invalid line of
// a refused conversion, else a located error.
std::optional<SourceError> revealedIssue(const JSONPackLinesState& state);
QString outputText(const Output& output);
bool swapDisabled(const Output& output, bool working);
// The issue list is shown: Lines → Array with at least one listed line.
bool showsIssues(const JSONPackLinesState& state);

// "first 1000 of 1500", or the total alone when every issue is listed.
QString issueDetail(const Result& result);
// One "Line 2, col 5: message" per listed line.
QString issueCopyText(const Result& result);
QString issueLocation(const JSONLinesIssue& issue);  // "Line 2"
QString issueDetail(const JSONLinesIssue& issue);    // "col 5"

// "Keep keys: id, name", "Drop keys: password".
QString keysPlaceholder(JSONLinesKeyMode mode);
QString keysHelp(JSONLinesKeyMode mode);
QString keyModeLabel(JSONLinesKeyMode mode);  // "Keep Keys", "Drop Keys"
QString inputTitle(Mode mode);
QString inputAccessibleLabel(Mode mode);
QString outputTitle(Mode mode);
QString outputAccessibleLabel(Mode mode);
std::optional<QString> trailing(Mode mode);

inline const QString issuesTitle = QStringLiteral("Invalid Lines");
inline const QString keysAccessibleLabel = QStringLiteral("Key filter");
inline const QString optionsHelp = QStringLiteral("Key filter and output options");
inline const QString keyFilterTitle = QStringLiteral("Key Filter");
inline const QString prettyTitle = QStringLiteral("Pretty-Print the Array");
inline const QString skipInvalidTitle = QStringLiteral("Skip Invalid Lines");
inline const QString directionLabel = QStringLiteral("Direction");

}  // namespace JSONPackLinesText

}  // namespace tinkerdesk
