#pragma once
// The JSON Schema Generator tool's options and last result, and the words
// its screen shows for them. The samples live in the tool's PackToolState;
// this object holds the draft, what the inference detects or enforces and
// the latest outcome. It lives in the model's PackStates for the model's
// life and is never stored: every launch starts from the defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaInferrer.h"

namespace tinkerdesk {

class JSONPackSchemaState final : public QObject {
    Q_OBJECT

public:
    using Output = JSONPackOutcome<JSONSchemaInferResult>;

    struct Inputs {
        JSONPackText text;
        JSONSchemaInferOptions options;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    // The most distinct strings an enum lists; there is no control for it.
    static constexpr std::int64_t maxEnumValues = 6;

    explicit JSONPackSchemaState(QObject* parent = nullptr);

    JSONSchemaDraft draft() const { return draft_; }
    void setDraft(JSONSchemaDraft draft);
    bool formats() const { return formats_; }
    void setFormats(bool formats);
    bool enums() const { return enums_; }
    void setEnums(bool enums);
    bool required() const { return required_; }
    void setRequired(bool required);
    bool strict() const { return strict_; }
    void setStrict(bool strict);
    bool arrayAsSamples() const { return arrayAsSamples_; }
    void setArrayAsSamples(bool arrayAsSamples);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen converts a new result once.
    quint64 outputRevision() const { return outputRevision_; }
    void setOutput(Output output);

    Inputs inputs(JSONPackText text) const;
    static Output compute(const Inputs& inputs);

signals:
    void changed();

private:
    JSONSchemaDraft draft_ = JSONSchemaDraft::draft2020;
    bool formats_ = true;
    bool enums_ = false;
    bool required_ = true;
    bool strict_ = false;
    bool arrayAsSamples_ = false;
    Output output_;
    quint64 outputRevision_ = 0;
};

namespace JSONPackSchemaText {

using Output = JSONPackSchemaState::Output;

QString draftLabel(JSONSchemaDraft draft);  // "2020-12", "Draft-07"
// 0 to 5: each toggle away from its default.
int changedCount(const JSONPackSchemaState& state);
// "2 samples · 7 properties".
std::optional<QString> summary(const Output& output, const QLocale& locale);
StatusLineValues statusValues(const JSONPackSchemaState& state, const QLocale& locale);
QString outputText(const Output& output);

inline const QString draftAccessibleLabel = QStringLiteral("Schema draft");
inline const QString draftHelp = QStringLiteral("JSON Schema draft written to $schema");
inline const QString optionsHelp = QStringLiteral("What to infer");
inline const QString formatsTitle = QStringLiteral("Detect Formats (date-time, email, uri, uuid\u2026)");
inline const QString enumsTitle = QStringLiteral("Enums for Small Repeated String Sets");
inline const QString requiredTitle = QStringLiteral("Mark Keys Seen in Every Sample as Required");
inline const QString strictTitle = QStringLiteral("Disallow Additional Properties");
inline const QString arrayAsSamplesTitle = QStringLiteral("Treat a Top-Level Array as Samples");
inline const QString inputTitle = QStringLiteral("Samples");
inline const QString inputAccessibleLabel =
    QStringLiteral("Sample JSON (one document, NDJSON, or documents separated by --- lines)");
inline const QString outputTitle = QStringLiteral("Schema");
inline const QString outputAccessibleLabel = QStringLiteral("Inferred JSON Schema");
inline const QString trailingText = QStringLiteral("several samples: NDJSON or --- between documents");

}  // namespace JSONPackSchemaText

}  // namespace tinkerdesk
