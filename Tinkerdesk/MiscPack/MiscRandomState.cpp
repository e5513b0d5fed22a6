/*
 * Carries out the draws and keeps the record of what came out. Setters store the control values
 * and signal a change; run reads those values, asks RandomPicker for a draw and formats the
 * outcome. A failed draw ends in setError and leaves the last result and the history alone, while
 * a successful one ends in record, which replaces the result, clears the error and signals once.
 * shuffleAll follows the same two exits but does its own reordering.
 */
#include "Tinkerdesk/MiscPack/MiscRandomState.h"

#include <algorithm>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"

namespace tinkerdesk {

namespace Text = MiscPackText::Random;
using LiveUTF8::qt;

namespace {

// A template because each kind of draw returns a different value type with the same error type.
// The early return keeps error() from being read on a success.
template <class T>
std::optional<QString> failureOf(const Expected<T, RandomPickerError>& outcome) {
    if (outcome) return std::nullopt;
    return qt(outcome.error().message);
}

// Puts the separator before every item but the first, so "a" and "b" give "a\nb" with no trailing
// newline, and an empty list gives an empty string.
QString joinedItems(const std::vector<std::string>& items) {
    QString value;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) value += QLatin1Char('\n');
        value += qt(items[i]);
    }
    return value;
}

}  // namespace

// The default clock is called at each record, not here, so entries carry the time of their draw.
MiscRandomState::MiscRandomState(QObject* parent)
    : QObject(parent), clock_([] { return QDateTime::currentDateTime(); }) {}

// The text is stored as typed; bad notation is reported only when run tries to roll it.
void MiscRandomState::setDice(const QString& dice) { assign(dice_, dice); }
// Clamping comes before the comparison in assign, so the stored value is always within range and
// run can use it without checking again.
void MiscRandomState::setCoins(int coins) { assign(coins_, std::clamp(coins, Text::coinsMin, Text::coinsMax)); }
void MiscRandomState::setMinText(const QString& text) { assign(minText_, text); }
void MiscRandomState::setMaxText(const QString& text) { assign(maxText_, text); }
void MiscRandomState::setCount(int count) { assign(count_, std::clamp(count, Text::countMin, Text::countMax)); }
void MiscRandomState::setUnique(bool unique) { assign(unique_, unique); }
void MiscRandomState::setDecimals(bool decimals) { assign(decimals_, decimals); }
void MiscRandomState::setPlaces(int places) { assign(places_, std::clamp(places, Text::placesMin, Text::placesMax)); }
void MiscRandomState::setPickCount(int count) { assign(pickCount_, std::clamp(count, Text::pickMin, Text::pickMax)); }
void MiscRandomState::setTeamCount(int count) { assign(teamCount_, std::clamp(count, Text::teamsMin, Text::teamsMax)); }
// Passing nullopt clears the message. The current result is untouched, so an error can stand
// beside the last good draw.
void MiscRandomState::setError(std::optional<QString> error) { assign(error_, error); }

void MiscRandomState::clearHistory() {
    if (history_.empty()) return;
    history_.clear();
    emit changed();
}

void MiscRandomState::run(MiscRandomMode mode, const QString& items, RandomNumberGenerator& random) {
    switch (mode) {
        case MiscRandomMode::dice: {
            const auto roll = RandomPicker::roll(LiveUTF8::utf8(dice_), random);
            if (!roll) return setError(failureOf(roll));
            // The label takes the notation from the roll, not the raw field. The cast selects one
            // QString::number overload whatever type the total has.
            record(mode, qt(roll->notation), QString::number(static_cast<qlonglong>(roll->total)),
                   Text::diceDetail(*roll));
            return;
        }
        case MiscRandomMode::coins: {
            const auto flips = RandomPicker::flip(coins_, random);
            if (!flips) return setError(failureOf(flips));
            record(mode, Text::coinsLabel(coins_), Text::coinsValue(*flips), Text::coinsDetail(*flips));
            return;
        }
        case MiscRandomMode::numbers: {
            const QString from = Text::trimmedField(minText_);
            const QString to = Text::trimmedField(maxText_);
            QStringList numbers;
            // Only the whole-number branch passes unique_ on; decimal draws take places_ instead,
            // so the unique setting has no effect on them.
            if (!decimals_) {
                const std::optional<std::int64_t> low = Text::wholeNumber(from);
                const std::optional<std::int64_t> high = Text::wholeNumber(to);
                if (!low || !high) return setError(Text::wholeNumbersError);
                const auto drawn = RandomPicker::integers(*low, *high, count_, unique_, random);
                if (!drawn) return setError(failureOf(drawn));
                for (std::int64_t value : *drawn) numbers << QString::number(static_cast<qlonglong>(value));
            } else {
                const std::optional<double> low = Text::decimalNumber(from);
                const std::optional<double> high = Text::decimalNumber(to);
                if (!low || !high) return setError(Text::numbersError);
                const auto drawn = RandomPicker::decimals(*low, *high, count_, places_, random);
                if (!drawn) return setError(failureOf(drawn));
                for (const std::string& value : *drawn) numbers << qt(value);
            }
            record(mode, Text::numbersLabel(from, to, count_, decimals_), Text::numbersValue(numbers), {});
            return;
        }
        case MiscRandomMode::list: {
            const std::vector<std::string> list = RandomPicker::items(LiveUTF8::utf8(items));
            // The same unique_ field serves the numbers mode, so changing it for one mode changes
            // it for the other.
            const auto picked = RandomPicker::pick(pickCount_, list, unique_, random);
            if (!picked) return setError(failureOf(picked));
            record(mode, Text::listLabel(pickCount_, list.size()), joinedItems(*picked), {});
            return;
        }
        case MiscRandomMode::teams: {
            const std::vector<std::string> names = RandomPicker::items(LiveUTF8::utf8(items));
            const auto teams = RandomPicker::teams(teamCount_, names, random);
            if (!teams) return setError(failureOf(teams));
            // Counts the teams actually returned, not the number asked for.
            record(mode, Text::teamsLabel(teams->size(), names.size()), Text::teamsValue(*teams), {});
            return;
        }
    }
}

void MiscRandomState::shuffleAll(const QString& items, RandomNumberGenerator& random) {
    std::vector<std::string> list = RandomPicker::items(LiveUTF8::utf8(items));
    if (list.empty()) return setError(Text::noItemsError);
    // Fisher–Yates with unbiased indices.
    for (std::size_t i = list.size(); i > 1; --i) {
        // The index must lie in 0 to i - 1. Allowing j to equal i - 1 lets an item stay put,
        // without which some orders could never occur. With A, B, C: i = 3 and j = 0 give C, B, A;
        // then i = 2 and j = 1 change nothing.
        const auto j = static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(i), random));
        std::swap(list[i - 1], list[j]);
    }
    record(MiscRandomMode::list, Text::shuffledLabel(list.size()), joinedItems(list), {});
}

void MiscRandomState::record(MiscRandomMode mode, const QString& label, const QString& value, const QString& detail) {
    MiscRandomHistoryItem item{QUuid::createUuid(), mode, label, value, clock_()};
    // Must be copied before the move into the history below, which leaves item unspecified.
    current_ = item;
    detail_ = detail;
    error_.reset();
    history_.insert(history_.begin(), std::move(item));
    // A 21st entry goes in at the front, and the resize then drops the oldest from the back.
    if (history_.size() > historyLimit) history_.resize(historyLimit);
    // Fields are set directly rather than through assign so that listeners get one signal, after
    // result, detail, error and history all agree.
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_MiscRandomState.cpp"
