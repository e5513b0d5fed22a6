#pragma once
// The identifier generator's state of one window: the kind, how many, the
// two switches and the identifiers made last. A new state already holds
// five random version-4 UUIDs; the screen regenerates with the shared
// options through generate(with).

#include <QObject>
#include <QString>

#include "TinkerdeskKit/Encoding/IDGenerator.h"

namespace tinkerdesk {

class IDToolOptions;

class IDState final : public QObject {
    Q_OBJECT

public:
    static constexpr std::int64_t minimumCount = 1;
    static constexpr std::int64_t maximumCount = 1000;

    explicit IDState(QObject* parent = nullptr);

    // Setters announce only real changes: changed(), and
    // generatorInputsChanged() for the four generator inputs (countChanged()
    // too for the count, which the screen keeps within 1...1000).
    IDKind kind() const { return kind_; }
    void setKind(IDKind kind);
    std::int64_t count() const { return count_; }
    void setCount(std::int64_t count);
    bool uppercase() const { return uppercase_; }
    void setUppercase(bool uppercase);
    bool hyphens() const { return hyphens_; }
    void setHyphens(bool hyphens);
    const QString& output() const { return output_; }
    void setOutput(const QString& output);

    // The plain generator's identifiers for the four inputs, one per line.
    void regenerate();
    // The same with the tool's options; a failure empties the output and
    // leaves its message in the options.
    void generate(IDToolOptions& options);

signals:
    void changed();
    void generatorInputsChanged();
    void countChanged();

private:
    IDKind kind_ = IDKind::uuidV4;
    std::int64_t count_ = 5;
    bool uppercase_ = false;
    bool hyphens_ = true;
    QString output_;
};

}  // namespace tinkerdesk
