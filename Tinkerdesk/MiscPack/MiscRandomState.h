#pragma once
// The random picker's model, kept in the pack states for the window's life:
// what the controls hold, the current result with its detail line, the
// error of the last failed draw and the newest-first history of at most 20.
// Draws run here, on the GUI thread, from the generator the caller passes
// (the screen the system's secure source, tests a seeded one).

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Foundation/StateFields.h"
#include "Tinkerdesk/MiscPack/MiscRandomText.h"

namespace tinkerdesk {

struct MiscRandomHistoryItem {
    QUuid id;
    MiscRandomMode mode = MiscRandomMode::dice;
    QString label;
    QString value;
    QDateTime date;
    friend bool operator==(const MiscRandomHistoryItem&, const MiscRandomHistoryItem&) = default;
};

class MiscRandomState final : public QObject {
    Q_OBJECT

public:
    static constexpr std::size_t historyLimit = 20;

    explicit MiscRandomState(QObject* parent = nullptr);

    const QString& dice() const { return dice_; }
    void setDice(const QString& dice);
    int coins() const { return coins_; }
    void setCoins(int coins);
    const QString& minText() const { return minText_; }
    void setMinText(const QString& text);
    const QString& maxText() const { return maxText_; }
    void setMaxText(const QString& text);
    int count() const { return count_; }
    void setCount(int count);
    bool unique() const { return unique_; }
    void setUnique(bool unique);
    bool decimals() const { return decimals_; }
    void setDecimals(bool decimals);
    int places() const { return places_; }
    void setPlaces(int places);
    int pickCount() const { return pickCount_; }
    void setPickCount(int count);
    int teamCount() const { return teamCount_; }
    void setTeamCount(int count);

    const std::optional<MiscRandomHistoryItem>& current() const { return current_; }
    const QString& detail() const { return detail_; }
    const std::optional<QString>& error() const { return error_; }
    void setError(std::optional<QString> error);
    const std::vector<MiscRandomHistoryItem>& history() const { return history_; }
    // Empties the history; the current result stays.
    void clearHistory();

    // The draw of mode over the current values; items is the tool's input
    // text (the list and teams modes read it).
    void run(MiscRandomMode mode, const QString& items, RandomNumberGenerator& random);
    // The whole list in a random order, recorded under the list mode.
    void shuffleAll(const QString& items, RandomNumberGenerator& random);
    void record(MiscRandomMode mode, const QString& label, const QString& value, const QString& detail);

    // Where record takes "now" from (tests pin it).
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

signals:
    void changed();

private:
    template <class T>
    void assign(T& field, const T& value) {
        if (StateFields::assign(field, value)) emit changed();
    }

    QString dice_ = QStringLiteral("2d6");
    int coins_ = 1;
    QString minText_ = QStringLiteral("1");
    QString maxText_ = QStringLiteral("100");
    int count_ = 1;
    bool unique_ = true;
    bool decimals_ = false;
    int places_ = 2;
    int pickCount_ = 1;
    int teamCount_ = 2;
    std::optional<MiscRandomHistoryItem> current_;
    QString detail_;
    std::optional<QString> error_;
    std::vector<MiscRandomHistoryItem> history_;
    std::function<QDateTime()> clock_;
};

}  // namespace tinkerdesk
