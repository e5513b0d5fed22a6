#pragma once
// The find-and-replace screen: an ordered list of rules over the text, the
// replaced text with every replacement highlighted, and each rule's count
// and error. Rows are added, removed and moved one at a time as the list
// changes; a result only updates the rows, so a field keeps its focus and
// caret while results arrive.

#include <QWidget>

#include <map>
#include <optional>
#include <string>

#include "Tinkerdesk/TextPack/FindReplaceRulesState.h"
#include "Tinkerdesk/TextPack/TextPackScreen.h"
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

class QCheckBox;
class QGraphicsOpacityEffect;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

class ChromeButton;
class TextPackFlagToggle;
class TextPackHighlightedOutputPane;
class ToolIconButton;

class FindReplaceRuleRow final : public QWidget {
    Q_OBJECT

public:
    explicit FindReplaceRuleRow(const FindReplaceRule& rule, QWidget* parent = nullptr);

    // Shows the rule at its place with its last result; a field showing the
    // text already is left alone, so its caret stays.
    void update(const FindReplaceRule& rule, int index, std::int64_t count, const std::optional<QString>& error,
                bool canDelete);
    const FindReplaceRule& rule() const { return rule_; }

    QCheckBox* enabledBox() const { return enabled_; }
    QLineEdit* findField() const { return find_; }
    QLineEdit* replaceField() const { return replace_; }
    TextPackFlagToggle* flagToggle(std::size_t index) const { return flags_.at(index); }
    QLabel* errorIcon() const { return errorIcon_; }
    QLabel* countLabel() const { return count_; }
    QMenu* actionsMenu() const { return menu_; }
    ToolIconButton* actionsButton() const { return actions_; }
    qreal opacity() const;

signals:
    // The user changed a field or a flag: the rule as it is now.
    void edited(const FindReplaceRule& rule);
    void moveRequested(const UUID& id, int offset);
    void deleteRequested(const UUID& id);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    FindReplaceRule rule_;
    std::int64_t countValue_ = 0;
    QCheckBox* enabled_;
    QLineEdit* find_;
    QLabel* arrow_;
    QLineEdit* replace_;
    std::vector<TextPackFlagToggle*> flags_;
    QLabel* errorIcon_;
    QLabel* count_;
    ToolIconButton* actions_;
    QMenu* menu_;
    QAction* delete_;
    QGraphicsOpacityEffect* effect_;
};

class FindReplaceToolView final : public TextPackScreen {
    Q_OBJECT

public:
    FindReplaceToolView(PackToolState& io, FindReplaceRulesState& rules, QWidget* parent = nullptr);
    FindReplaceToolView(PackToolState& io, FindReplaceRulesState& rules, vantrell::VantrellDefaults& defaults,
                        QWidget* parent = nullptr);

    FindReplaceRulesState& rulesState() const { return rules_; }
    const FindReplaceOutcome& result() const { return result_; }

    ChromeButton* addButton() const { return add_; }
    QLabel* ruleCountLabel() const { return ruleCount_; }
    ChromeButton* clearButton() const { return clear_; }
    ChromeButton* applyButton() const { return apply_; }
    QScrollArea* ruleList() const { return list_; }
    // The rows in list order.
    std::vector<FindReplaceRuleRow*> rows() const;
    TextPackHighlightedOutputPane* resultPane() const { return output_; }
    // Rows made so far (a result never makes one).
    int rowsMade() const { return rowsMade_; }

public slots:
    void refresh() override;

private:
    void syncRows();

    FindReplaceRulesState& rules_;
    FindReplaceOutcome result_;
    quint64 revision_;
    ChromeButton* add_;
    QLabel* ruleCount_;
    ChromeButton* clear_;
    ChromeButton* apply_;
    QScrollArea* list_;
    QVBoxLayout* listLayout_;
    std::map<std::string, FindReplaceRuleRow*> rowsById_;
    std::vector<FindReplaceRuleRow*> order_;
    TextPackHighlightedOutputPane* output_;
    int rowsMade_ = 0;
};

}  // namespace tinkerdesk
