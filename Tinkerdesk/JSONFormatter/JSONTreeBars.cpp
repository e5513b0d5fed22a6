/*
 * Builds three bars that show parts of one tree model and send the user's actions back to it.
 * Control runs in a loop: a click or edit calls the model, the model's changed() signal calls a
 * bar's refresh(), and refresh() reads the model again instead of trusting what the bar last
 * showed. The zoom and path bars remember the path and generation they last drew and replace their
 * segment widgets only when one of these differs. Replaced widgets are deleted later, not at once,
 * because a rebuild can start inside a click on one of them. The model is held through a QPointer,
 * so handlers test it before use.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeBars.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

using ChromeStyle::themed;


// Native text gives the key names the platform uses, such as Ctrl+Z on Windows. The result is only
// used as tooltip text here.
QString shortcutText(QKeySequence sequence) { return sequence.toString(QKeySequence::NativeText); }

// The labels of a path's components ("[3]", a key as it is); none when the
// path does not resolve in the document.
QStringList componentLabels(const JSONTreeModel& model, const JSONIndexPath& path) {
    QStringList labels;
    // A model without a root yields an empty list, the same result as a path that does not
    // resolve, so callers need to handle just one empty case.
    if (!model.root()) return labels;
    const std::optional<JSONPath> components = model.root()->components(path);
    if (!components) return labels;
    for (const JSONPathComponent& component : *components)
        labels.append(QString::fromStdString(JSONTreeFormatting::keyLabel(component)));
    return labels;
}

// A label in one of the theme's text colours, resolved again whenever its
// context changes appearance or theme.
class ToneLabel final : public QLabel {
public:
    ToneLabel(const QString& text, VantrellThemeToken tone, QWidget* parent) : QLabel(text, parent), tone_(tone) {
        setTextFormat(Qt::PlainText);
        recolor();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        // The colour was fixed when it was last set, so it has to be looked up again here; without
        // this the label would keep the old theme's colour.
        if (ChromeStyle::isRestyle(event)) recolor();
    }

private:
    void recolor() { ChromeStyle::setTextColor(this, themed(tone_, this)); }

    // The token is kept rather than a colour, since the same token can give another colour after a
    // restyle.
    VantrellThemeToken tone_;
};

// "›" between segments, in the tertiary style and not announced.
QLabel* makeSeparator(QWidget* parent) {
    auto* separator = new ToneLabel(QStringLiteral("›"), VantrellThemeToken::textTertiary, parent);
    Type::apply(separator, Type::Style::monoSmall);
    // Hidden from assistive technologies so that a reader moves from link to link without stopping
    // at the sign between them.
    hideFromAccessibility(separator);
    return separator;
}

// Empties a list of generated widgets. A rebuild may run while one of these widgets is still
// emitting clicked(), so deleting it directly would destroy an object whose code is on the call
// stack. deleteLater() waits for the event loop, and hide() takes the widget out of view and out
// of the layout's space until then.
void clearWidgets(QList<QWidget*>& widgets) {
    for (QWidget* widget : widgets) {
        widget->hide();
        widget->deleteLater();
    }
    widgets.clear();
}

// The segments' named actions for assistive technologies, besides a press.
class PathSegmentAccessible final : public QAccessibleWidget {
public:
    // Taking a JSONPathSegment here is what makes the static_cast in doAction() valid.
    explicit PathSegmentAccessible(JSONPathSegment* segment) : QAccessibleWidget(segment, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction()} + JSONPathSegment::accessibilityActionNames();
    }
    void doAction(const QString& name) override {
        auto* segment = static_cast<JSONPathSegment*>(widget());
        if (name == pressAction()) {
            // An explicit empty modifier set keeps a press a plain selection. With a bare click()
            // the segment would fall back to the keyboard state, and a held Ctrl would turn the
            // press into a copy.
            segment->clickWith(Qt::NoModifier);
        } else if (JSONPathSegment::accessibilityActionNames().contains(name)) {
            // The name is only passed on; the path bar listens to the signal and carries out the
            // copy. Names outside the list are ignored.
            emit segment->accessibilityAction(name);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Qt asks installed factories about objects of many classes. Returning null for anything that is
// not a path segment lets Qt go on to its other factories.
QAccessibleInterface* pathSegmentFactory(const QString&, QObject* object) {
    if (auto* segment = qobject_cast<JSONPathSegment*>(object)) return new PathSegmentAccessible(segment);
    return nullptr;
}

}  // namespace

// --- Zoom bar

JSONZoomBar::JSONZoomBar(JSONTreeModel& model, QWidget* parent) : QWidget(parent), model_(&model) {
    Type::apply(this, Type::Style::monoSmall);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    // Created without a parent; adding it to the row below makes it a child of the bar, which then
    // owns it.
    back_ = new PaneIconButton(QStringLiteral("chevron.left"),
                               QStringLiteral("Zoom out (%1)").arg(shortcutText(QKeySequence(Qt::CTRL | Qt::Key_Z))),
                               QStringLiteral("Zoom Out"), [this] {
                                   if (model_) model_->zoomOut();
                               });
    rootLink_ = new JSONLinkButton(QStringLiteral("$"), false, this);
    rootLink_->setToolTip(QStringLiteral("Whole document"));
    rootLink_->setAccessibleName(QStringLiteral("Zoom out to the document root"));
    connect(rootLink_, &QAbstractButton::clicked, this, [this] {
        // An empty index path stands for the document root, so this leaves every zoom level at
        // once.
        if (model_) model_->zoomOutTo({});
    });
    row->addWidget(back_, 0, Qt::AlignVCenter);
    row->addWidget(rootLink_, 0, Qt::AlignVCenter);
    // The segments get a layout of their own between the root link and the stretch. refresh() can
    // then simply append to it, without working out positions in the outer row.
    segmentsLayout_ = new QHBoxLayout;
    segmentsLayout_->setContentsMargins(0, 0, 0, 0);
    segmentsLayout_->setSpacing(4);
    row->addLayout(segmentsLayout_);
    row->addStretch(1);

    connect(&model, &JSONTreeModel::changed, this, &JSONZoomBar::refresh);
    // The signal reports only later changes, so the present zoom path has to be drawn once by
    // hand.
    refresh();
}

// For the label "[3]" this gives "Zoomed into [3]" when it is the last segment and "Zoom out to
// [3]" otherwise.
QString JSONZoomBar::segmentAccessibleLabel(const QString& label, bool last) {
    return (last ? QStringLiteral("Zoomed into ") : QStringLiteral("Zoom out to ")) + label;
}

void JSONZoomBar::refresh() {
    if (!model_) return;
    const JSONIndexPath& path = model_->zoomPath();
    // changed() also arrives when the zoom has not moved, and this test avoids making the links
    // anew each time. The generation is compared as well because an equal index path can carry
    // other labels once the generation has moved.
    if (path == shownPath_ && model_->generation() == shownGeneration_) return;
    shownPath_ = path;
    shownGeneration_ = model_->generation();
    clearWidgets(segmentWidgets_);
    links_.clear();
    labels_ = componentLabels(*model_, path);
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        const bool last = i == labels_.size() - 1;
        segmentWidgets_.append(makeSeparator(this));
        auto* link = new JSONLinkButton(labels_[i], last, this);
        // The last segment is where the outline already is, so its link is shown but cannot be
        // clicked.
        link->setEnabled(!last);
        link->setAccessibleName(segmentAccessibleLabel(labels_[i], last));
        // Each link leads to the prefix of the path that ends at its own segment: with the path
        // {2, 0, 5}, the link at i = 1 gets {2, 0}. The prefix is a copy captured by the handler,
        // since path refers to the model's own value, which changes when the zoom does.
        const JSONIndexPath target(path.begin(), path.begin() + i + 1);
        connect(link, &QAbstractButton::clicked, this, [this, target] {
            if (model_) model_->zoomOutTo(target);
        });
        segmentWidgets_.append(link);
        links_.append(link);
    }
    for (QWidget* widget : segmentWidgets_) segmentsLayout_->addWidget(widget, 0, Qt::AlignVCenter);
}

// --- Find bar

JSONFindBar::JSONFindBar(JSONTreeModel& model, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      model_(&model),
      onClose_(std::move(onClose)),
      seenFocusRequest_(model.findFocusRequest()) {
    // seenFocusRequest_ starts at the model's present value, so the first refresh() does not take
    // an earlier request for a new one.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    auto* icon = new BarSymbolView(QStringLiteral("magnifyingglass"), VantrellThemeToken::textSecondary, this);
    hideFromAccessibility(icon);

    field_ = makeBarFindField(this, QStringLiteral("Find keys and values"), QStringLiteral("Find in tree"));
    // textEdited is emitted for the user's typing but not for setText(). refresh() can therefore
    // write the model's query into the field without sending it back to the model.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (model_) model_->setQuery(text);
    });

    counter_ = new QLabel(this);
    counter_->setTextFormat(Qt::PlainText);
    Type::apply(counter_, Type::Style::subheadline, true);

    // Both step buttons sit in one container, so refresh() shows or hides them with a single call
    // and no gap stays in the row.
    steps_ = new QWidget(this);
    auto* steps = new QHBoxLayout(steps_);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(4);
    previous_ = new JSONBarIconButton(
        QStringLiteral("chevron.up"), QStringLiteral("Previous Match"),
        QStringLiteral("Previous (%1)").arg(shortcutText(QKeySequence(Qt::SHIFT | Qt::Key_Return))),
        JSONBarIconButton::Tone::secondary,
        [this] {
            // The argument of stepHit() means backwards: true goes to the previous match, false to
            // the next.
            if (model_) model_->stepHit(true);
        },
        steps_);
    next_ = new JSONBarIconButton(
        QStringLiteral("chevron.down"), QStringLiteral("Next Match"),
        QStringLiteral("Next (%1)").arg(shortcutText(QKeySequence(Qt::Key_Return))), JSONBarIconButton::Tone::secondary,
        [this] {
            if (model_) model_->stepHit(false);
        },
        steps_);
    steps->addWidget(previous_);
    steps->addWidget(next_);

    close_ = new JSONBarIconButton(
        QStringLiteral("xmark.circle.fill"), QStringLiteral("Close Find"),
        QStringLiteral("Close (%1)").arg(shortcutText(QKeySequence(Qt::Key_Escape))), JSONBarIconButton::Tone::tertiary,
        [this] {
            // Calling an empty std::function throws, so a bar made without a close handler has to
            // be caught here.
            if (onClose_) onClose_();
        },
        this);

    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(field_, 1, Qt::AlignVCenter);
    row->addWidget(counter_, 0, Qt::AlignVCenter);
    row->addWidget(steps_, 0, Qt::AlignVCenter);
    row->addWidget(close_, 0, Qt::AlignVCenter);

    connect(&model, &JSONTreeModel::changed, this, &JSONFindBar::refresh);
    refresh();
}

bool JSONFindBar::counterIsWarning() const {
    // The query itself is not examined, so an empty one can also give true. refresh() asks only
    // when the query is not blank, and the counter is hidden otherwise.
    return model_ && model_->hits().empty() && !model_->searching();
}

QColor JSONFindBar::borderColor() const {
    if (focused_) {
        QColor accent = ChromeStyle::accent();
        accent.setAlphaF(static_cast<float>(focusedBorderOpacity));
        return accent;
    }
    return ChromeStyle::hairline(this);
}

void JSONFindBar::refresh() {
    if (!model_) return;
    const QString& query = model_->query();
    // Written only when it differs, because setText() moves the cursor to the end and clears the
    // undo history. While the user types in the middle of the query, field and model agree and the
    // cursor stays put.
    if (field_->text() != query) field_->setText(query);
    // Spaces and tabs only: the bar stays open but counts nothing.
    bool blank = true;
    for (const QChar c : query) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) {
            blank = false;
            break;
        }
    }
    counter_->setVisible(!blank);
    steps_->setVisible(!blank);
    // While the query is blank the counter and buttons are hidden, so their old text and state can
    // stay as they are.
    if (!blank) {
        counter_->setText(model_->findStatus());
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        ChromeStyle::setTextColor(counter_, counterIsWarning() ? ChromeStyle::systemRed(dark)
                                                   : themed(VantrellThemeToken::textSecondary, this));
        const bool hasHits = !model_->hits().empty();
        previous_->setEnabled(hasHits);
        next_->setEnabled(hasHits);
    }
    // The request is a value to compare, not a flag to clear: any difference from the last one
    // seen means a new request. It is recorded before the focus moves, so a refresh() during that
    // move does not handle it again.
    if (model_->findFocusRequest() != seenFocusRequest_) {
        seenFocusRequest_ = model_->findFocusRequest();
        focusField();
    }
}

void JSONFindBar::focusField() {
    // The focused state is set directly instead of waiting for the field's focus event, which Qt
    // does not send while the window is inactive. When the event does arrive, setFocused() finds
    // nothing to change.
    setFocused(true);
    field_->setFocus(Qt::OtherFocusReason);
}

void JSONFindBar::setFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // borderColor() is read while painting, so the new border appears only after a repaint is
    // asked for.
    update();
}

void JSONFindBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The field state is new each time the bar appears.
    seenFocusRequest_ = model_ ? model_->findFocusRequest() : 0;
    focusField();
}

void JSONFindBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The counter's colour is set inside refresh(), so a restyle goes through the same path as a
    // model change.
    if (ChromeStyle::isRestyle(event)) refresh();
}

bool JSONFindBar::eventFilter(QObject* watched, QEvent* event) {
    // Only events of the find field are offered to the shared handler; returning true stops an
    // event it has used from reaching the field. Its step callback says whether to go forward,
    // while stepHit() wants to know whether to go back, hence the negation.
    if (watched == field_ && handleBarFindFieldEvent(event, {[this](bool focused) { setFocused(focused); },
                                                              [this](bool forward) {
                                                                  if (model_) model_->stepHit(!forward);
                                                              },
                                                              [this] {
                                                                  if (onClose_) onClose_();
                                                              },
                                                              {}}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void JSONFindBar::paintEvent(QPaintEvent*) { paintBarBackground(this, cornerRadius, fillOpacity, borderColor()); }

// --- Path segment

JSONPathSegment::JSONPathSegment(JSONIndexPath path, const QString& label, bool emphasized, QWidget* parent)
    : JSONLinkButton(label, emphasized, parent), path_(std::move(path)), label_(label) {
    // A static local is initialised once per process, so the factory is installed with the first
    // segment and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(pathSegmentFactory);
        return true;
    }();
    (void)installed;
    setToolTip(QStringLiteral("Click to select · Ctrl-click copies the path · Alt-click the value"));
    // The path argument has been moved from by now, so only path_ may be read. An empty path is
    // the root, which gets a name of its own instead of one made from its "$" label.
    setAccessibleName(path_.empty() ? QStringLiteral("Document root") : QStringLiteral("Path segment ") + label);
    setAccessibleDescription(QStringLiteral("Selects this node"));
    // With this policy a right click emits customContextMenuRequested, which the path bar answers
    // with the segment's menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// The order matters as well as the names: the path bar compares a received name with entries 0, 1
// and 2 to choose between path, value and key.
QStringList JSONPathSegment::accessibilityActionNames() {
    return {QStringLiteral("Copy path"), QStringLiteral("Copy value"), QStringLiteral("Copy key")};
}

Qt::KeyboardModifiers JSONPathSegment::clickModifiers() const {
    // A click that comes from neither a handled event nor clickWith() has no stored modifiers, so
    // the keyboard's present state is used.
    return eventModifiers_.value_or(QGuiApplication::keyboardModifiers());
}

void JSONPathSegment::clickWith(Qt::KeyboardModifiers modifiers) {
    // Kept only for this click: a later one without an event of its own
    // must not inherit them.
    eventModifiers_ = modifiers;
    // click() emits clicked() before it returns, so the handler reads the modifiers while they are
    // set. That handler may lead to a rebuild of the segments; the reset below still has an object
    // to work on because clearWidgets() defers the deletion.
    click();
    eventModifiers_.reset();
}

void JSONPathSegment::mouseReleaseEvent(QMouseEvent* event) {
    // The base class emits clicked() from inside its release handler, so the modifiers must be
    // stored before that call. Those of the event belong to this very click, whereas the global
    // state may have moved on by the time it is handled.
    eventModifiers_ = event->modifiers();
    JSONLinkButton::mouseReleaseEvent(event);
    eventModifiers_.reset();
}

void JSONPathSegment::keyReleaseEvent(QKeyEvent* event) {
    // A button clicks when Space is released.
    eventModifiers_ = event->modifiers();
    JSONLinkButton::keyReleaseEvent(event);
    eventModifiers_.reset();
}

// --- Path bar

JSONPathBar::JSONPathBar(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QWidget(parent), model_(&model), defaults_(defaults) {
    Type::apply(this, Type::Style::monoSmall);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumHeight(minimumBarHeight);
    setAccessibleName(QStringLiteral("Path bar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);

    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip grows with the viewport when its path is short. When the path is longer it
    // scrolls, but with both scroll bars hidden; rebuildSegments() sets the position in code.
    scroll_->setWidgetResizable(true);
    scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll_->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below hands it to the scroll area.
    strip_ = new QWidget;
    strip_->setAutoFillBackground(false);
    stripLayout_ = new QHBoxLayout(strip_);
    stripLayout_->setContentsMargins(0, 0, 0, 0);
    stripLayout_->setSpacing(0);
    // The placeholder and the stretch stay in the strip for good. Segments are inserted in front
    // of them, and the stretch keeps everything to the left.
    placeholder_ = new ToneLabel(QStringLiteral("Select a row"), VantrellThemeToken::textSecondary, strip_);
    placeholder_->setContentsMargins(8, 0, 0, 0);
    stripLayout_->addWidget(placeholder_, 0, Qt::AlignVCenter);
    stripLayout_->addStretch(1);
    scroll_->setWidget(strip_);
    // The bar's own fill shows through: neither the viewport nor the strip
    // paints a background (the scroll area turns the strip's fill on).
    strip_->setAutoFillBackground(false);

    noteLabel_ = new QLabel(this);
    noteLabel_->setTextFormat(Qt::PlainText);
    // The label fades through this effect, starting fully transparent. It is also hidden while
    // there is no note, so that it takes no room in the row.
    noteEffect_ = new QGraphicsOpacityEffect(noteLabel_);
    noteEffect_->setOpacity(0);
    noteLabel_->setGraphicsEffect(noteEffect_);
    noteLabel_->hide();
    noteFade_ = new QVariantAnimation(this);
    connect(noteFade_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { noteEffect_->setOpacity(value.toReal()); });
    connect(noteFade_, &QVariantAnimation::finished, this, [this] {
        // A fade-in ends with this signal too, so the label is hidden only when no note is set.
        if (!note_) noteLabel_->hide();
    });

    notationButton_ = new ChromeMenuButton(this);
    notationButton_->setToolTip(QStringLiteral("Notation for copied paths"));
    notationMenu_ = new QMenu(notationButton_);
    notationMenu_->addSection(QStringLiteral("Path Notation"));
    auto* group = new QActionGroup(notationMenu_);
    group->setExclusive(true);
    for (const JSONPathNotation notation : allJSONPathNotations) {
        QAction* action = notationMenu_->addAction(vantrell::literalTitle(notationRowTitle(notation)));
        action->setCheckable(true);
        // The enum value travels with the action, so refreshNotation() can find the chosen row
        // without depending on the order of the menu.
        action->setData(static_cast<int>(notation));
        group->addAction(action);
        // triggered is emitted when the user picks a row, not by setChecked(), so
        // refreshNotation() can move the check mark without storing the notation again.
        connect(action, &QAction::triggered, this, [this, notation] { setNotation(notation); });
    }
    notationButton_->setMenu(notationMenu_);

    copyButton_ = new CopyButton(QString(), true, QStringLiteral("path"), false, {}, this);
    copyButton_->setLook(ChromeButton::Look::borderless);

    row->addWidget(scroll_, 1, Qt::AlignVCenter);
    row->addWidget(noteLabel_, 0, Qt::AlignVCenter);
    row->addWidget(notationButton_, 0, Qt::AlignVCenter);
    row->addWidget(copyButton_, 0, Qt::AlignVCenter);

    connect(&model, &JSONTreeModel::changed, this, &JSONPathBar::refresh);
    connect(&defaults_, &vantrell::VantrellDefaults::valueChanged, this, [this](const QString& key) {
        // The settings report changes of other keys too; only the notation's key affects this bar.
        // This also picks up a notation changed elsewhere.
        if (key == QString::fromUtf8(JSONState::pathNotationKey)) refresh();
    });
    refresh();
}

// defaults_ is a plain reference, unlike the guarded model_, so the settings object must outlive
// the bar.
JSONPathNotation JSONPathBar::notation() const { return JSONState::pathNotation(defaults_); }

void JSONPathBar::setNotation(JSONPathNotation notation) {
    defaults_.setValue(QString::fromUtf8(JSONState::pathNotationKey), QString::fromUtf8(rawValue(notation)));
    // Refreshing here as well as on the settings' signal does no harm: the segments are left alone
    // when selection and generation are unchanged.
    refresh();
}

QString JSONPathBar::notationRowTitle(JSONPathNotation notation) {
    return QString::fromUtf8(rawValue(notation)) + QStringLiteral("   ") + QString::fromUtf8(example(notation));
}

JSONIndexPath JSONPathBar::shownPath() const {
    // No selection and no model both give the empty path, which is the root.
    return model_ && model_->selectedPath() ? *model_->selectedPath() : JSONIndexPath{};
}

QString JSONPathBar::pathText() const {
    return model_ ? QString::fromStdString(model_->pathText(shownPath(), notation())) : QString();
}

void JSONPathBar::refresh() {
    if (!model_) return;
    const std::optional<JSONIndexPath>& selected = model_->selectedPath();
    // segmentsBuilt_ makes sure the first call builds the "$" segment, even though "no selection"
    // equals the initial value of shownSelection_. After that, a change of selection or generation
    // is needed.
    if (!segmentsBuilt_ || selected != shownSelection_ || model_->generation() != shownGeneration_)
        rebuildSegments(selected);
    // The notation can change while the selection does not, so the button and the copy text are
    // updated on every refresh, outside the test above.
    refreshNotation();
    copyButton_->setCopyText(pathText());
}

void JSONPathBar::refreshNotation() {
    const JSONPathNotation chosen = notation();
    const QString name = QString::fromUtf8(rawValue(chosen));
    notationButton_->setText(name);
    notationButton_->setAccessibleName(QStringLiteral("Path notation, ") + name);
    for (QAction* action : notationMenu_->actions()) {
        // The menu's section heading is an action as well, but not a checkable one. It carries no
        // data, and its toInt() would give 0, which could be mistaken for a notation.
        if (action->isCheckable()) action->setChecked(action->data().toInt() == static_cast<int>(chosen));
    }
}

// Replaces the whole strip: the root segment, then a separator and a segment for each component.
// The state shown is recorded first, so that refresh() can skip this work next time. If the
// selected path does not resolve there are no labels, and "$" stands alone.
void JSONPathBar::rebuildSegments(const std::optional<JSONIndexPath>& selected) {
    segmentsBuilt_ = true;
    shownSelection_ = selected;
    shownGeneration_ = model_->generation();
    clearWidgets(stripWidgets_);
    segments_.clear();

    const JSONIndexPath path = selected.value_or(JSONIndexPath{});
    const QStringList labels = componentLabels(*model_, path);
    auto addSegment = [this](JSONIndexPath segmentPath, const QString& label, bool emphasized) {
        auto* segment = new JSONPathSegment(std::move(segmentPath), label, emphasized, strip_);
        // The modifiers are read during the signal, the only time the segment holds those of its
        // click.
        connect(segment, &QAbstractButton::clicked, this,
                [this, segment] { segmentClicked(segment->path(), segment->clickModifiers()); });
        connect(segment, &QWidget::customContextMenuRequested, this, [this, segment](const QPoint& at) {
            // The menu belongs to the bar, not the segment, so a rebuild that removes the segment
            // does not take an open menu with it. popup() returns at once, so the menu has to
            // delete itself when it closes.
            QMenu* menu = makeSegmentMenu(segment, this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(segment->mapToGlobal(at));
        });
        connect(segment, &JSONPathSegment::accessibilityAction, this, [this, segment](const QString& name) {
            const QStringList names = JSONPathSegment::accessibilityActionNames();
            if (name == names[0]) copyPath(segment->path());
            else if (name == names[1]) copy(JSONTreeCopyKind::value, segment->path());
            else if (name == names[2]) copy(JSONTreeCopyKind::key, segment->path());
        });
        segments_.append(segment);
        stripWidgets_.append(segment);
    };
    // The emphasis marks the end of the path, which is the root only when no component follows.
    addSegment({}, QStringLiteral("$"), labels.isEmpty());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        stripWidgets_.append(makeSeparator(strip_));
        // With the path {0, 2} the two passes make segments for {0} and {0, 2}, and only the
        // second is emphasized.
        addSegment(JSONIndexPath(path.begin(), path.begin() + i + 1), labels[i], i == labels.size() - 1);
    }
    int position = 0;
    // Inserting from position 0 puts the new widgets before the placeholder and the stretch. Two
    // labels give five widgets at positions 0 to 4: "$", separator, first label, separator, second
    // label.
    for (QWidget* widget : stripWidgets_) stripLayout_->insertWidget(position++, widget, 0, Qt::AlignVCenter);
    placeholder_->setVisible(!selected.has_value());
    // One line high: the scroll view would otherwise ask for a tall default.
    // The strip's own size hint cannot tell the line's height here: the new
    // segments are not shown yet, and a layout leaves out hidden widgets, so
    // with the placeholder hidden the strip would ask for no height at all.
    // Every item the strip can hold is asked instead, the placeholder
    // included, so the bar keeps one height whatever it shows.
    int lineHeight = placeholder_->sizeHint().height();
    for (const QWidget* widget : std::as_const(stripWidgets_))
        lineHeight = std::max(lineHeight, widget->sizeHint().height());
    // The 8 is the row's top and bottom margin of 4 each, so the lower limit is 20 - 8 = 12. A
    // line of 16 gives a height of 16, and one of 10 is raised to 12.
    scroll_->setFixedHeight(std::max(lineHeight, minimumBarHeight - 8));
    // The end of a long path is the part that matters.
    QTimer::singleShot(0, this, [this] {
        QScrollBar* bar = scroll_->horizontalScrollBar();
        bar->setValue(bar->maximum());
    });
    updateGeometry();
}

QMenu* JSONPathBar::makeSegmentMenu(JSONPathSegment* segment, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // The actions keep a copy of the path, because the segment may be replaced while the menu is
    // open. The guarded pointer covers a menu whose parent outlives the bar.
    const JSONIndexPath path = segment->path();
    QPointer<JSONPathBar> bar(this);
    menu->addAction(QStringLiteral("Select"), menu, [bar, path] {
        if (bar && bar->model_) bar->model_->selectAndReveal(path);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Copy Path"), menu, [bar, path] {
        // Only the bar is tested here, since copyPath() and copy() test the model themselves;
        // "Select" calls the model directly and so tests both.
        if (bar) bar->copyPath(path);
    });
    menu->addAction(QStringLiteral("Copy Value"), menu, [bar, path] {
        if (bar) bar->copy(JSONTreeCopyKind::value, path);
    });
    menu->addAction(QStringLiteral("Copy Key"), menu, [bar, path] {
        if (bar) bar->copy(JSONTreeCopyKind::key, path);
    });
    return menu;
}

void JSONPathBar::segmentClicked(const JSONIndexPath& path, Qt::KeyboardModifiers modifiers) {
    if (!model_) return;
    // Command, Option and Control of the design are Ctrl, Alt and Meta here.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        copyPath(path);
    } else if (modifiers.testFlag(Qt::AltModifier)) {
        copy(JSONTreeCopyKind::value, path);
    } else if (modifiers.testFlag(Qt::MetaModifier)) {
        copy(JSONTreeCopyKind::key, path);
    } else {
        model_->selectAndReveal(path);
    }
}

void JSONPathBar::copyPath(const JSONIndexPath& path) {
    // The model writes the path text in the notation with the pasteboard's
    // privacy markers, and notes nothing when the clipboard refused it.
    if (model_) showNote(model_->copy(JSONTreeCopyKind::path, path, notation()));
}

void JSONPathBar::copy(JSONTreeCopyKind kind, const JSONIndexPath& path) {
    // The note is the text the model returns; an empty one leaves the bar as it is.
    if (model_) showNote(model_->copy(kind, path, notation()));
}

void JSONPathBar::showNote(const QString& text) {
    if (text.isEmpty()) return;
    setNote(text);
    QPointer<JSONPathBar> bar(this);
    QTimer::singleShot(noteHoldMs, this, [bar, text] {
        // The timer clears the note only if its own text is still showing. If note A is replaced
        // by a different note B after 1000 ms, A's timer finds B at 1400 ms and leaves it, and B's
        // timer clears it at 2400 ms.
        if (bar && bar->note_ == text) bar->setNote(std::nullopt);
    });
}

void JSONPathBar::setNote(std::optional<QString> note) {
    note_ = std::move(note);
    const bool reduceMotion = vantrell::VantrellAccessibility::reduceMotion();
    // Stopped before anything else, so that a fade already running cannot overwrite the opacity
    // set below, even when motion has been reduced in the meantime.
    noteFade_->stop();
    // The text changes only for a new note. When a note is cleared the old text stays in the
    // label, so there is something to see while it fades out.
    if (note_) {
        noteLabel_->setText(*note_);
        noteLabel_->setAccessibleName(*note_);
        // The chrome's own accent, as the find bar's focus border, whatever
        // accent a theme brings.
        ChromeStyle::setTextColor(noteLabel_, ChromeStyle::accent());
        noteLabel_->show();
    }
    // Typed as qreal to match the start value: QVariantAnimation interpolates between two values
    // of the same type, and an int here would not match.
    const qreal target = note_ ? 1 : 0;
    if (reduceMotion) {
        noteEffect_->setOpacity(target);
        if (!note_) noteLabel_->hide();
    } else {
        // Starting from the present opacity avoids a jump when a fade is interrupted: a note that
        // arrives while the last one has faded to 0.4 runs from 0.4 to 1.
        noteFade_->setStartValue(noteEffect_->opacity());
        noteFade_->setEndValue(target);
        noteFade_->setDuration(note_ ? noteFadeInMs : noteFadeOutMs);
        noteFade_->setEasingCurve(note_ ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
        noteFade_->start();
    }
    // Sent when the note changes, not when the fade ends, so after a clear note() is already empty
    // while the label may still be visible.
    emit noteChanged();
}

// Passing no border colour leaves this bar with a fill only, unlike the find bar, whose border
// shows the focus.
void JSONPathBar::paintEvent(QPaintEvent*) { paintBarBackground(this, cornerRadius, fillOpacity, std::nullopt); }

}  // namespace tinkerdesk

#include "moc_JSONTreeBars.cpp"
