#pragma once
// The lorem ipsum generator's state: the unit, the count, the classic
// opening switch and the generated text. It regenerates on the GUI thread
// when asked (bounded by the count's limit), so it has no live compute.
// One lives in each AppModel; nothing is stored.

#include <QObject>
#include <QString>

#include <cstdint>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Encoding/LoremTool.h"

namespace tinkerdesk {

class LoremState final : public QObject {
    Q_OBJECT

public:
    static constexpr int minimumCount = 1;
    static constexpr int maximumCount = 200;

    // Generates the first text at once.
    explicit LoremState(QObject* parent = nullptr);

    LoremUnit unit() const { return unit_; }
    // A new unit or opening switch regenerates.
    void setUnit(LoremUnit unit);
    int count() const { return count_; }
    // A new count within 1 to 200 regenerates; one outside is clamped to
    // the nearer bound, which regenerates once.
    void setCount(int count);
    bool startWithLorem() const { return startWithLorem_; }
    void setStartWithLorem(bool on);

    const QString& output() const { return output_; }
    // Publishes a new random text for the current options.
    void regenerate();

signals:
    void changed();

private:
    LoremUnit unit_ = LoremUnit::paragraphs;
    int count_ = 3;
    bool startWithLorem_ = true;
    QString output_;
};

namespace LoremText {

// "3 paragraphs", "1 sentences": the unit word stays plural.
QString outputTitle(const LoremState& state);
// "69 words · 455 characters" ("1 word" for one) while there is text.
StatusLineValues statusValues(const QString& output);

inline const QString countTitle = QStringLiteral("Count");
inline const QString unitLabel = QStringLiteral("Unit");
inline const QString startWithLoremTitle = QStringLiteral("Start with \u201CLorem ipsum\u201D");
inline const QString generateTitle = QStringLiteral("Generate");
inline const QString outputAccessibleLabel = QStringLiteral("Generated text");

}  // namespace LoremText

}  // namespace tinkerdesk
