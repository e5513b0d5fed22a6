#pragma once
// The Mock JSON tool's options and last result, and the words its screen
// shows for them. The schema or sample lives in the tool's PackToolState;
// this object holds how the input is read, how many documents are made from
// which seed, and the latest outcome. It lives in the model's PackStates for
// the model's life and is never stored: every launch starts from the
// defaults.

#include <QLocale>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"

namespace tinkerdesk {

class JSONPackMockState final : public QObject {
    Q_OBJECT

public:
    using Output = JSONPackOutcome<JSONMockResult>;

    struct Inputs {
        JSONPackText text;
        JSONMockOptions options;

        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    static constexpr std::int64_t minCount = 1;
    static constexpr std::int64_t maxCount = JSONMockOptions::maxCount;

    explicit JSONPackMockState(QObject* parent = nullptr);

    JSONMockSource source() const { return source_; }
    void setSource(JSONMockSource source);
    std::int64_t count() const { return count_; }
    void setCount(std::int64_t count);
    std::uint64_t seed() const { return seed_; }
    void setSeed(std::uint64_t seed);
    bool includeOptional() const { return includeOptional_; }
    void setIncludeOptional(bool include);
    bool ndjson() const { return ndjson_; }
    void setNDJSON(bool ndjson);
    const Output& output() const { return output_; }
    // Raised by every stored outcome, so a screen converts a new result once.
    quint64 outputRevision() const { return outputRevision_; }
    void setOutput(Output output);

    // Generate (Ctrl+R): a fresh seed, so the same text gives new documents.
    void generate();

    Inputs inputs(JSONPackText text) const;
    static Output compute(const Inputs& inputs);
    // The same, stopping soon after the token is cancelled (a superseded run,
    // whose outcome is never shown).
    static Output compute(const Inputs& inputs, const CancellationToken& token);

signals:
    void changed();

private:
    JSONMockSource source_ = JSONMockSource::auto_;
    std::int64_t count_ = 3;
    std::uint64_t seed_ = 42;
    bool includeOptional_ = true;
    bool ndjson_ = false;
    Output output_;
    quint64 outputRevision_ = 0;
};

namespace JSONPackMockText {

using Output = JSONPackMockState::Output;

QString sourceLabel(JSONMockSource source);  // "Auto", "Schema", "Sample"
// 0 to 2: optional properties left out, one document per line.
int changedCount(const JSONPackMockState& state);
// "3 documents from the schema · seed 42".
std::optional<QString> summary(const JSONPackMockState& state, const QLocale& locale);
StatusLineValues statusValues(const JSONPackMockState& state, const QLocale& locale);
QString outputText(const Output& output);

inline const QString sourceAccessibleLabel = QStringLiteral("Input is");
inline const QString sourceHelp =
    QStringLiteral("Auto treats input with $schema, type or properties as a JSON Schema, anything else as a sample");
inline const QString countTitle = QStringLiteral("Documents");
inline const QString optionsHelp = QStringLiteral("Mock options");
inline const QString includeOptionalTitle = QStringLiteral("Include Optional Properties");
inline const QString ndjsonTitle = QStringLiteral("One Document per Line (NDJSON)");
inline const QString generateTitle = QStringLiteral("Generate");
inline const QString generateHelp = QStringLiteral("New random data (Ctrl+R)");
inline const QString inputTitle = QStringLiteral("Schema or Sample");
inline const QString inputAccessibleLabel = QStringLiteral("JSON Schema or sample JSON");
inline const QString outputTitle = QStringLiteral("Mock");
inline const QString outputAccessibleLabel = QStringLiteral("Mock JSON");
inline const QString trailingText = QStringLiteral("plausible values by key name: email, name, id, price, url, createdAt\u2026");

}  // namespace JSONPackMockText

}  // namespace tinkerdesk
