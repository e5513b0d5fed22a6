/*
 * Holds the find-and-replace rules in memory and keeps the stored copy in step with them. The
 * constructor takes the list from load; after that, each edit changes a copy and hands it to
 * setRules, the one place that replaces the list, stores it and emits changed. Edits that find
 * nothing to do return before that, without a write or a signal.
 */
#include "Tinkerdesk/TextPack/FindReplaceRulesState.h"

#include <QByteArray>
#include <QVariant>

#include <algorithm>
#include <set>
#include <string>

#include "Tinkerdesk/Foundation/StateFields.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

FindReplaceRulesState::FindReplaceRulesState(QObject* parent)
    : FindReplaceRulesState(vantrell::VantrellDefaults::standard(), parent) {}

// The store is kept by reference, so it must outlive this object. A blank rule supplied by load is
// not written back here.
FindReplaceRulesState::FindReplaceRulesState(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), rules_(load(defaults)) {}

// The id is drawn anew at each call, because move, remove and setRule find a rule by its id alone.
FindReplaceRule FindReplaceRulesState::blankRule() {
    FindReplaceRule rule{};
    rule.id = UUID::random();
    rule.isRegex = false;
    rule.caseSensitive = false;
    rule.wholeWord = false;
    rule.enabled = true;
    rule.preserveCase = false;
    return rule;
}

std::vector<FindReplaceRule> FindReplaceRulesState::load(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(defaultsKey);
    // Written as data; a settings file or a launch argument hands back text.
    QByteArray bytes;
    if (stored.typeId() == QMetaType::QByteArray) bytes = stored.toByteArray();
    else if (stored.typeId() == QMetaType::QString) bytes = stored.toString().toUtf8();
    if (!bytes.isEmpty()) {
        auto parsed = JSONParser::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (parsed) {
            auto rules = findReplaceRulesFromJSON(*parsed);
            if (rules && !rules->empty()) {
                // Rows are told apart by id: a rule copied by hand keeps its
                // place under an id of its own.
                std::set<std::string> seen;
                // insert reports false for an id already seen, and the loop draws new ones until
                // one is free. With the ids A, A, B the first A and B stay, and the second A gets
                // a random id.
                for (FindReplaceRule& rule : *rules)
                    while (!seen.insert(rule.id.uuidString()).second) rule.id = UUID::random();
                // The list sits inside the parse result and is not a local variable, so without
                // the move it would be copied.
                return std::move(*rules);
            }
        }
    }
    return {blankRule()};
}

bool FindReplaceRulesState::allFindsEmpty(const std::vector<FindReplaceRule>& rules) {
    return std::all_of(rules.begin(), rules.end(), [](const FindReplaceRule& rule) { return rule.find.empty(); });
}

void FindReplaceRulesState::store() {
    const std::string text = JSONTool::serialize(findReplaceRulesToJSON(rules_), false);
    // Stored as a byte array, the first type load looks for. The length is passed along, so the
    // text does not depend on a terminating zero.
    defaults_.setValue(defaultsKey, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

void FindReplaceRulesState::setRules(std::vector<FindReplaceRule> rules) {
    if (!StateFields::assign(rules_, std::move(rules))) return;
    // Stored before the signal, so a listener that reads the store finds the new list.
    store();
    emit changed();
}

void FindReplaceRulesState::addRule() {
    std::vector<FindReplaceRule> rules = rules_;
    rules.push_back(blankRule());
    setRules(std::move(rules));
}

void FindReplaceRulesState::clearRules() { setRules({blankRule()}); }

void FindReplaceRulesState::move(const UUID& id, int offset) {
    const auto it = std::find_if(rules_.begin(), rules_.end(), [&](const FindReplaceRule& r) { return r.id == id; });
    if (it == rules_.end()) return;
    const auto from = it - rules_.begin();
    const auto to = from + offset;
    // With three rules, moving the last by 1 gives place 3, which equals the size and is refused,
    // as is -1 for the first. A larger offset swaps just the two rules; those between them stay.
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(rules_.size())) return;
    std::vector<FindReplaceRule> rules = rules_;
    std::swap(rules[static_cast<std::size_t>(from)], rules[static_cast<std::size_t>(to)]);
    setRules(std::move(rules));
}

void FindReplaceRulesState::remove(const UUID& id) {
    // Working on a copy also keeps the id intact if it refers to a rule in rules_, since remove_if
    // shifts elements while comparing. Removing the last rule leaves an empty list, which load
    // would read back as one blank rule.
    std::vector<FindReplaceRule> rules = rules_;
    const auto end = std::remove_if(rules.begin(), rules.end(), [&](const FindReplaceRule& r) { return r.id == id; });
    if (end == rules.end()) return;
    rules.erase(end, rules.end());
    setRules(std::move(rules));
}

void FindReplaceRulesState::setRule(const FindReplaceRule& rule) {
    const auto it = std::find_if(rules_.begin(), rules_.end(), [&](const FindReplaceRule& r) { return r.id == rule.id; });
    // An unknown id is ignored and not added, and an equal rule causes no write.
    if (it == rules_.end() || *it == rule) return;
    std::vector<FindReplaceRule> rules = rules_;
    rules[static_cast<std::size_t>(it - rules_.begin())] = rule;
    setRules(std::move(rules));
}

bool FindReplaceRulesState::loadSampleRules(const QString& input) {
    // A single find text is enough to refuse, so rules the user has begun are not overwritten.
    if (!allFindsEmpty(rules_)) return false;
    const ToolPackSpec* spec = packSpec(Tool::findReplace);
    if (!spec || !spec->sample || !spec->sample->secondary) return false;
    // The input must equal the sample exactly; one changed character keeps the current rules.
    if (QString::fromStdString(spec->sample->input) != input) return false;
    std::vector<FindReplaceRule> rules = FindReplace::parseRules(*spec->sample->secondary);
    if (rules.empty()) return false;
    setRules(std::move(rules));
    return true;
}

}  // namespace tinkerdesk

#include "moc_FindReplaceRulesState.cpp"
