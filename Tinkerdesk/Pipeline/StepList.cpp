/*
 * Shows the working pipeline as a column of step cards joined by arrows, and turns what is done on
 * a card into a new list of steps. A card only emits requests carrying its step's id; the list
 * copies the state's steps, changes the copy and gives it to setSteps(). The state's signals lead
 * to refresh(), which matches cards to steps by id, reuses those that remain and hands each its
 * step, outcome and preview. The cards share one transform menu, so the list remembers which card
 * last asked for it.
 */
#include "Tinkerdesk/Pipeline/StepList.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/KeptDrawing.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Pipeline/PipelineState.h"
#include "Tinkerdesk/Pipeline/PipelineText.h"
#include "TinkerdeskKit/Transforms/TransformID.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = PipelineText;
using LiveUTF8::qt;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

namespace {

// The contrast is taken against the window background of the widget's theme, not against the
// translucent card or preview fill the text is painted on.
QColor readable(const QColor& color, const QWidget* widget) {
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    return ReadableColor::against(color, ChromeStyle::windowBackground(dark));
}

// The button shows only a symbol, so the name serves as both the accessible name and the tooltip.
// It has no parent until the card's header layout takes it in.
ChromeButton* cardButton(const QString& symbol, const QString& name) {
    auto* button = new ChromeButton(symbol);
    button->setLook(ChromeButton::Look::borderless);
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// Hidden explicitly, so that a layout already on screen does not show the field when it is
// inserted; showField() decides that.
QLineEdit* makeArgumentField() {
    auto* field = new QLineEdit;
    Type::apply(field, Type::Style::mono);
    field->setClearButtonEnabled(false);
    field->hide();
    return field;
}

// Shows the field with its placeholder when the transform takes it; the
// text is set only when it differs, so typing keeps the caret.
void showField(QLineEdit* field, const std::optional<QString>& placeholder, const std::string& value) {
    field->setVisible(placeholder.has_value());
    if (!placeholder) return;
    if (field->placeholderText() != *placeholder) {
        field->setPlaceholderText(*placeholder);
        field->setAccessibleName(*placeholder);
    }
    const QString text = qt(value);
    if (field->text() != text) field->setText(text);
}

}  // namespace

// --- TransformMenu

// Two menus of every group's transforms (94 actions each) sit on every
// pipeline screen and most visits open neither: each fills itself when it
// first opens.
TransformMenu::TransformMenu(QWidget* parent) : QMenu(parent) {
    connect(this, &QMenu::aboutToShow, this, &TransformMenu::fill);
}

void TransformMenu::fill() {
    // aboutToShow comes at every opening; a menu that already has its groups is left alone, or
    // each opening would add them again.
    if (!actions().isEmpty()) return;
    for (std::string_view group : transformGroups()) {
        QMenu* submenu = addMenu(vantrell::literalTitle(qt(group)));
        for (TransformID transform : transforms(group)) {
            QAction* action = submenu->addAction(vantrell::literalTitle(qt(tinkerdesk::title(transform))));
            // The transform is captured by value, since the loop variable is gone by the time the
            // action is triggered.
            connect(action, &QAction::triggered, this, [this, transform] { emit chosen(transform); });
        }
    }
}

// --- StepPreview

StepPreview::StepPreview(QWidget* parent) : QWidget(parent) {
    setFont(Type::font(Type::Style::monoSmall));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The number of lines depends on the width, so the layout has to ask heightForWidth() rather
    // than rely on a fixed height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StepPreview::setText(const QString& text, bool failed) {
    if (text_ == text && failed_ == failed) return;
    // Wrapping depends on the text, the width and the font. When only the failed flag changes, the
    // colour alone differs, so the wrapped lines and the geometry stay and a repaint is enough.
    const bool relayout = text_ != text;
    if (relayout) wrapped_.clear();
    text_ = text;
    failed_ = failed;
    setAccessibleName(text);
    if (relayout) updateGeometry();
    update();
}

QStringList StepPreview::shownLines(int width) const {
    // Measuring and painting ask for the same widths again and again, so each result is kept with
    // its width. With four widths kept, a fifth drops the one wrapped earliest.
    for (const auto& [at, lines] : wrapped_)
        if (at == width) return lines;
    // A few widths at most between two changes of the text (the layout's
    // tries and the one it settles on); more are not worth keeping.
    if (wrapped_.size() >= 4) wrapped_.erase(wrapped_.begin());
    wrapped_.emplace_back(width, wrapLines(width));
    return wrapped_.back().second;
}

QStringList StepPreview::wrapLines(int width) const {
    // A widget narrower than its two margins would give a negative width; one pixel is the least
    // the text layout is offered.
    const int available = std::max(1, width - 2 * horizontalMargin);
    const QFontMetrics metrics(font());
    QStringList lines;
    const QStringList paragraphs = text_.split(QLatin1Char('\n'));
    for (qsizetype p = 0; p < paragraphs.size() && lines.size() < PipelineText::previewLines; ++p) {
        QString paragraph = paragraphs[p];
        // Text with CRLF line ends is split at the line feed only: "a\r\nb" gives "a\r" and "b",
        // and the carriage return left over is dropped here.
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        QTextLayout layout(paragraph, font());
        QTextOption option;
        // Long runs without a space, such as encoded data, must break inside the word, or they
        // would run past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // Ends either when the preview is full or when the paragraph is used up, which
        // createLine() reports with an invalid line.
        while (lines.size() < PipelineText::previewLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(available);
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        // Text beyond the last line shown: its end is elided.
        bool cut = p + 1 < paragraphs.size();
        if (layout.lineCount() > 0) {
            const QTextLine last = layout.lineAt(layout.lineCount() - 1);
            // Finds text of this paragraph that was not laid out. If it has 120 characters and its
            // last line starts at 80 with 20 of them, 100 is below 120 and the text is cut.
            cut = cut || last.textStart() + last.textLength() < paragraph.size();
        }
        // A preview that is exactly full with nothing after it keeps its last line whole. A
        // newline after that line counts as more, since the split leaves an empty paragraph behind
        // it.
        const bool more = lines.size() == PipelineText::previewLines && cut;
        if (more) {
            // The last line may fit by itself and would then show no sign of the cut, so the
            // ellipsis is added first; elidedText() shortens the result only if it has become too
            // wide.
            lines.back() = metrics.elidedText(lines.back() + QStringLiteral("…"), Qt::ElideRight, available);
            break;
        }
    }
    // At least one line is returned, so the preview never shrinks to its margins alone.
    if (lines.isEmpty()) lines.push_back(QString());
    return lines;
}

int StepPreview::heightForWidth(int width) const {
    const QFontMetrics metrics(font());
    // Three lines at a spacing of 15 give 45, plus the margin above and below. paintEvent()
    // advances by the same spacing, so the two must change together.
    return static_cast<int>(shownLines(width).size()) * metrics.lineSpacing() + 2 * verticalMargin;
}

QSize StepPreview::sizeHint() const {
    const QFontMetrics metrics(font());
    return {200, heightForWidth(200 + 2 * horizontalMargin)};
}

QSize StepPreview::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    // Room for about four characters and one line: long text does not keep the pane from being
    // made narrow.
    return {2 * horizontalMargin + metrics.averageCharWidth() * 4, metrics.lineSpacing() + 2 * verticalMargin};
}

void StepPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = ChromeStyle::themed(VantrellThemeToken::text, this);
    fill.setAlphaF(0.04f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    painter.setPen(failed_ ? readable(ChromeStyle::systemRed(dark), this) : HintForeground::color(this));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Draws the lines that heightForWidth() counted, from the same kept wrapping, so they fill the
    // height the layout gave when it used this width.
    int y = verticalMargin;
    for (const QString& line : shownLines(width())) {
        painter.drawText(QRect(horizontalMargin, y, width() - 2 * horizontalMargin, metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}

void StepPreview::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The kept lines were measured with the old font and would break in the wrong places.
    if (event->type() == QEvent::FontChange) wrapped_.clear();
    if (ChromeStyle::isRestyle(event)) update();
}

// --- StepCard

StepCard::StepCard(UUID id, QMenu* transformMenu, QWidget* parent) : QWidget(parent), id_(id) {
    // Requests carry the step's id and not its place, because a card stays with its step when the
    // step moves. The argument fields are not built here; update() adds them when a transform
    // needs them.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    number_ = new Keycap(QStringLiteral("1"), true);
    header->addWidget(number_, 0, Qt::AlignVCenter);
    transform_ = new ChromeMenuButton;
    QFont titleFont = Type::font(Type::Style::callout);
    titleFont.setWeight(QFont::DemiBold);
    transform_->setFont(titleFont);
    transform_->setMenu(transformMenu);
    // The menu belongs to all the cards, so it cannot tell whose transform is being chosen; this
    // signal gives the list the id that a choice will apply to.
    connect(transform_, &QToolButton::pressed, this, [this] { emit transformMenuRequested(id_); });
    header->addWidget(transform_, 0, Qt::AlignVCenter);
    header->addStretch(1);
    outcome_ = new QLabel;
    // Without this, a QLabel guesses the format, and an outcome containing tags could be rendered
    // as rich text.
    outcome_->setTextFormat(Qt::PlainText);
    Type::apply(outcome_, Type::Style::subheadline, true);
    outcome_->hide();
    header->addWidget(outcome_, 0, Qt::AlignVCenter);
    up_ = cardButton(QStringLiteral("chevron.up"), Text::moveUpAccessibleName);
    // The offset counts steps: -1 moves towards the start, 1 towards the end.
    connect(up_, &QAbstractButton::clicked, this, [this] { emit moveRequested(id_, -1); });
    header->addWidget(up_, 0, Qt::AlignVCenter);
    down_ = cardButton(QStringLiteral("chevron.down"), Text::moveDownAccessibleName);
    connect(down_, &QAbstractButton::clicked, this, [this] { emit moveRequested(id_, 1); });
    header->addWidget(down_, 0, Qt::AlignVCenter);
    // The accessible name depends on the index, so update() sets it again whenever the step's
    // place changes.
    remove_ = cardButton(QStringLiteral("xmark"), Text::removeAccessibleName(0));
    connect(remove_, &QAbstractButton::clicked, this, [this] { emit removeRequested(id_); });
    header->addWidget(remove_, 0, Qt::AlignVCenter);
    column->addLayout(header);

    column_ = column;
    preview_ = new StepPreview;
    preview_->hide();
    column->addWidget(preview_);
    // A card takes no more height than it asks for; spare height goes to the stretch at the end of
    // the list.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Most transforms take no argument, and few a second one: a field is made
// for the first transform of the card that takes it, above the part given
// and after the control given in the Tab order.
QLineEdit* StepCard::makeField(QWidget* above, QWidget* after) {
    QLineEdit* field = makeArgumentField();
    // textEdited comes from typing only, not from setText(), so a value written by update() does
    // not return as an edit. Both arguments are sent because setArguments() replaces both; a field
    // never made counts as empty. The members are read at the time of the edit, as they are
    // assigned only after this method returns.
    connect(field, &QLineEdit::textEdited, this, [this] {
        emit argumentsEdited(id_, argument_ ? argument_->text() : QString(),
                             argument2_ ? argument2_->text() : QString());
    });
    // The field takes the place of the part given and pushes it down. With the header at 0 and the
    // preview at 1, a first field goes to 1 and the preview to 2; a field made next above the
    // preview goes to 2.
    column_->insertWidget(column_->indexOf(above), field);
    // Made last, it would come after every other card in the Tab order.
    QWidget::setTabOrder(after, field);
    return field;
}

void StepCard::update(const PipelineStep& step, std::size_t index, bool isLast, const StepOutcome* outcome,
                      const QString* preview, bool failed) {
    // Must be worked out before the two members are overwritten below. The failed flag decides the
    // frame and the outcome's error the colour of its text; recolouring and repainting are needed
    // only when one of them changes.
    const bool restyle = failed_ != failed || hasError_ != (outcome && outcome->error);
    index_ = index;
    failed_ = failed;
    hasError_ = outcome && outcome->error;
    const QString number = QString::number(index + 1);
    if (number_->label() != number) number_->setLabel(number);
    const QString title = qt(tinkerdesk::title(step.transform));
    if (transform_->text() != vantrell::literalTitle(title)) {
        transform_->setText(vantrell::literalTitle(title));
        transform_->setAccessibleName(title);
        // The button's width follows its title, so the header has to be laid out again.
        transform_->updateGeometry();
    }
    // A lone step has index 0 and is also the last, so both move buttons are disabled.
    up_->setEnabled(index > 0);
    down_->setEnabled(!isLast);
    const QString removeName = Text::removeAccessibleName(index);
    if (remove_->accessibleName() != removeName) {
        remove_->setAccessibleName(removeName);
        remove_->setToolTip(removeName);
    }
    const std::optional<QString> first = Text::argumentPlaceholder(step.transform);
    const std::optional<QString> second = Text::argument2Placeholder(step.transform);
    // Whichever field is made first, the argument stands above the second argument and comes
    // before it in the Tab order, after the remove button. Once made, a field stays with the card
    // and is only hidden for transforms that do not take it.
    if (first && !argument_) argument_ = makeField(argument2_ ? static_cast<QWidget*>(argument2_) : preview_, remove_);
    if (second && !argument2_) argument2_ = makeField(preview_, argument_ ? static_cast<QWidget*>(argument_) : remove_);
    if (argument_) showField(argument_, first, step.argument);
    if (argument2_) showField(argument2_, second, step.argument2);

    // A step the run has not reached has no outcome, and its card shows neither result nor
    // preview.
    outcome_->setVisible(outcome != nullptr);
    preview_->setVisible(outcome != nullptr);
    if (outcome) {
        const QString shown = Text::outcomeText(*outcome);
        if (outcome_->text() != shown) outcome_->setText(shown);
        // A preview already made for the display is used as it is; only without one is it made
        // here from the outcome.
        preview_->setText(preview ? *preview : Text::preview(*outcome), outcome->error.has_value());
    }
    const QString name = Text::cardAccessibleName(index, step);
    if (accessibleName() != name) setAccessibleName(name);
    if (restyle) {
        recolor();
        // This class's own update() hides the one that asks for a repaint, so the base class has
        // to be named.
        QWidget::update();
    }
}

void StepCard::recolor() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    ChromeStyle::setTextColor(outcome_, readable(hasError_ ? ChromeStyle::systemRed(dark) : ChromeStyle::systemGreen(dark), this));
}

namespace {

// A frame a place in the list: the cards of a screen built again at every
// switch stand where the last screen's stood, over the same pixels.
constexpr std::size_t keptPlaces = 8;

KeptDrawings& keptFrames() {
    // One store for the cards of all lists, made at the first call.
    static KeptDrawings frames(keptPlaces);
    return frames;
}

}  // namespace

void StepCard::setKeepsFrames(bool keeps) { keptFrames().setKeeps(keeps); }

int StepCard::framesDrawn() { return keptFrames().drawn(); }

void StepCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = ChromeStyle::themed(VantrellThemeToken::background, this);
    fill.setAlphaF(0.85f);
    // A failed step's frame is thicker as well as red, so colour is not its only mark.
    const qreal line = failed_ ? 1.2 : 0.75;
    QColor border = ChromeStyle::hairline(this);
    if (failed_) {
        border = ChromeStyle::systemRed(vantrell::VantrellEnvironment::isDark(this));
        border.setAlphaF(0.6f);
    }
    // The antialiased stroke of the rounded frame is most of a card's paint.
    keptFrames().paint(painter, QString::number(index_ % keptPlaces), rect(),
                       KeptDrawings::look({fill, border}, {line}, size()), [&](QPainter& onto) {
                           // Draws only from the fill, the border, the line width and the size,
                           // which also make up the look passed above; anything new that is drawn
                           // here belongs in the look too. Places repeat after eight, so the card
                           // with index 8 uses the place of index 0.
                           onto.setRenderHint(QPainter::Antialiasing);
                           // A stroke is centred on its path, so the frame moves in by half the
                           // line: 0.6 for a failed card's 1.2. Otherwise the outer half would be
                           // clipped at the widget's edge.
                           const QRectF frame = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
                           onto.setPen(Qt::NoPen);
                           onto.setBrush(fill);
                           onto.drawRoundedRect(frame, 6, 6);
                           onto.setPen(QPen(border, line));
                           onto.setBrush(Qt::NoBrush);
                           onto.drawRoundedRect(frame, 6, 6);
                       });
}

void StepCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) recolor();
}

// --- StepList

StepList::StepList(PipelineState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    header_ = new PaneHeader(Text::stepsTitle, QStringLiteral("0"));
    addStep_ = new ChromeMenuButton;
    addStep_->setText(Text::addStepTitle);
    addStep_->setLeadingSymbol(QStringLiteral("plus"));
    addStep_->setAccessibleName(Text::addStepTitle);
    addStep_->setFont(Type::font(Type::Style::subheadline));
    addMenu_ = new TransformMenu(addStep_);
    addStep_->setMenu(addMenu_);
    connect(addMenu_, &TransformMenu::chosen, this, [this](TransformID transform) { addStep(transform); });
    header_->addTrailing(addStep_);
    outer->addWidget(header_);

    // Owned by the list rather than by a card, since cards are deleted along with their steps
    // while the others still use this menu.
    cardMenu_ = new TransformMenu(this);
    connect(cardMenu_, &TransformMenu::chosen, this, [this](TransformID transform) {
        // The target may name a step removed in the meantime; replaceTransform() then finds
        // nothing and leaves the steps alone.
        if (menuTarget_) replaceTransform(*menuTarget_, transform);
    });

    scroll_ = makeVerticalScroll();
    scroll_->setAccessibleName(Text::stepsTitle);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(8, 8, 8, 8);
    column_->setSpacing(0);
    hint_ = new QLabel(Text::emptyHint);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setContentsMargins(24, 24, 24, 24);
    Type::apply(hint_, Type::Style::callout);
    HintForeground::apply(hint_);
    // The hint stays at position 0 even when hidden, and the stretch stays last; refresh() counts
    // on this when it inserts from position 1.
    column_->addWidget(hint_);
    column_->addStretch(1);
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);

    connect(&state_, &PipelineState::changed, this, &StepList::refresh);
    connect(&state_, &PipelineState::displayChanged, this, &StepList::refresh);
    connect(&state_, &PipelineState::runningChanged, this, [this] {
        // A run starting or ending changes only the arrows, so the cards need no refresh for it.
        for (auto& [id, slot] : slots_) slot.arrow->setActive(state_.isRunning());
    });
    // The signals report later changes only; steps the state already holds are shown by this first
    // call.
    refresh();
}

void StepList::addStep(TransformID transform) {
    // Every edit changes a copy and hands it back whole. The cards are not touched here; they
    // follow when the state's signals reach refresh().
    std::vector<PipelineStep> steps = state_.steps();
    steps.push_back(Text::newStep(transform, UUID::random()));
    state_.setSteps(std::move(steps));
}

// The offset is not checked here; the cards disable the button that would move past either end.
void StepList::moveStep(std::size_t index, int offset) { state_.setSteps(Text::moved(state_.steps(), index, offset)); }

void StepList::removeStep(const UUID& id) { state_.setSteps(Text::removed(state_.steps(), id)); }

void StepList::replaceTransform(const UUID& id, TransformID transform) {
    std::vector<PipelineStep> steps = state_.steps();
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const PipelineStep& s) { return s.id == id; });
    if (found == steps.end()) return;
    *found = Text::replacingTransform(*found, transform);
    state_.setSteps(std::move(steps));
}

void StepList::setArguments(const UUID& id, const QString& argument, const QString& argument2) {
    std::vector<PipelineStep> steps = state_.steps();
    const auto found = std::find_if(steps.begin(), steps.end(), [&](const PipelineStep& s) { return s.id == id; });
    if (found == steps.end()) return;
    // Stored as UTF-8. When the edit comes back through refresh(), showField() compares it with
    // the field's text and leaves the field alone if they agree.
    found->argument = argument.toStdString();
    found->argument2 = argument2.toStdString();
    state_.setSteps(std::move(steps));
}

std::vector<StepCard*> StepList::cards() const {
    std::vector<StepCard*> shown;
    shown.reserve(order_.size());
    // Relies on every id in order_ having a slot, which refresh() ensures before it returns.
    for (const UUID& id : order_) shown.push_back(slots_.at(id).card);
    return shown;
}

DataFlowArrow* StepList::arrowAbove(const StepCard* card) const {
    const auto found = slots_.find(card->id());
    // Null for a card no longer in the list. The first card has an arrow too, but a hidden one.
    return found == slots_.end() ? nullptr : found->second.arrow;
}

void StepList::refresh() {
    const std::vector<PipelineStep>& steps = state_.steps();
    const PipelineDisplay& display = state_.display();
    const PipelineRun& run = display.run;
    header_->setDetail(QString::number(steps.size()));
    hint_->setVisible(steps.empty());

    std::vector<UUID> order;
    order.reserve(steps.size());
    for (const PipelineStep& step : steps) {
        // Ids repeat only in a hand-edited recipe file; the later copies
        // share the first one's card and are not shown twice.
        if (std::find(order.begin(), order.end(), step.id) != order.end()) continue;
        order.push_back(step.id);
    }

    // Cards of steps that are gone go; new steps get theirs.
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (std::find(order.begin(), order.end(), it->first) == order.end()) {
            column_->removeWidget(it->second.arrow);
            column_->removeWidget(it->second.card);
            // The removal may have been asked for by this card's own button, whose signal is still
            // being delivered, so the deletion waits for the event loop. Until then the widgets
            // still exist and are hidden.
            it->second.arrow->deleteLater();
            it->second.card->deleteLater();
            it->second.arrow->hide();
            it->second.card->hide();
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    for (const UUID& id : order) {
        // A step that keeps its id keeps its card, and with it the focus and caret of its fields.
        if (slots_.count(id)) continue;
        // The new widgets have no parent yet. A new id also makes order differ from order_, so
        // they are sure to be placed below, where the layout takes them in.
        auto* arrow = new DataFlowArrow(false, true);
        arrow->setFixedHeight(22);
        auto* card = new StepCard(id, cardMenu_);
        connect(card, &StepCard::moveRequested, this, [this](const UUID& stepID, int offset) {
            // The place is looked up when the button is clicked, since it may have changed since
            // the card was made.
            const auto at = std::find(order_.begin(), order_.end(), stepID);
            if (at != order_.end()) moveStep(static_cast<std::size_t>(at - order_.begin()), offset);
        });
        connect(card, &StepCard::removeRequested, this, [this](const UUID& stepID) { removeStep(stepID); });
        connect(card, &StepCard::argumentsEdited, this, &StepList::setArguments);
        connect(card, &StepCard::transformMenuRequested, this, [this](const UUID& stepID) { menuTarget_ = stepID; });
        slots_.emplace(id, Slot{arrow, card});
    }
    if (order != order_) {
        // Placed again in step order after the hint; a widget's focus
        // survives being moved within its layout.
        int position = 1;
        // Two steps end up as hint 0, arrow 1, card 2, arrow 3, card 4 and stretch 5.
        for (const UUID& id : order) {
            const Slot& slot = slots_.at(id);
            column_->removeWidget(slot.arrow);
            column_->removeWidget(slot.card);
            column_->insertWidget(position++, slot.arrow, 0, Qt::AlignHCenter);
            column_->insertWidget(position++, slot.card);
        }
        order_ = order;
    }

    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Slot& slot = slots_.at(order_[i]);
        // Always found, since the ids in order_ were taken from these same steps.
        const auto step = std::find_if(steps.begin(), steps.end(), [&](const PipelineStep& s) { return s.id == order_[i]; });
        // A run may have fewer outcomes than there are steps: with four steps and two outcomes,
        // the cards at 0 and 1 show a result and those at 2 and 3 show none.
        const bool ran = i < run.steps.size();
        const StepOutcome* outcome = ran ? &run.steps[i] : nullptr;
        const QString* preview = ran && i < display.previews.size() ? &display.previews[i] : nullptr;
        const bool failed = run.failedStep && *run.failedStep == static_cast<std::int64_t>(i);
        slot.card->update(*step, i, i + 1 == order_.size(), outcome, preview, failed);
        slot.arrow->setVisible(i > 0);
        // An arrow made during a run missed the signal that started it, so its activity is set
        // here as well.
        slot.arrow->setActive(state_.isRunning());
        // isHidden() tells whether the card itself is hidden, not whether the screen is on show,
        // so this affects only cards not shown before.
        if (slot.card->isHidden()) slot.card->show();
    }
}

}  // namespace tinkerdesk

#include "moc_StepList.cpp"
