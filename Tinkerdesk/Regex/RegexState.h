#pragma once
// The regular-expression tester's state: the pattern, its four flags, the
// test string, the mode and the template, and the result of the last run.
// One lives in each AppModel, so it survives switching tools; the test
// string is the tool's input for the rest of the application. Nothing is
// stored: every launch starts from the sample.
//
// It is a cancellable live tool: the screen's helper runs compute() on the
// pool with a token that a newer snapshot cancels. The compute never throws;
// every failure of the engine becomes a field of RegexOutput.

#include <QObject>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

enum class RegexMode : std::uint8_t { match, replace, list };
inline constexpr std::array<RegexMode, 3> allRegexModes = {RegexMode::match, RegexMode::replace, RegexMode::list};

// "Match", "Replace", "List": also the tab titles.
std::string_view rawValue(RegexMode mode) noexcept;
std::optional<RegexMode> regexMode(std::string_view rawValue) noexcept;

// One run's result.
struct RegexOutput {
    QString subject;  // the test string it was computed for
    std::vector<RegexTool::RegexMatch> matches;
    bool truncated = false;  // the search stopped at RegexTool::maxMatches
    std::optional<std::string> patternError;
    bool timedOut = false;
    // For a time-out over a large test string: its UTF-8 size. The search
    // stopped because the text is long, not because the pattern backtracks.
    std::optional<std::size_t> stoppedOnLargeText;
    // The time limit each engine call had, in milliseconds.
    std::int64_t timeLimitMs = 0;
    std::optional<std::string> templateError;  // Replace and List only
    std::optional<std::string> text;           // the Replace or List output
    std::int64_t replacements = 0;
    bool listTruncated = false;

    static const RegexOutput& empty();

    friend bool operator==(const RegexOutput&, const RegexOutput&) = default;
};

class RegexState final : public QObject {
    Q_OBJECT

public:
    // The samples: two capture groups over simple e-mail addresses, and a
    // sentence holding two of them.
    static const QString samplePattern;
    static const QString sampleSubject;
    static const QString sampleTemplate;
    // The most items a List run writes.
    static constexpr std::int64_t listLimit = 1000;

    struct Inputs {
        QString pattern;
        QString subject;
        RegexTool::RegexFlags flags;
        RegexMode mode = RegexMode::match;
        QString templateText;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    using Output = RegexOutput;

    explicit RegexState(QObject* parent = nullptr);

    // --- Published properties. A setter given the value held announces
    // nothing.
    const QString& pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    const QString& subject() const { return subject_; }
    void setSubject(const QString& subject);
    bool caseInsensitive() const { return caseInsensitive_; }
    void setCaseInsensitive(bool on);
    bool multiline() const { return multiline_; }
    void setMultiline(bool on);
    bool dotAll() const { return dotAll_; }
    void setDotAll(bool on);
    bool extended() const { return extended_; }
    void setExtended(bool on);
    RegexMode mode() const { return mode_; }
    void setMode(RegexMode mode);
    const QString& templateText() const { return template_; }
    void setTemplateText(const QString& text);

    const RegexOutput& output() const { return output_; }
    // Announces even an equal output, so a screen repaints once per run.
    void setOutput(RegexOutput output);

    // The four flags as one set: i 1, m 2, s 4, x 8.
    RegexTool::RegexFlags flags() const;
    Inputs inputs() const;
    // The test string's UTF-8 size; the pattern and template do not count.
    std::size_t inputSize() const;
    static RegexOutput compute(const Inputs& inputs, const CancellationToken& token);
    // A time-out over a test string of more UTF-8 bytes than this is put
    // down to the text's length, whatever the engine saw.
    static constexpr std::size_t largeTextBytes = 1'000'000;
    // Tests: called by every compute, on the thread it runs on, with the
    // live time limit in seconds; it answers the limit to use. Nothing
    // restores the live limit.
    using BudgetProbe = std::function<double(double)>;
    static void setBudgetProbe(BudgetProbe probe);

signals:
    void changed();
    void outputChanged();

private:
    QString pattern_;
    QString subject_;
    bool caseInsensitive_ = false;
    bool multiline_ = false;
    bool dotAll_ = false;
    bool extended_ = false;
    RegexMode mode_ = RegexMode::match;
    QString template_;
    RegexOutput output_;
};

}  // namespace tinkerdesk
