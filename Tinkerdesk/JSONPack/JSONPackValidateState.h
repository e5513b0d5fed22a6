#pragma once
// The JSON Schema Validator tool's option, picked issue and last result,
// and the words its screen shows for them. The instance and schema texts
// live in the tool's PackToolState (input and secondary); this object holds
// whether formats are asserted, the issue the user picked and the latest
// outcome. It lives in the model's PackStates for the model's life and is
// never stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"

namespace tinkerdesk {

class JSONPackValidateState final : public QObject {
    Q_OBJECT

public:
    using Output = JSONPackOutcome<JSONSchemaValidateResult>;

    struct Inputs {
        JSONPackText instance;
        JSONPackText schema;
        bool assertFormats = true;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // The time all of a schema's patterns may take in one run.
    static constexpr double regexSeconds = 3.0;

    explicit JSONPackValidateState(QObject* parent = nullptr);

    bool assertFormats() const { return assertFormats_; }
    void setAssertFormats(bool assert);
    // The id of the picked issue: its position in the listed issues.
    std::optional<std::int64_t> selected() const { return selected_; }
    void setSelected(std::optional<std::int64_t> id);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen rebuilds its list once.
    quint64 outputRevision() const { return outputRevision_; }
    void setOutput(Output output);

    Inputs inputs(JSONPackText instance, JSONPackText schema) const;
    // Blank instance or schema: the empty outcome. The schema is read first,
    // so when both are broken the schema's error is the one reported.
    static Output compute(const Inputs& inputs);
    // The same, stopping soon after the token is cancelled (a superseded run,
    // whose outcome is never shown).
    static Output compute(const Inputs& inputs, const CancellationToken& token);
    // Stores a finished run; a pick past the listed issues is dropped, any
    // other pick stays on its position.
    void applyOutput(Output output);
    // A row's click: picks the issue, or clears the pick when it was picked.
    void toggleSelection(std::int64_t id);

signals:
    void changed();

private:
    bool assertFormats_ = true;
    std::optional<std::int64_t> selected_;
    Output output_;
    quint64 outputRevision_ = 0;
};

namespace JSONPackValidateText {

using Output = JSONPackValidateState::Output;

struct Verdict {
    QString text;
    QString symbol;
    StatusChip::Tone tone;

    friend bool operator==(const Verdict&, const Verdict&) = default;
};
// "1,234 Errors", "Valid", "Can't Validate" or "Waiting for JSON and Schema".
Verdict verdict(const Output& output, const QLocale& locale);
// 0 or 1: formats not checked.
int changedCount(const JSONPackValidateState& state);
std::optional<QString> successText(const JSONPackValidateState& state);
// "$schema: 2020-12" for a declared draft, else the drafts understood.
QString trailing(const Output& output);
StatusLineValues statusValues(const JSONPackValidateState& state);
// What the JSON pane marks: an "Instance" error with a place, else the
// picked issue's value in the instance text (UTF-8) when it can be found.
std::optional<SourceError> jsonHighlight(const JSONPackValidateState& state, std::string_view instance);
// The same over the JSON pane's own text, turned into UTF-8 only when a
// picked issue is looked up in it, not for every result of a pasted
// document; conversions (when given) counts the times it was.
std::optional<SourceError> jsonPaneHighlight(const JSONPackValidateState& state, const QString& instance,
                                             int* conversions = nullptr);
// What the Schema pane marks: a "Schema" error with a place.
std::optional<SourceError> schemaError(const Output& output);
// The issue list is shown: a value with issues.
bool showsIssues(const Output& output);
QString emptySymbol(const Output& output);
QString emptyTitle(const Output& output);

QString issueDetail(const JSONSchemaValidateResult& result);   // "3", "first 500 of 1234"
QString issueCopyText(const JSONSchemaValidateResult& result); // "/a: message [#/properties/a/type]"
QString issueLocation(const JSONSchemaIssue& issue);           // "/" for the root

inline const QString optionsHelp = QStringLiteral("Validation options");
inline const QString assertFormatsTitle = QStringLiteral("Check Formats (email, date-time, uri, uuid\u2026)");
inline const QString issuesTitle = QStringLiteral("Errors");

}  // namespace JSONPackValidateText

}  // namespace tinkerdesk
