/*
 * Builds the find-and-replace screen and the row widget that edits one rule. A row owns no rule:
 * it keeps a copy, and each user action sends a changed copy or a request up through signals to
 * the shared rules state. That state's changed signal runs refresh(), which first matches the rows
 * to the rules by id and then pushes rule, count and error back into each row. The compute helper
 * works from a key made of the rules and stores its outcome in result_, which refresh() reads by
 * rule position. Values pushed down must not come back as edits, so the rows listen to signals
 * that report user actions.
 */
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/TextPack/FindReplaceToolView.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/IOSplit.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "Tinkerdesk/TextPack/TextPackHighlightView.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = FindReplaceScreenText;
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

constexpr int symbolSide = 12;

QLineEdit* makeRuleField() {
    auto* field = new QLineEdit;
    field->setFont(Type::font(Type::Style::mono));
    field->setFixedHeight(Text::rowHeight);
    field->setClearButtonEnabled(false);
    return field;
}

// setText() would move the caret to the end and drop the selection and undo history, so equal text
// returns early. This matters while typing: the edit travels to the rules state and comes back
// here as the same text. The blocker keeps a real change from being reported by the field's own
// signals.
void setFieldText(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (field->text() == shown) return;
    const QSignalBlocker blocker(field);
    field->setText(shown);
}

}  // namespace

// ---------------------------------------------------------------------------

FindReplaceRuleRow::FindReplaceRuleRow(const FindReplaceRule& rule, QWidget* parent) : QWidget(parent), rule_(rule) {
    setFixedHeight(Text::rowHeight);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    enabled_ = new QCheckBox;
    // clicked reports a user's click but not setChecked(), so update() can set the box without
    // sending an edit back.
    connect(enabled_, &QCheckBox::clicked, this, [this](bool on) {
        FindReplaceRule changed = rule_;
        changed.enabled = on;
        emit edited(changed);
    });
    line->addWidget(enabled_);
    find_ = makeRuleField();
    connect(find_, &QLineEdit::textEdited, this, [this](const QString& text) {
        FindReplaceRule changed = rule_;
        changed.find = text.toStdString();
        // The text is stored in rule_ before the signal goes out. An edit in another control
        // copies rule_, so it carries this text even if update() has not run in between.
        rule_.find = changed.find;
        emit edited(changed);
    });
    line->addWidget(find_, 1);
    arrow_ = new QLabel;
    ChromeAccessibility::hide(arrow_);
    line->addWidget(arrow_);
    replace_ = makeRuleField();
    connect(replace_, &QLineEdit::textEdited, this, [this](const QString& text) {
        FindReplaceRule changed = rule_;
        changed.replace = text.toStdString();
        rule_.replace = changed.replace;
        emit edited(changed);
    });
    line->addWidget(replace_, 1);
    auto* flags = new QHBoxLayout;
    flags->setSpacing(2);
    // Buttons are appended in the order of Text::flagToggles(), and update() pairs flags_[i] with
    // entry i of the same table. A button added to flags_ from elsewhere would break that pairing.
    for (const Text::FlagToggle& toggle : Text::flagToggles()) {
        auto* button = new TextPackFlagToggle(toggle.glyph, toggle.help);
        // flag is a pointer to a bool member of FindReplaceRule, captured by value because toggle
        // is gone once the loop ends. One lambda thus serves all the flags: changed.*flag writes
        // whichever member the table names.
        connect(button, &QAbstractButton::clicked, this, [this, flag = toggle.flag](bool on) {
            FindReplaceRule changed = rule_;
            changed.*flag = on;
            emit edited(changed);
        });
        flags->addWidget(button);
        flags_.push_back(button);
    }
    line->addLayout(flags);
    errorIcon_ = new QLabel;
    errorIcon_->setContentsMargins(0, 0, 4, 0);
    errorIcon_->hide();
    line->addWidget(errorIcon_);
    count_ = new QLabel;
    Type::apply(count_, Type::Style::subheadline, true);
    count_->setMinimumWidth(28);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(count_);
    menu_ = new QMenu(this);
    // The id is read from rule_ when the action fires, so the request names the rule the row shows
    // at that moment. The offset is relative: -1 is one place up, +1 one place down.
    connect(menu_->addAction(Text::moveUpTitle), &QAction::triggered, this, [this] { emit moveRequested(rule_.id, -1); });
    connect(menu_->addAction(Text::moveDownTitle), &QAction::triggered, this,
            [this] { emit moveRequested(rule_.id, +1); });
    menu_->addSeparator();
    delete_ = menu_->addAction(Text::deleteTitle);
    connect(delete_, &QAction::triggered, this, [this] { emit deleteRequested(rule_.id); });
    // The lambda reads actions_ at click time, after this assignment has finished. The point (0,
    // height) is the button's lower left corner, so the menu opens right below it, and popup()
    // returns without waiting for a choice.
    actions_ = new ToolIconButton(Text::actionsLabel(0), Text::actionsSymbol,
                                  [this] { menu_->popup(actions_->mapToGlobal(QPoint(0, actions_->height()))); });
    line->addWidget(actions_);
    effect_ = new QGraphicsOpacityEffect(this);
    // The widget takes ownership of the effect, which applies to the whole row with its children.
    // update() changes its opacity to dim a disabled rule.
    setGraphicsEffect(effect_);
    // Has to come after the arrow, error icon and count label are made, since it paints all three.
    applyColors();
}

qreal FindReplaceRuleRow::opacity() const { return effect_->opacity(); }

// Takes over the rule and its last result, then sets each control from them. The index feeds
// tooltips and accessible names, so it must be passed anew after a move even when the rule is
// unchanged. The name hides QWidget::update(), so a repaint request on this type has to be
// qualified with QWidget.
void FindReplaceRuleRow::update(const FindReplaceRule& rule, int index, std::int64_t count,
                                const std::optional<QString>& error, bool canDelete) {
    // rule_ and countValue_ are set first because applyColors(), called at the end, picks the
    // count's colour from them.
    rule_ = rule;
    countValue_ = count;
    enabled_->setChecked(rule.enabled);
    enabled_->setToolTip(Text::enabledHelp(index, rule.enabled));
    enabled_->setAccessibleName(Text::enabledLabel(index));
    setFieldText(find_, rule.find);
    find_->setPlaceholderText(Text::findPlaceholder(rule.isRegex));
    find_->setAccessibleName(Text::findLabel(index));
    setFieldText(replace_, rule.replace);
    replace_->setPlaceholderText(Text::replacePlaceholder(rule.isRegex));
    replace_->setAccessibleName(Text::replaceLabel(index));
    const auto& toggles = Text::flagToggles();
    for (std::size_t i = 0; i < flags_.size(); ++i) flags_[i]->setChecked(rule.*(toggles[i].flag));
    // Without an error the icon is hidden and its tooltip emptied, so a message from an earlier
    // result does not linger.
    errorIcon_->setVisible(error.has_value());
    errorIcon_->setToolTip(error.value_or(QString()));
    count_->setText(Text::countText(!rule.find.empty(), count));
    count_->setToolTip(Text::countHelp(count));
    count_->setAccessibleName(Text::countHelp(count));
    actions_->setToolTip(Text::actionsLabel(index));
    actions_->setAccessibleName(Text::actionsLabel(index));
    delete_->setEnabled(canDelete);
    effect_->setOpacity(rule.enabled ? 1.0 : 0.55);
    applyColors();
}

void FindReplaceRuleRow::applyColors() {
    // The arrow between a rule's find and replace fields is a separator.
    LayoutIntent::markDecorative(arrow_);
    arrow_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::arrowSymbol, symbolSide,
                                                        ChromeStyle::themed(VantrellThemeToken::textTertiary, this)));
    errorIcon_->setPixmap(vantrell::VantrellSymbols::pixmap(Text::errorSymbol, symbolSide, QColor(vantrell::SoftGlass::Palette::faultSymbol)));
    QPalette palette = count_->palette();
    // The count gets the full text colour when the rule has something to find and at least one
    // match: "a" with 3 matches is bright, "a" with 0 is dimmed. An empty find is dimmed even if
    // an older count is still above zero.
    const QColor color = ChromeStyle::themed(
        !rule_.find.empty() && countValue_ >= 1 ? VantrellThemeToken::text : VantrellThemeToken::textSecondary, this);
    // Setting the palette only when the colour differs spares the label a palette change on each
    // result.
    if (palette.color(QPalette::WindowText) != color) {
        palette.setColor(QPalette::WindowText, color);
        count_->setPalette(palette);
    }
}

// The icons are pixmaps drawn in a fixed colour and do not follow the palette by themselves, so a
// theme or style change has to draw them again.
void FindReplaceRuleRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) applyColors();
}

// ---------------------------------------------------------------------------

FindReplaceToolView::FindReplaceToolView(PackToolState& io, FindReplaceRulesState& rules, QWidget* parent)
    : FindReplaceToolView(io, rules, vantrell::VantrellDefaults::standard(), parent) {}

// The view keeps a reference to rules, so that object has to outlive it. revision_ starts at the
// current input revision, so the first changed signal counts as new input only if the revision has
// moved since.
FindReplaceToolView::FindReplaceToolView(PackToolState& io, FindReplaceRulesState& rules,
                                         vantrell::VantrellDefaults& defaults, QWidget* parent)
    : TextPackScreen(Tool::findReplace, io, defaults, parent), rules_(rules), revision_(io.inputRevision()) {
    add_ = new ChromeButton(Text::addSymbol);
    add_->setTitle(Text::addTitle);
    add_->setShowsTitle(true);
    add_->setToolTip(Text::addHelp);
    add_->setAccessibleName(Text::addTitle);
    connect(add_, &QAbstractButton::clicked, this, [this] { rules_.addRule(); });
    toolbar()->addLeading(add_);
    ruleCount_ = new QLabel;
    Type::apply(ruleCount_, Type::Style::subheadline, true);
    HintForeground::apply(ruleCount_);
    toolbar()->addLeading(ruleCount_);
    clear_ = new ChromeButton(Text::clearSymbol);
    clear_->setTitle(Text::clearTitle);
    clear_->setShowsTitle(true);
    clear_->setToolTip(Text::clearTitle);
    clear_->setAccessibleName(Text::clearTitle);
    connect(clear_, &QAbstractButton::clicked, this, [this] { rules_.clearRules(); });
    toolbar()->addTrailing(clear_);
    // The lambda reads result_ when the button is clicked, so it applies the latest stored output
    // and not the one from construction time.
    apply_ = makeTextPackApplyButton([this] { replaceInput(result_.output); });
    toolbar()->addTrailing(apply_);

    auto* card = new ResultCard;
    list_ = new QScrollArea;
    list_->setAccessibleName(QStringLiteral("Rules"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    listLayout_ = new QVBoxLayout(content);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(Text::rowSpacing);
    // The stretch stays the last item and takes up the spare height, which keeps the rows packed
    // at the top. syncRows() inserts rows at positions from 0 up, in front of it.
    listLayout_->addStretch(1);
    list_->setWidget(content);
    content->setAutoFillBackground(false);
    list_->viewport()->setAutoFillBackground(false);
    card->addWidget(list_);
    addContent(card);

    output_ = new TextPackHighlightedOutputPane(Text::outputTitle, Text::outputLabel, Tool::findReplace);
    addInputAndResult(Text::inputTitle, Text::inputLabel, output_, IOSplit::sideBySideWidth, IOSplit::paneMinimumWidth,
                      IOSplit::paneMinimumWidth, IOSplit::paneMinimumHeight);
    addStatusLine();

    // Choosing the tool's sample loads its rules too, never over typed ones.
    rules_.loadSampleRules(io.input());
    // The signal also fires for changes other than the input, so the revision is compared first
    // and sample rules are considered once per input change. Inside the lambda this->io() is
    // needed because the constructor's parameter io hides the method.
    connect(&io, &PackToolState::changed, this, [this] {
        if (this->io().inputRevision() == revision_) return;
        revision_ = this->io().inputRevision();
        rules_.loadSampleRules(this->io().input());
    });
    connect(&rules_, &FindReplaceRulesState::changed, this, [this] { refresh(); });
    // The first function supplies the rules that become part of the key, the second computes from
    // key and token alone and captures nothing of the view, and the third stores the outcome. Keep
    // view and widget access out of the second.
    auto* helper = makeCompute<std::vector<FindReplaceRule>, FindReplaceOutcome>(
        [this] { return rules_.rules(); },
        [](const TextPackKey<std::vector<FindReplaceRule>>& key, const CancellationToken& token) {
            return Text::compute(key, token);
        },
        [this](FindReplaceOutcome outcome) { replaceHeld(result_, std::move(outcome)); });
    // The rules live in their own state object, so the helper has to be tied to its changed signal
    // for edits to reach the computation.
    helper->follow(&rules_, &FindReplaceRulesState::changed);
    refresh();
}

std::vector<FindReplaceRuleRow*> FindReplaceToolView::rows() const { return order_; }

// Reuses rows by rule id, makes rows for new ids and drops the rest. For rows A, B, C and rules C,
// A: C and A are taken out of rowsById_, B is left over and removed, and the layout holds A, C.
// Placing C at 0 gives C, A, and A already sits at 1, so one widget moves.
void FindReplaceToolView::syncRows() {
    const std::vector<FindReplaceRule>& rules = rules_.rules();
    std::vector<FindReplaceRuleRow*> order;
    order.reserve(rules.size());
    std::map<std::string, FindReplaceRuleRow*> kept;
    for (const FindReplaceRule& rule : rules) {
        const std::string id = rule.id.uuidString();
        auto found = rowsById_.find(id);
        FindReplaceRuleRow* row = nullptr;
        if (found != rowsById_.end()) {
            row = found->second;
            // Taking a matched row out of the map means that what remains after the loop belongs
            // to rules no longer in the list.
            rowsById_.erase(found);
        } else {
            row = new FindReplaceRuleRow(rule);
            ++rowsMade_;
            // Connected once, when the row is made; a reused row keeps these connections.
            connect(row, &FindReplaceRuleRow::edited, this, [this](const FindReplaceRule& r) { rules_.setRule(r); });
            connect(row, &FindReplaceRuleRow::moveRequested, this,
                    [this](const UUID& id, int offset) { rules_.move(id, offset); });
            connect(row, &FindReplaceRuleRow::deleteRequested, this, [this](const UUID& id) { rules_.remove(id); });
        }
        kept.emplace(id, row);
        order.push_back(row);
    }
    // Rows of rules that are gone; a duplicated id keeps one row.
    for (auto& [id, row] : rowsById_) {
        if (std::find(order.begin(), order.end(), row) != order.end()) continue;
        listLayout_->removeWidget(row);
        // Removal can start from this very row's delete action, with its signal still on the call
        // stack. deleteLater() puts off the destruction until control is back in the event loop.
        row->deleteLater();
    }
    rowsById_ = std::move(kept);
    // With an unchanged order, as when a rule's text is edited, the layout is left alone.
    if (order != order_) {
        // Moves place the existing widgets again; none is made anew.
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (listLayout_->indexOf(order[i]) == static_cast<int>(i)) continue;
            listLayout_->removeWidget(order[i]);
            listLayout_->insertWidget(static_cast<int>(i), order[i]);
        }
        order_ = std::move(order);
    }
    list_->setFixedHeight(Text::listHeight(rules.size()));
}

// Brings the whole screen in line with rules_, result_ and the input. It runs on each rules
// change, so result_ may still be from an earlier computation.
void FindReplaceToolView::refresh() {
    const std::vector<FindReplaceRule>& rules = rules_.rules();
    const bool inputEmpty = io().input().isEmpty();
    // Must run before the loop, which relies on order_[i] being the row for rules[i].
    syncRows();
    for (std::size_t i = 0; i < rules.size() && i < order_.size(); ++i) {
        // A result can be shorter than the list. With 2 counts and a freshly added third rule, row
        // 2 gets count 0 and no error until a new result is stored.
        const std::int64_t count = i < result_.counts.size() ? result_.counts[i] : 0;
        const std::optional<QString> error = i < result_.errors.size() ? result_.errors[i] : std::nullopt;
        // The last argument allows deletion while there is more than one rule, so a single
        // remaining rule cannot be deleted from its row menu.
        order_[i]->update(rules[i], static_cast<int>(i), count, error, rules.size() > 1);
    }
    ruleCount_->setText(Text::ruleCountText(rules.size()));
    workingLabel()->setVisible(working());
    clear_->setEnabled(!Text::clearDisabled(rules));
    apply_->setEnabled(!Text::applyDisabled(working(), result_));
    // Text and highlights are emptied together for empty input, so ranges from a held result are
    // not laid over a blank pane.
    output_->setText(inputEmpty ? QString() : result_.output);
    output_->setHighlights(inputEmpty ? std::vector<TextPackRange>{} : result_.highlights);
    statusLine()->setValues(Text::statusValues(inputEmpty, rules, result_));
}

}  // namespace tinkerdesk

#include "moc_FindReplaceToolView.cpp"
