#pragma once
// The find-and-replace screen's rules: an ordered list, kept in the defaults
// store as a JSON array and written back after every change made through
// the screen. The model's PackStates keeps one for the tool, so the rules
// outlive the screen. Stored rules that do not read (no array, a damaged
// rule, an empty list) give one blank rule; the bad value stays until the
// next change overwrites it. GUI thread only.

#include <QObject>
#include <QString>

#include <vector>

#include "TinkerdeskKit/TextPack/FindReplace.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class FindReplaceRulesState final : public QObject {
    Q_OBJECT

public:
    static inline const QString defaultsKey = QStringLiteral("findReplace.rules");

    // Over the standard defaults store.
    explicit FindReplaceRulesState(QObject* parent = nullptr);
    explicit FindReplaceRulesState(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);

    const std::vector<FindReplaceRule>& rules() const { return rules_; }

    // A new id, both texts empty, enabled, every other flag off.
    static FindReplaceRule blankRule();
    // The stored rules, or one blank rule.
    static std::vector<FindReplaceRule> load(const vantrell::VantrellDefaults& defaults);
    // Whether no rule has a find text (an empty list included).
    static bool allFindsEmpty(const std::vector<FindReplaceRule>& rules);

    // Each change below stores the whole list and announces it.
    void addRule();
    void clearRules();
    // Swaps the rule with the one offset places away, when that place exists.
    void move(const UUID& id, int offset);
    void remove(const UUID& id);
    // Replaces the rule of the same id.
    void setRule(const FindReplaceRule& rule);
    void setRules(std::vector<FindReplaceRule> rules);
    // When no rule has a find and the tool's sample is the input, the
    // sample's rules replace the list; true when they did.
    bool loadSampleRules(const QString& input);

signals:
    void changed();

private:
    void store();

    vantrell::VantrellDefaults& defaults_;
    std::vector<FindReplaceRule> rules_;
};

}  // namespace tinkerdesk
