/*
 * Drives searching in a text that is reached only through EditorFindTarget. A changed query, case
 * switch or text leads to search(), which hands a snapshot to the runner; its result comes back in
 * searchFinished(), which places the selection, refreshes counter and highlights, and carries out
 * a step that was asked for too early. Match positions are valid only for the query and text
 * generation they were found with, so step() compares both before using them. The target may go
 * away before the bar, so it is fetched through target() and tested at each use.
 */
#include "Tinkerdesk/Editor/EditorFindBar.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
using ChromeStyle::themed;

QString shortcutText(const QKeySequence& sequence) { return sequence.toString(QKeySequence::NativeText); }

// The field is one line; a pasted query keeps its line breaks as the text
// holds them, one line feed each.
QString normalisedQuery(QString text) {
    // The pair goes first: replacing single carriage returns before it would turn "a\r\nb" into
    // two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

EditorFindBar::EditorFindBar(EditorFindTarget& target, QWidget* parent)
    : QWidget(parent), target_(&target), targetWidget_(target.findFocusWidget()) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    auto* icon = new BarSymbolView(QStringLiteral("magnifyingglass"), VantrellThemeToken::textSecondary, this);
    hideFromAccessibility(icon);

    field_ = makeBarFindField(this, QStringLiteral("Find in text"), QStringLiteral("Find in text"));
    // textEdited reports typing and pasting but not setText(), so the bar can fill the field
    // itself without coming back into setQuery.
    connect(field_, &QLineEdit::textEdited, this, &EditorFindBar::setQuery);

    counter_ = new QLabel(this);
    counter_->setTextFormat(Qt::PlainText);
    Type::apply(counter_, Type::Style::subheadline, true);

    case_ = new BarIconButton(QStringLiteral("textformat"), QStringLiteral("Match Case"),
                              QStringLiteral("Match case (%1)").arg(shortcutText(QKeySequence(Qt::ALT | Qt::Key_C))),
                              BarIconButton::Tone::secondary, {}, this);
    case_->setCheckable(true);
    // toggled is also sent when code changes the button, which setCaseSensitive relies on.
    connect(case_, &QAbstractButton::toggled, this, &EditorFindBar::setCaseSensitive);

    steps_ = new QWidget(this);
    auto* steps = new QHBoxLayout(steps_);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(4);
    previous_ = new BarIconButton(
        QStringLiteral("chevron.up"), QStringLiteral("Previous Match"),
        QStringLiteral("Previous (%1)").arg(shortcutText(QKeySequence(Qt::SHIFT | Qt::Key_Return))),
        BarIconButton::Tone::secondary, [this] { findPrevious(); }, steps_);
    next_ = new BarIconButton(QStringLiteral("chevron.down"), QStringLiteral("Next Match"),
                              QStringLiteral("Next (%1)").arg(shortcutText(QKeySequence(Qt::Key_Return))),
                              BarIconButton::Tone::secondary, [this] { findNext(); }, steps_);
    steps->addWidget(previous_);
    steps->addWidget(next_);

    close_ = new BarIconButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Close Find"),
                               QStringLiteral("Close (%1)").arg(shortcutText(QKeySequence(Qt::Key_Escape))),
                               BarIconButton::Tone::tertiary, [this] { close(); }, this);

    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(field_, 1, Qt::AlignVCenter);
    row->addWidget(counter_, 0, Qt::AlignVCenter);
    row->addWidget(case_, 0, Qt::AlignVCenter);
    row->addWidget(steps_, 0, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignVCenter);

    // Each text change restarts this timer, so the search runs once, editPauseMs after the last
    // change.
    editTimer_ = new QTimer(this);
    editTimer_->setSingleShot(true);
    editTimer_->setInterval(editPauseMs);
    connect(editTimer_, &QTimer::timeout, this, [this] { search(Placement::keepSelection); });
    // Scrolling sends many changes per frame; the highlights follow once.
    viewTimer_ = new QTimer(this);
    viewTimer_->setSingleShot(true);
    viewTimer_->setInterval(0);
    connect(viewTimer_, &QTimer::timeout, this, &EditorFindBar::updateHighlights);

    connect(&runner_, &EditorFindRunner::finished, this, &EditorFindBar::searchFinished);
    target.setFindListener(this);
    // Hidden explicitly, so that showing the parent does not show the bar as well; open() does
    // that.
    hide();
    refreshCounter();
}

// The target must not keep a listener that no longer exists. If its widget has gone first, there
// is nothing to sign off from.
EditorFindBar::~EditorFindBar() {
    runner_.cancel();
    if (EditorFindTarget* t = target()) t->setFindListener(nullptr);
}

// The plain pointer is handed out only while the widget belonging to it is there; callers have to
// expect null.
EditorFindTarget* EditorFindBar::target() const { return targetWidget_ ? target_ : nullptr; }

bool EditorFindBar::editTimerActive() const { return editTimer_->isActive(); }

// Takes a new copy of the text only when the target's generation has moved on, so repeated
// searches and steps in an unchanged text share one. Without a target the last copy is returned.
const FindSnapshot& EditorFindBar::snapshot() {
    EditorFindTarget* t = target();
    if (t && (!haveSnapshot_ || t->findGeneration() != snapshot_.generation)) {
        snapshot_ = t->findSnapshot();
        haveSnapshot_ = true;
    }
    return snapshot_;
}

// --- Opening and closing

void EditorFindBar::open() {
    EditorFindTarget* t = target();
    if (!t) return;
    // Has to be read before show(), which changes the answer.
    const bool wasHidden = isHidden();
    const FindRange selection = t->findSelection();
    // A short selection within one line becomes the query. An empty, overlong or multi-line one,
    // or one equal to the query, leaves the query as it is.
    if (selection.length > 0 && selection.length <= maximumSeedLength) {
        const QString selected = snapshot().text.mid(selection.start, selection.length);
        if (!selected.contains(QLatin1Char('\n')) && selected != query_.text) {
            field_->setText(selected);
            // setText() does not trigger setQuery, so the query is set here by hand. With the
            // anchor on the selection, the search finds the selected occurrence itself first.
            query_.text = selected;
            anchor_ = selection.start;
            show();
            field_->selectAll();
            field_->setFocus(Qt::ShortcutFocusReason);
            search(Placement::fromAnchor);
            return;
        }
    }
    show();
    field_->selectAll();
    field_->setFocus(Qt::ShortcutFocusReason);
    if (wasHidden) {
        anchor_ = selection.start;
        // The text may have changed while the bar was closed.
        if (!query_.text.isEmpty()) search(Placement::keepSelection);
        else refreshCounter();
    }
}

// Both timers and the runner are stopped so that nothing arrives for a hidden bar, and a waiting
// step is dropped so that it cannot move the selection after the next opening. The query is kept:
// open() searches for it again.
void EditorFindBar::close() {
    runner_.cancel();
    editTimer_->stop();
    viewTimer_->stop();
    pendingStep_.reset();
    hide();
    EditorFindTarget* t = target();
    highlights_.clear();
    if (t) {
        t->setFindHighlights({}, {});
        if (QWidget* widget = t->findFocusWidget()) widget->setFocus(Qt::OtherFocusReason);
    }
    emit closed();
}

// --- Searching

void EditorFindBar::setQuery(const QString& text) {
    const QString normalised = normalisedQuery(text);
    // Matters for callers other than the field, whose own edits already show this text.
    if (field_->text() != text) field_->setText(text);
    if (normalised == query_.text) return;
    // A longer query starts where the current match is, so it stays put
    // while it still matches there.
    if (current_ && *current_ < static_cast<qsizetype>(result_.starts.size()))
        anchor_ = result_.starts[static_cast<std::size_t>(*current_)];
    query_.text = normalised;
    // With "ab" found at 4, 20 and 31 and the second one current, typing "abc" searches from 20:
    // the selection stays there if "abc" matches, else it moves on to a later match.
    search(Placement::fromAnchor);
}

void EditorFindBar::setCaseSensitive(bool sensitive) {
    // setChecked() sends toggled, which enters this method again and does the whole change there.
    // Back in the outer call the query already has the new value, so the next line returns and
    // only one search is started.
    if (case_->isChecked() != sensitive) case_->setChecked(sensitive);
    if (query_.caseSensitive == sensitive) return;
    query_.caseSensitive = sensitive;
    if (EditorFindTarget* t = target()) anchor_ = t->findSelection().start;
    search(Placement::fromAnchor);
}

// Common entry for each new search. A waiting edit pause is ended, since this search reads the
// current text anyway, and the placement is stored first because searchFinished needs it.
void EditorFindBar::search(Placement placement) {
    editTimer_->stop();
    placement_ = placement;
    if (!target()) return;
    runner_.start(snapshot(), query_);
    if (runner_.isSearching()) refreshCounter();
}

void EditorFindBar::searchFinished(const EditorFindResult& result) {
    result_ = result;
    current_.reset();
    EditorFindTarget* t = target();
    const auto& starts = result_.starts;
    // The length comes from the result's own query, as the bar's query may have changed since.
    const qsizetype length = result_.query.text.size();
    if (t && !starts.empty()) {
        // With a step waiting, the selection is left alone here, or the step would start from the
        // wrong place and skip a match.
        if (placement_ == Placement::fromAnchor && !pendingStep_) {
            // With matches at 3, 10 and 25, an anchor of 10 selects 10, 11 selects 25, and 26 goes
            // round to 3. For a truncated result there is no going round: more matches may follow
            // the kept ones, so none becomes current.
            auto at = std::lower_bound(starts.begin(), starts.end(), anchor_);
            // Past the last match the search goes round to the first.
            if (at == starts.end() && !result_.truncated) at = starts.begin();
            if (at != starts.end()) {
                current_ = at - starts.begin();
                t->selectFindRange({*at, length});
            }
        } else {
            // The selection is not moved here; it only becomes the current match if it covers one
            // exactly, in start and length.
            const FindRange selection = t->findSelection();
            const auto at = std::lower_bound(starts.begin(), starts.end(), selection.start);
            if (at != starts.end() && *at == selection.start && selection.length == length)
                current_ = at - starts.begin();
        }
    }
    refreshCounter();
    updateHighlights();
    // Emptied before the call, since step() may find the result out of date, store the direction
    // again and start another search.
    if (const std::optional<bool> forward = std::exchange(pendingStep_, std::nullopt)) step(*forward);
    emit searched();
}

void EditorFindBar::findNext() { step(true); }
void EditorFindBar::findPrevious() { step(false); }

void EditorFindBar::step(bool forward) {
    EditorFindTarget* t = target();
    if (!t || query_.text.isEmpty()) return;
    // A step needs matches for exactly this query and this text. Otherwise its direction is
    // remembered and searchFinished carries it out; of several steps asked for meanwhile, the last
    // one counts.
    if (runner_.isSearching() || editTimer_->isActive() || result_.query != query_ ||
        result_.generation != t->findGeneration()) {
        // The matches are not there yet, or belong to an older text.
        pendingStep_ = forward;
        if (!runner_.isSearching()) search(Placement::keepSelection);
        return;
    }
    const auto& starts = result_.starts;
    if (starts.empty()) return;
    const qsizetype length = query_.text.size();
    const FindRange selection = t->findSelection();
    // The user may have moved the selection since the match was chosen; then stepping goes by the
    // selection and not by the remembered index.
    const bool onMatch = current_ && starts[static_cast<std::size_t>(*current_)] == selection.start &&
                         selection.length == length;
    if (forward) {
        // With matches of length 4 at 3, 10 and 25: from the match at 10 the next is 25, a bare
        // cursor at 12 also leads to 25, and from 25 the end is reached and the search goes round
        // to 3.
        auto at = onMatch ? starts.begin() + *current_ + 1
                          : std::lower_bound(starts.begin(), starts.end(), selection.start + selection.length);
        if (at == starts.end() && result_.truncated) {
            // Beyond the kept matches: look in the text itself.
            const qsizetype from = onMatch ? selection.start + length : selection.start + selection.length;
            const qsizetype found = EditorFindSearch::findForward(snapshot().text, query_, from);
            if (found >= 0) {
                // A match found this way has no index in the kept list, so the counter shows just
                // the number of matches, with a plus sign.
                current_.reset();
                t->selectFindRange({found, length});
                refreshCounter();
                updateHighlights();
                return;
            }
        }
        if (at == starts.end()) at = starts.begin();
        current_ = at - starts.begin();
    } else {
        // Finds the first match at or after the selection; the one before it is the target. With
        // matches at 3, 10 and 25, a selection at 10 leads back to 3, and one at 3 goes round to
        // 25.
        auto at = std::lower_bound(starts.begin(), starts.end(), selection.start);
        if (at == starts.begin()) {
            // Round to the last match, which lies beyond the kept ones
            // when they ran out.
            if (result_.truncated) {
                // Searching backwards from the end of the text gives its real last match.
                const qsizetype found = EditorFindSearch::findBackward(snapshot().text, query_, snapshot().text.size());
                if (found >= 0) {
                    current_.reset();
                    t->selectFindRange({found, length});
                    refreshCounter();
                    updateHighlights();
                    return;
                }
            }
            at = starts.end();
        }
        // Cannot step in front of the list: it is not empty, and the first position was replaced
        // by the end above.
        --at;
        current_ = at - starts.begin();
    }
    selectMatch(starts[static_cast<std::size_t>(*current_)]);
}

// The order matters: updateHighlights reads the selection back from the target to mark the current
// match, so the new range must be selected first.
void EditorFindBar::selectMatch(qsizetype start) {
    if (EditorFindTarget* t = target()) t->selectFindRange({start, query_.text.size()});
    refreshCounter();
    updateHighlights();
}

// --- Following the target

void EditorFindBar::findTextChanged() {
    // A closed bar need not follow the text, since open() searches again.
    if (isHidden() || query_.text.isEmpty()) return;
    // The old matches stay shown (the highlights move with the text) until
    // the pause is over.
    editTimer_->start();
}

void EditorFindBar::findViewChanged() {
    if (!isHidden()) viewTimer_->start();
}

// Passes on only the matches in view, at most maximumHighlights of them, so the cost does not grow
// with the number of matches. A hidden bar sets none; close() has removed them.
void EditorFindBar::updateHighlights() {
    EditorFindTarget* t = target();
    if (!t || isHidden()) return;
    QList<FindRange> ranges;
    FindRange current;
    const qsizetype length = result_.query.text.size();
    // When the query has moved on from the result, its positions and length no longer fit, and
    // empty ranges take the old highlights away.
    if (length > 0 && result_.query == query_) {
        const FindRange visible = t->visibleFindRange();
        const auto& starts = result_.starts;
        // Starts early enough to include a match that begins above the view and reaches into it:
        // with the view starting at 100 and a length of 5, a match at 96 still covers 100, one at
        // 95 does not.
        auto at = std::lower_bound(starts.begin(), starts.end(), visible.start - length + 1);
        for (; at != starts.end() && *at < visible.end() && ranges.size() < maximumHighlights; ++at)
            ranges.append({*at, length});
        const FindRange selection = t->findSelection();
        // A truncated result is let through without an index, because the selection may be a match
        // beyond the kept ones.
        if (selection.length == length && (current_ || result_.truncated)) current = selection;
    }
    highlights_ = ranges;
    t->setFindHighlights(ranges, current);
}

// --- Appearance

QString EditorFindBar::status() const {
    if (isSearching()) return QStringLiteral("Searching…");
    if (result_.starts.empty()) return QStringLiteral("No matches");
    QString count = QString::number(result_.starts.size());
    if (result_.truncated) count += QLatin1Char('+');
    if (!current_) {
        if (result_.starts.size() == 1 && !result_.truncated) return QStringLiteral("1 match");
        return count + QStringLiteral(" matches");
    }
    // The index counts from zero: index 2 among 7 matches reads "3 of 7", or "3 of 7+" if the
    // result was truncated.
    return QString::number(*current_ + 1) + QStringLiteral(" of ") + count;
}

bool EditorFindBar::counterIsWarning() const {
    // Finding nothing is a warning only once a search for a real query has ended.
    return !query_.text.isEmpty() && result_.starts.empty() && !isSearching();
}

QColor EditorFindBar::borderColor() const {
    if (focused_) {
        QColor accent = ChromeStyle::accent();
        accent.setAlphaF(static_cast<float>(focusedBorderOpacity));
        return accent;
    }
    return ChromeStyle::hairline(this);
}

void EditorFindBar::refreshCounter() {
    // Without a query there is nothing to count or step through, so the counter and both arrows
    // are hidden.
    const bool blank = query_.text.isEmpty();
    counter_->setVisible(!blank);
    steps_->setVisible(!blank);
    if (blank) return;
    counter_->setText(status());
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    ChromeStyle::setTextColor(counter_, counterIsWarning() ? ChromeStyle::systemRed(dark)
                                                           : themed(VantrellThemeToken::textSecondary, this));
    // The arrows follow the last result, even while a new search runs, so they do not flicker with
    // each typed letter.
    const bool hasMatches = !result_.starts.empty();
    previous_->setEnabled(hasMatches);
    next_->setEnabled(hasMatches);
}

void EditorFindBar::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    update();
}

void EditorFindBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The counter's colours are worked out from the theme when it is refreshed, so a change of
    // style has to refresh it again.
    if (ChromeStyle::isRestyle(event)) refreshCounter();
}

bool EditorFindBar::eventFilter(QObject* watched, QEvent* event) {
    // An event that the helper has dealt with stops here; the rest goes on to the field. The four
    // callbacks cover focus, stepping, closing and other keys.
    if (watched == field_ && handleBarFindFieldEvent(event, {[this](bool focused) { setFocused(focused); },
                                                              [this](bool forward) { step(forward); },
                                                              [this] { close(); },
                                                              [this](const QKeyEvent& key) {
                                                                  // The keypad flag is ignored, and the rest must be
                                                                  // exactly Alt: Ctrl+Alt+C is left to others.
                                                                  const Qt::KeyboardModifiers modifiers =
                                                                      key.modifiers() & ~Qt::KeypadModifier;
                                                                  if (key.key() != Qt::Key_C ||
                                                                      modifiers != Qt::AltModifier)
                                                                      return false;
                                                                  // Goes through the setter so that the button and the
                                                                  // query stay in step.
                                                                  setCaseSensitive(!query_.caseSensitive);
                                                                  return true;
                                                              }}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void EditorFindBar::paintEvent(QPaintEvent*) { paintBarBackground(this, cornerRadius, fillOpacity, borderColor()); }

}  // namespace tinkerdesk

#include "moc_EditorFindBar.cpp"
