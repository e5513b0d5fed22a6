/*
 * Builds the filter row and keeps it in step with the state and the saved-filter store. User input
 * does not change what the widgets show directly: an edit, Escape, a tab, the raw switch or the
 * star writes to the state or the store, and their changed signals lead to refresh(), which reads
 * everything back into the widgets. Because refresh() writes to the same widgets that report
 * edits, the handlers and setters are arranged so that such a write does not travel back to the
 * state. The field and the star draw themselves, with colours worked out at the time of painting
 * or when the palette or style changes.
 */
#include "Tinkerdesk/JSONFormatter/JSONFilterBar.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>


#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ToolBarFlowLayout.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/JSONFormatter/JSONSavedFilterStore.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

using ChromeStyle::themed;

}  // namespace

// --- Texts

namespace JSONFilterBarText {

QString fieldHelp(JSONFilterKind kind) {
    return kind == JSONFilterKind::jsonPath ? QStringLiteral("JSONPath query, applied live to the output \u00B7 Esc clears")
                                            : QStringLiteral("jq filter, applied live to the output \u00B7 Esc clears");
}

QString fieldAccessibleLabel(JSONFilterKind kind) { return qt(rawValue(kind)) + QStringLiteral(" filter"); }

QString fieldPrompt(JSONFilterKind kind) { return qt(placeholder(kind)); }

QString starSymbol(bool saved) { return saved ? QStringLiteral("star.fill") : QStringLiteral("star"); }

QString starHelp(bool saved) { return saved ? QStringLiteral("Remove from Saved Filters") : QStringLiteral("Save Filter"); }

QString starAccessibleLabel(bool saved) {
    return saved ? QStringLiteral("Remove from saved filters") : QStringLiteral("Save filter");
}

}  // namespace JSONFilterBarText

// --- Field

JSONFilterField::JSONFilterField(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    // Keeps macOS from adding its own focus ring around the outline that paintEvent draws.
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setTextMargins(horizontalPadding, 0, horizontalPadding, 0);
    setFont(Type::font(Type::Style::monoSmall));
    setFixedHeight(fieldHeight);
    setMinimumWidth(minimumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The outline and fill are drawn here; Qt's own panel stays clear.
    refreshColors();
}

// setPalette() sends a PaletteChange event, which comes back here through changeEvent. The early
// return when all three colours already match is what ends that loop, so a colour set below must
// also be part of the test.
void JSONFilterField::refreshColors() {
    QPalette palette = this->palette();
    const QColor text = themed(VantrellThemeToken::text, this);
    const QColor prompt = themed(VantrellThemeToken::textTertiary, this);
    if (palette.color(QPalette::Text) == text && palette.color(QPalette::PlaceholderText) == prompt &&
        palette.color(QPalette::Base) == Qt::transparent)
        return;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, prompt);
    setPalette(palette);
}

// Falls back to the general text background when the theme yields no valid surface colour.
QColor JSONFilterField::fillColor() const {
    const QColor surface = themed(VantrellThemeToken::surface, this);
    return surface.isValid() ? surface : ChromeStyle::textBackground(this);
}

QColor JSONFilterField::borderColor() const {
    if (!hasFocus()) return ChromeStyle::hairline(this);
    QColor accent = ChromeStyle::accent();
    accent.setAlphaF(focusOpacity);
    return accent;
}

qreal JSONFilterField::borderWidth() const { return hasFocus() ? 1.0 : 0.5; }

QSize JSONFilterField::sizeHint() const { return {idealWidth, fieldHeight}; }
QSize JSONFilterField::minimumSizeHint() const { return {minimumWidth, fieldHeight}; }

// The background goes first and the base class then draws text and caret over it. The inner braces
// end this painter before QLineEdit opens its own, since a widget can have only one active painter
// at a time.
void JSONFilterField::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so moving the path in by half the pen width keeps the
        // whole stroke inside the widget. With focus the width is 1.0 and the inset 0.5: a field
        // 22 high gives a shape 21 high and a radius of min(14, 10.5) = 10.5.
        const qreal inset = borderWidth() / 2;
        const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        // The radius is capped by the height, so the ends are round.
        const qreal radius = std::min(cornerRadius, shape.height() / 2);
        painter.setPen(QPen(borderColor(), borderWidth()));
        painter.setBrush(fillColor());
        painter.drawRoundedRect(shape, radius, radius);
    }
    QLineEdit::paintEvent(event);
}

// Only a plain Escape counts; with a modifier it goes to QLineEdit like other keys. The field does
// not empty itself but emits the signal, and accepting the event keeps the key from reaching the
// parent widgets.
void JSONFilterField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit escapePressed();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void JSONFilterField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The outline's colour and width depend on hasFocus(), so gaining or losing focus needs a
    // repaint of the whole field.
    update();
}

void JSONFilterField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    update();
}

void JSONFilterField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        refreshColors();
        update();
    }
}

// --- Star

JSONStarButton::JSONStarButton(QWidget* parent) : QAbstractButton(parent) {
    // Tab reaches the star but a click does not focus it, so saving a filter with the mouse leaves
    // the caret in the expression field.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void JSONStarButton::setFilled(bool filled) {
    if (filled_ == filled) return;
    filled_ = filled;
    update();
}

QString JSONStarButton::symbol() const { return JSONFilterBarText::starSymbol(filled_); }

// The disabled state is tested first, so a star that is filled but disabled still gets the
// disabled colour instead of the accent.
QColor JSONStarButton::starColor() const {
    if (!isEnabled()) return ChromeButtonStyle::foreground(this, false);
    return filled_ ? ChromeStyle::accent() : ChromeButtonStyle::foreground(this, true);
}

// The width grows with the icon and its padding on both sides but never falls below the minimum
// side; the height stays at that minimum.
QSize JSONStarButton::sizeHint() const {
    const int side = std::max(ChromeButtonStyle::minimumSide, iconSide + 2 * ChromeButtonStyle::horizontalPadding);
    return {side, ChromeButtonStyle::minimumSide};
}

void JSONStarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChromeButtonStyle::paintBackground(painter, rect(), this, isEnabled(), isDown(), hovering_);
    if (hasFocus()) {
        painter.save();
        painter.setPen(QPen(ChromeStyle::accentColor(vantrell::VantrellEnvironment::isDark(this)), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The ring's pen is 1.5 wide, so an inset of 0.75 keeps it within the button.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), ChromeButtonStyle::cornerRadius,
                                ChromeButtonStyle::cornerRadius);
        painter.restore();
    }
    const QRectF square((width() - iconSide) / 2.0, (height() - iconSide) / 2.0, iconSide, iconSide);
    painter.drawPixmap(square.toRect(), vantrell::VantrellSymbols::pixmap(symbol(), iconSide, starColor(),
                                                                         vantrell::VantrellSymbols::Weight::medium,
                                                                         devicePixelRatioF()));
}

void JSONStarButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    hovering_ = true;
    update();
}

void JSONStarButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    hovering_ = false;
    update();
}

void JSONStarButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    // The star's colour depends on the enabled state, among other things, so any change event asks
    // for a repaint.
    update();
}

// --- Bar

JSONFilterBar::JSONFilterBar(JSONState& state, JSONSavedFilterStore& saved, QWidget* parent)
    : QWidget(parent),
      state_(state),
      saved_(&saved),
      row_(new ToolBarRow(this)),
      tabs_(nullptr),
      field_(new JSONFilterField),
      workingLabel_(new WorkingLabel),
      raw_(new QCheckBox(JSONFilterBarText::rawTitle)),
      star_(new JSONStarButton),
      menuButton_(new ChromeButton(QStringLiteral("chevron.down"))),
      menu_(new QMenu(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);

    // The tabs need this list, which is why tabs_ starts as nullptr and is created here. No code
    // before this point may use it.
    std::vector<std::pair<JSONFilterKind, QString>> kinds;
    for (JSONFilterKind kind : allJSONFilterKinds) kinds.emplace_back(kind, qt(rawValue(kind)));
    tabs_ = new ModeTabs(std::move(kinds),
                         ModeBinding<JSONFilterKind>{[this] { return state_.filterKind(); },
                                                     [this](const JSONFilterKind& kind) { state_.setFilterKind(kind); }});
    tabs_->setToolTip(JSONFilterBarText::languageHelp);
    tabs_->setAccessibleName(JSONFilterBarText::languageHelp);
    row_->addLeading(tabs_);

    field_->setObjectName(QStringLiteral("jsonFilterField"));
    row_->addLeading(field_);
    // The field takes the row's spare width before anything else.
    QSizePolicy policy = field_->sizePolicy();
    policy.setHorizontalStretch(1);
    field_->setSizePolicy(policy);
    // textEdited fires for the user's typing but not for setText(), so the text that refresh()
    // puts in the field is not sent back to the state.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { state_.setFilterText(text); });
    // Only the state is cleared here; the field becomes empty when refresh() finds that its text
    // differs.
    connect(field_, &JSONFilterField::escapePressed, this, [this] { state_.setFilterText(QString()); });

    workingLabel_->setVisible(false);
    row_->addTrailing(workingLabel_);

    raw_->setToolTip(JSONFilterBarText::rawHelp);
    raw_->setFont(Type::font(Type::Style::subheadline));
    // toggled also fires when refresh() calls setChecked(). The comparison then finds both values
    // equal and leaves the state alone.
    connect(raw_, &QCheckBox::toggled, this, [this](bool on) {
        if (on != state_.rawOutput()) state_.setRawOutput(on);
    });
    row_->addTrailing(raw_);

    // The star and the menu sit together, without a gap.
    auto* pair = new QWidget;
    auto* pairLayout = new QHBoxLayout(pair);
    pairLayout->setContentsMargins(0, 0, 0, 0);
    pairLayout->setSpacing(0);
    pairLayout->addWidget(star_);
    pairLayout->addWidget(menuButton_);
    pair->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row_->addTrailing(pair);
    connect(star_, &QAbstractButton::clicked, this, &JSONFilterBar::toggleSaved);

    menuButton_->setLook(ChromeButton::Look::borderless);
    menuButton_->setToolTip(JSONFilterBarText::menuHelp);
    menuButton_->setAccessibleName(JSONFilterBarText::menuAccessibleLabel);
    connect(menuButton_, &QAbstractButton::clicked, this, [this] {
        // Built as it opens, from the store as it is then.
        rebuildMenu();
        // Opens the menu with its corner at the button's bottom left. popup() returns at once, so
        // the entries are chosen later from the event loop.
        menu_->popup(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())));
    });

    connect(&state_, &JSONState::changed, this, &JSONFilterBar::refresh);
    connect(&saved, &JSONSavedFilterStore::changed, this, &JSONFilterBar::refresh);
    // Fills in the first values. It must come after all widgets exist, because refresh() uses the
    // tabs, field, switch and star without testing them.
    refresh();
}

void JSONFilterBar::setWorking(bool working) {
    if (working_ == working) return;
    working_ = working;
    workingLabel_->setVisible(working);
}

// saved_ is a QPointer and turns null if the store is destroyed; every filter then counts as not
// saved.
bool JSONFilterBar::currentFilterSaved() const {
    return saved_ && saved_->isSaved(state_.filterKind(), state_.filterText());
}

bool JSONFilterBar::fieldFocused() const { return field_->hasFocus(); }

// Applies the same canSave() test that enables the star, so a direct call with text that cannot be
// saved does nothing. The star itself changes only through refresh(), once the store signals.
void JSONFilterBar::toggleSaved() {
    if (!saved_ || !JSONSavedFilterStore::canSave(state_.filterText())) return;
    saved_->toggle(state_.filterKind(), state_.filterText());
}

void JSONFilterBar::recall(const SavedJSONFilter& filter) {
    state_.setFilterKind(filter.kind);
    state_.setFilterText(QString::fromStdString(filter.expression));
    // With this focus reason QLineEdit does not select its text, as it would on Tab, so typing
    // adds to the recalled expression instead of replacing it.
    field_->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the menu first, so the result does not depend on the menu having been opened. Menu
// texts hold each literal ampersand doubled, and the replacement undoes that: "a &&&& b" in the
// action reads "a && b" here.
QStringList JSONFilterBar::menuTitles() {
    rebuildMenu();
    QStringList titles;
    for (QAction* action : menu_->actions())
        if (!action->isSeparator()) titles << action->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    return titles;
}

void JSONFilterBar::refresh() {
    tabs_->refresh();
    const JSONFilterKind kind = state_.filterKind();
    // Only a change from elsewhere replaces the field's text, so the caret
    // stays where the user types.
    if (field_->text() != state_.filterText()) field_->setText(state_.filterText());
    field_->setPlaceholderText(JSONFilterBarText::fieldPrompt(kind));
    field_->setToolTip(JSONFilterBarText::fieldHelp(kind));
    field_->setAccessibleName(JSONFilterBarText::fieldAccessibleLabel(kind));

    if (raw_->isChecked() != state_.rawOutput()) raw_->setChecked(state_.rawOutput());

    // Worked out once, so that the star's fill, tool tip and accessible name agree.
    const bool saved = currentFilterSaved();
    star_->setFilled(saved);
    star_->setEnabled(JSONSavedFilterStore::canSave(state_.filterText()));
    star_->setToolTip(JSONFilterBarText::starHelp(saved));
    star_->setAccessibleName(JSONFilterBarText::starAccessibleLabel(saved));

}

// clear() deletes the actions the menu owns, so a QAction pointer taken from an earlier build must
// not be kept. With no store or an empty list, the return leaves one disabled entry and no command
// to clear.
void JSONFilterBar::rebuildMenu() {
    menu_->clear();
    if (!saved_ || saved_->filters().empty()) {
        QAction* none = menu_->addAction(JSONFilterBarText::noSavedFilters);
        none->setEnabled(false);
        return;
    }
    for (const SavedJSONFilter& filter : saved_->filters()) {
        // An expression is shown as typed, "&&" of JSONPath included.
        QAction* action = menu_->addAction(vantrell::literalTitle(JSONSavedFilterStore::title(filter)));
        // The filter is captured by value because the reference points into the store's list,
        // which can change or be cleared before the entry is chosen.
        connect(action, &QAction::triggered, this, [this, filter] { recall(filter); });
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(JSONFilterBarText::clearSavedFilters);
    connect(clear, &QAction::triggered, this, [this] {
        // Tested again because the click comes after the menu was built, and the store may have
        // gone in between.
        if (saved_) saved_->clear();
    });
}

}  // namespace tinkerdesk

#include "moc_JSONFilterBar.cpp"
