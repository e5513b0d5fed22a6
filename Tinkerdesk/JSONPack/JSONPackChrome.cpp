/*
 * Supplies the controls around the JSON pack tools: number parsing and labels, an options menu,
 * seed and count fields, and a list of issues. The menu and the fields keep no value of their own;
 * they read through a get callback and write through a set callback, so after a change from
 * elsewhere refresh() brings them back in line. Text typed by the user passes through parseSeed()
 * or parseCount() before it reaches set, and text that does not parse changes nothing. In the
 * issue list the model holds the items and the highlighted row, the delegate reads both through
 * item roles, and a click or activation is passed on as a signal without moving the highlight.
 */
#include "Tinkerdesk/JSONPack/JSONPackChrome.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Pasteboard.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool isBlankCharacter(QChar c) { return c.isSpace(); }

}  // namespace

// ---------------------------------------------------------------------------
// The live helper's pieces

namespace JSONPackLive {

// An empty text counts as blank, since all_of holds for an empty range. isSpace() covers Unicode
// spaces as well as tabs and line breaks.
bool isBlank(const QString& text) { return std::all_of(text.begin(), text.end(), isBlankCharacter); }

bool isBlank(std::string_view utf8) { return isBlank(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))); }

qint64 bytes(const QString& text) { return utf8Length(text); }

}  // namespace JSONPackLive

// ---------------------------------------------------------------------------
// Words

namespace JSONPackChromeText {

// With 3 changed options the title is "Options (3)"; with none the parentheses are left out.
QString optionsTitle(int changed) {
    if (changed == 0) return QStringLiteral("Options");
    return QStringLiteral("Options (") + QString::number(changed) + QLatin1Char(')');
}

QString count(qint64 value, const QLocale& locale) {
    return qt(Numbers::grouped(static_cast<std::int64_t>(value), locale.name().toStdString()));
}

QString plainNumber(qint64 value) { return QString::number(value); }

QString seedText(std::uint64_t seed) { return QString::number(seed); }

// Accepts 0 to 18446744073709551615 and ignores surrounding spaces and leading zeros, so " 007 "
// is 7. Nothing is returned for blank text, for any other character or for a number past 64 bits,
// so a caller can tell these from a seed of 0.
std::optional<std::uint64_t> parseSeed(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        // from_chars reads ASCII digits only; a locale's own digits or a
        // sign are not a seed.
        if (c.unicode() < u'0' || c.unicode() > u'9') return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Overflow is reported in error, for example for 18446744073709551616. The comparison with the
    // end makes sure that the whole text was consumed.
    if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

// The locale's own reading comes first; the loop below picks up what it refuses, such as "1,2345"
// halfway through an edit in a locale that groups with commas, which becomes 12345. Blank text and
// text with other characters give nothing, so the fields can leave their value alone.
std::optional<qint64> parseCount(const QString& text, const QLocale& locale) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const qlonglong read = locale.toLongLong(trimmed, &ok);
    if (ok) return read;
    // Plain digits, and digits past the 64-bit range (which saturate).
    QString digits = trimmed;
    digits.remove(locale.groupSeparator());
    const bool negative = digits.startsWith(QLatin1Char('-')) || digits.startsWith(locale.negativeSign());
    // The locale's sign is a string and may be longer than one character, so its own length is
    // removed. A sign with no digits after it is rejected by the next check.
    if (negative) digits.remove(0, digits.startsWith(QLatin1Char('-')) ? 1 : locale.negativeSign().size());
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (QChar c : digits) {
        // digitValue() knows the decimal digits of other scripts too and gives -1 for anything
        // that is not a digit.
        const int digit = c.digitValue();
        if (digit < 0) return std::nullopt;
        // Tests before multiplying, so the sum cannot overflow. At 922337203685477580 a further 7
        // still fits and gives the largest qint64, while an 8 makes the limit 922337203685477579
        // and saturates. Once saturated, the value stays there for all digits that follow.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10) value = std::numeric_limits<qint64>::max();
        else value = value * 10 + digit;
    }
    // The magnitude is at most the largest qint64, so negating it cannot overflow.
    return negative ? -value : value;
}

// Both bounds are inclusive. Should lowest exceed highest, the result is still one of the two,
// whereas std::clamp leaves that case undefined.
qint64 clamped(qint64 value, qint64 lowest, qint64 highest) {
    if (value < lowest) return lowest;
    if (value > highest) return highest;
    return value;
}

QString issueAccessibleText(const QString& location, const QString& message) {
    return location + QStringLiteral(": ") + message;
}

}  // namespace JSONPackChromeText

QShortcut* makeJSONPackGenerateShortcut(QWidget* screen, std::function<void()> action) {
    auto* shortcut = new QShortcut(generateKeys, screen);
    // The keys work while the focus is on the screen or one of its descendants, so another screen
    // in the same window can use the same keys.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, screen, [action = std::move(action)] {
        // Calling an empty std::function throws, so a missing action is skipped.
        if (action) action();
    });
    return shortcut;
}

// The sensitivity mark is worked out from the text itself, so a caller cannot forget to pass it.
bool copyFromList(const QString& text) { return Pasteboard::copy(text, Pasteboard::isSensitive(text), false); }

// ---------------------------------------------------------------------------
// Options menu

JSONPackOptionsMenu::JSONPackOptionsMenu(QString help, QWidget* parent)
    : ChromeMenuButton(parent), menu_(new QMenu(this)) {
    setFont(Type::font(Type::Style::subheadline));
    setLeadingSymbol(JSONPackChromeText::optionsSymbol);
    setMenu(menu_);
    setToolTip(help);
    setText(JSONPackChromeText::optionsTitle(0));
    setAccessibleName(text());
    // Check marks are read again each time the menu opens, so a setting changed elsewhere shows
    // correctly without a notification.
    connect(menu_, &QMenu::aboutToShow, this, &JSONPackOptionsMenu::refresh);
}

void JSONPackOptionsMenu::setChanged(int changed) {
    // The title is compared as well as the number, so a text set by other means is put right even
    // when the count is the same.
    if (changed_ == changed && text() == JSONPackChromeText::optionsTitle(changed)) return;
    changed_ = changed;
    setText(JSONPackChromeText::optionsTitle(changed));
    setAccessibleName(text());
    // The title's width changes with the count, so the layout has to ask for the size again.
    updateGeometry();
}

// get is called at once and again on every refresh, so it must be callable now and stay valid as
// long as the menu.
QAction* JSONPackOptionsMenu::addToggle(const QString& title, std::function<bool()> get,
                                        std::function<void(bool)> set) {
    QAction* action = menu_->addAction(title);
    action->setCheckable(true);
    action->setChecked(get());
    // triggered comes from the user's choice, not from setChecked(), so refresh() can correct the
    // mark without calling set again.
    connect(action, &QAction::triggered, this, [set = std::move(set)](bool checked) { set(checked); });
    bindings_.push_back({action, std::move(get)});
    return action;
}

// One checkable entry per choice, of which the group keeps at most one checked. With choices 2 and
// 4 and get returning 4, the second entry is checked; a value that matches no choice leaves them
// all unchecked. Choices should differ in value, because the value is what decides the mark.
QActionGroup* JSONPackOptionsMenu::addPicker(const QString& title, const std::vector<std::pair<QString, int>>& choices,
                                             std::function<int()> get, std::function<void(int)> set) {
    if (!title.isEmpty()) menu_->addSection(title);
    auto* group = new QActionGroup(menu_);
    group->setExclusive(true);
    // The entries share one copy of each callback, so a callable that carries state has the same
    // state for every choice.
    auto shared = std::make_shared<std::function<int()>>(std::move(get));
    auto setter = std::make_shared<std::function<void(int)>>(std::move(set));
    for (const auto& [label, value] : choices) {
        QAction* action = menu_->addAction(label);
        action->setCheckable(true);
        group->addAction(action);
        action->setChecked((*shared)() == value);
        // The value is captured by initialiser because a structured binding cannot be captured by
        // plain name in every language version. Picking the entry that is already checked calls
        // the setter again with the same value.
        connect(action, &QAction::triggered, this, [setter, value = value] { (*setter)(value); });
        bindings_.push_back({action, [shared, value = value] { return (*shared)() == value; }});
    }
    return group;
}

void JSONPackOptionsMenu::addSeparator() { menu_->addSeparator(); }

// Pulls each mark from its binding and touches the entries that differ, so an unchanged menu emits
// no change signals.
void JSONPackOptionsMenu::refresh() {
    for (const Binding& binding : bindings_) {
        const bool checked = binding.checked();
        if (binding.action->isChecked() != checked) binding.action->setChecked(checked);
    }
}

// Describes the menu as text, one string per entry. A titled section holding a checked A and an
// unchecked B gives "-- Title", "[x] A", "[ ] B"; a plain separator gives an empty string.
QStringList JSONPackOptionsMenu::entries() const {
    QStringList out;
    for (const QAction* action : menu_->actions()) {
        if (action->isSeparator()) {
            out << (action->text().isEmpty() ? QString() : QStringLiteral("-- ") + action->text());
            continue;
        }
        const QString mark = !action->isCheckable() ? QString()
                             : action->isChecked()  ? QStringLiteral("[x] ")
                                                    : QStringLiteral("[ ] ");
        out << mark + action->text();
    }
    return out;
}

// ---------------------------------------------------------------------------
// Swap

ChromeButton* makeJSONPackSwapButton(std::function<void()> action, QWidget* parent) {
    auto* button = new ChromeButton(JSONPackChromeText::swapSymbol, parent);
    button->setTitle(JSONPackChromeText::swapTitle);
    button->setShowsTitle(true);
    button->setToolTip(JSONPackChromeText::swapHelp);
    button->setAccessibleName(JSONPackChromeText::swapTitle);
    // The button is also the connection's context object, so the callback goes away together with
    // it.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
    return button;
}

// ---------------------------------------------------------------------------
// Seed

JSONPackSeedField::JSONPackSeedField(std::function<std::uint64_t()> get, std::function<void(std::uint64_t)> set,
                                     QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)), field_(new QLineEdit(this)),
      newSeed_(new ToolIconButton(JSONPackChromeText::newSeedTitle, JSONPackChromeText::newSeedSymbol, {}, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    auto* caption = new QLabel(JSONPackChromeText::seedTitle, this);
    Type::apply(caption, Type::Style::callout);
    HintForeground::apply(caption);
    caption->setAccessibleName(QString());
    layout->addWidget(caption, 0, Qt::AlignVCenter);

    field_->setFixedWidth(fieldWidth);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFont(ChromeStyle::smallCodeFont());
    field_->setAccessibleName(JSONPackChromeText::seedTitle);
    field_->setToolTip(JSONPackChromeText::seedHelp);
    field_->setPlaceholderText(JSONPackChromeText::seedTitle);
    layout->addWidget(field_, 0, Qt::AlignVCenter);
    layout->addWidget(newSeed_, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // textEdited is sent for typing, not for setText(), so the field can be rewritten from get
    // without writing back through set.
    connect(field_, &QLineEdit::textEdited, this, &JSONPackSeedField::edited);
    // Leaving the field shows the seed in force again, so a text that was
    // not a seed does not linger.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        field_->setText(JSONPackChromeText::seedText(get_()));
    });
    // The new seed goes through set first, and refresh() then shows what get returns, so the field
    // follows the stored value and not the one that was drawn.
    connect(newSeed_, &QAbstractButton::clicked, this, [this] {
        set_(JSONPackRandom::freshSeed());
        refresh();
    });
    refresh();
}

// Compares seeds, not texts: "007" stays as typed while the seed is 7, which spares the cursor
// during an edit. Text that is no seed parses to nothing, differs from every seed and is replaced.
void JSONPackSeedField::refresh() {
    const std::uint64_t seed = get_();
    if (JSONPackChromeText::parseSeed(field_->text()) == seed) return;
    field_->setText(JSONPackChromeText::seedText(seed));
}

// A half-typed or invalid text leaves the seed in force; the field's text is put right when
// editing finishes.
void JSONPackSeedField::edited(const QString& text) {
    if (const auto seed = JSONPackChromeText::parseSeed(text)) set_(*seed);
}

// ---------------------------------------------------------------------------
// Count

JSONPackCountField::JSONPackCountField(QString title, std::function<qint64()> get, std::function<void(qint64)> set,
                                       qint64 lowest, qint64 highest, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), get_(std::move(get)), set_(std::move(set)), lowest_(lowest),
      highest_(highest), field_(new QLineEdit(this)), up_(new ChromeButton(QStringLiteral("chevron.up"), this)),
      down_(new ChromeButton(QStringLiteral("chevron.down"), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    field_->setFixedWidth(fieldWidth);
    field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field_->setFont(ChromeStyle::smallCodeFont());
    field_->setAccessibleName(title_);
    field_->setPlaceholderText(title_);
    layout->addWidget(field_, 0, Qt::AlignVCenter);

    // The stepper: two small arrows, one above the other.
    auto* stepper = new QWidget(this);
    auto* arrows = new QVBoxLayout(stepper);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    for (ChromeButton* button : {up_, down_}) {
        button->setLook(ChromeButton::Look::borderless);
        button->setFixedSize(16, 11);
        button->setToolTip(title_);
        // Without focus of their own, the arrows do not take it from the field, so a click on them
        // does not end an edit.
        button->setFocusPolicy(Qt::NoFocus);
        arrows->addWidget(button);
    }
    up_->setAccessibleName(QStringLiteral("Increment ") + title_);
    down_->setAccessibleName(QStringLiteral("Decrement ") + title_);
    stepper->setToolTip(title_);
    layout->addWidget(stepper, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    connect(up_, &QAbstractButton::clicked, this, [this] { step(1); });
    connect(down_, &QAbstractButton::clicked, this, [this] { step(-1); });
    connect(field_, &QLineEdit::textEdited, this, &JSONPackCountField::edited);
    // Leaving the field restores the stored value and its grouping: "1500" becomes "1,500" in a
    // locale that groups with commas, and invalid text disappears.
    connect(field_, &QLineEdit::editingFinished, this, [this] {
        field_->setText(JSONPackChromeText::count(get_(), locale()));
    });
    refresh();
}

// The bound is tested before the addition, so a range that reaches the ends of qint64 cannot
// overflow. If the stored value lies outside the range, write() pulls it in: with a highest of
// 100, a stored 250 becomes 100 in either direction.
void JSONPackCountField::step(int direction) {
    const qint64 value = get_();
    const qint64 next = direction > 0 ? (value < highest_ ? value + 1 : value) : (value > lowest_ ? value - 1 : value);
    write(next);
    // Read back through get, so the field shows what the owner kept.
    field_->setText(JSONPackChromeText::count(get_(), locale()));
}

// The arrows are updated before the early return, because the value can reach a bound while the
// text already matches. The text is compared as a number, so "1500" is not regrouped under the
// user's cursor.
void JSONPackCountField::refresh() {
    const qint64 value = get_();
    up_->setEnabled(value < highest_);
    down_->setEnabled(value > lowest_);
    if (JSONPackChromeText::parseCount(field_->text(), locale()) == value) return;
    field_->setText(JSONPackChromeText::count(value, locale()));
}

void JSONPackCountField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The separators belong to the locale, so the text is written anew from the stored value and
    // not reparsed from the old text.
    if (event->type() == QEvent::LocaleChange) field_->setText(JSONPackChromeText::count(get_(), locale()));
}

// With a range of 1 to 100, typing "250" stores 100 and shows it at once, while "50" is stored and
// left exactly as typed. Text that does not parse changes neither the value nor the arrows.
void JSONPackCountField::edited(const QString& text) {
    const auto typed = JSONPackChromeText::parseCount(text, locale());
    if (!typed) return;
    const qint64 value = JSONPackChromeText::clamped(*typed, lowest_, highest_);
    write(value);
    // A typed value out of range is replaced at once by its bound.
    if (value != *typed) field_->setText(JSONPackChromeText::count(value, locale()));
}

// The one path by which the field and the arrows reach set, so the range is enforced here whatever
// the caller did. set is not called for a value already in force, which saves the owner needless
// updates.
void JSONPackCountField::write(qint64 value) {
    value = JSONPackChromeText::clamped(value, lowest_, highest_);
    if (value != get_()) set_(value);
    up_->setEnabled(value < highest_);
    down_->setEnabled(value > lowest_);
}

// ---------------------------------------------------------------------------
// Issue model

JSONPackIssueModel::JSONPackIssueModel(QObject* parent) : QAbstractListModel(parent) {}

void JSONPackIssueModel::setItems(std::vector<JSONPackIssueItem> items) {
    // An equal list returns before the reset, which would make the view rebuild its rows for
    // nothing.
    if (items == items_) return;
    beginResetModel();
    items_ = std::move(items);
    // The selection is a row number, not an issue: it survives new items as long as that row
    // exists. Row 4 is dropped when 3 items arrive. The reset already tells the view to read
    // everything again, so no separate signal is needed.
    if (selected_ && *selected_ >= static_cast<int>(items_.size())) selected_.reset();
    endResetModel();
}

// A row outside the list clears the selection. The new row is stored before the signals, because a
// view may read the data back while it handles them; moving from row 2 to row 5 repaints those two
// rows only.
void JSONPackIssueModel::setSelectedRow(std::optional<int> row) {
    if (row && (*row < 0 || *row >= static_cast<int>(items_.size()))) row.reset();
    if (row == selected_) return;
    const std::optional<int> before = selected_;
    selected_ = row;
    for (const std::optional<int>& changed : {before, row})
        if (changed) emit dataChanged(index(*changed), index(*changed));
}

int JSONPackIssueModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a row is being asked for its children, and a list has none.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant JSONPackIssueModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return {};
    const JSONPackIssueItem& item = items_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return JSONPackChromeText::issueAccessibleText(item.location, item.message);
    case Qt::ToolTipRole:
    case JSONPackIssueRoles::message: return item.message;
    case Qt::AccessibleDescriptionRole: return JSONPackChromeText::issueHint;
    case JSONPackIssueRoles::location: return item.location;
    // A missing detail is an invalid QVariant, not an empty text, and the delegate uses isValid()
    // to decide whether to reserve room for it.
    case JSONPackIssueRoles::detail: return item.detail ? QVariant(*item.detail) : QVariant();
    case JSONPackIssueRoles::selected: return selected_ == index.row();
    // A flat list of label and text in turn, which JSONPackIssueList::contextMenu() reads in steps
    // of two. Both sides depend on this order.
    case JSONPackIssueRoles::copyItems:
        return QStringList{JSONPackChromeText::copyMessage, item.message, JSONPackChromeText::copyPath, item.location};
    default: return {};
    }
}

// ---------------------------------------------------------------------------
// Issue delegate

namespace {

// Measuring and painting both take their fonts from these two functions; a font changed in one
// place alone would make row heights disagree with what is drawn.
QFont locationFont() { return Type::font(Type::Style::monoSmall); }
QFont messageFont() { return Type::font(Type::Style::callout); }

constexpr int markSide = 12;

// The message laid out in at most two lines of the width; the second line
// ends in an ellipsis when the text goes on.
struct MessageLines {
    QStringList lines;
    int height = 0;
};

// Used for the row's height and for its painting, so both break the text alike when given the same
// width. A width of zero or less is treated as 1, and the result has at least one line, so an
// empty message still takes up a line's height.
MessageLines messageLines(const QString& message, const QFont& font, int width) {
    MessageLines out;
    const QFontMetrics metrics(font);
    if (width <= 0) width = 1;
    QTextLayout layout(message, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int k = 0; k < 2; ++k) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        QString text = message.mid(line.textStart(), line.textLength());
        // The elision gets the whole rest of the message, not just the second line's part, since
        // that part fits and would show no ellipsis. If line two covers characters 50 to 99 of
        // 120, the text from 50 onwards is shortened to the width.
        if (k == 1 && line.textStart() + line.textLength() < message.size())
            text = metrics.elidedText(message.mid(line.textStart()), Qt::ElideRight, width);
        // A wrapped line can keep the space it was broken at, which is dropped here.
        out.lines << text.trimmed();
    }
    layout.endLayout();
    if (out.lines.isEmpty()) out.lines << QString();
    out.height = metrics.lineSpacing() * static_cast<int>(out.lines.size());
    return out;
}

// The width of an ASCII text in the font as the sum of its characters'
// advances, without shaping it; none for any other text. Kerning makes the
// shaped width differ a little, so callers only trust it with a margin.
std::optional<qreal> asciiAdvance(const QString& text, const QFont& font) {
    struct Table {
        QFont font;
        std::array<qreal, 128> advances{};
    };
    // One table per font and per thread, so no lock is needed. The widths are measured once and
    // then summed for each text.
    thread_local std::vector<Table> tables;
    auto table = std::find_if(tables.begin(), tables.end(), [&](const Table& t) { return t.font == font; });
    if (table == tables.end()) {
        // Keeps the cache from growing with every new font: at eight tables it starts over. The
        // lookup's iterator is invalid after this, so it is set again after the push_back.
        if (tables.size() >= 8) tables.clear();
        Table made{font, {}};
        const QFontMetricsF metrics(font);
        for (int c = 32; c < 127; ++c) made.advances[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
        tables.push_back(std::move(made));
        table = tables.end() - 1;
    }
    qreal width = 0;
    for (const QChar unit : text) {
        const char16_t c = unit.unicode();
        // Control characters, tabs and line breaks included, are refused along with non-ASCII
        // text, since a sum of advances says nothing about how they are laid out.
        if (c < 32 || c >= 127) return std::nullopt;
        width += table->advances[c];
    }
    return width;
}

}  // namespace

int JSONPackIssueDelegate::locationWidth(const QString& location, const QFontMetrics& metrics) {
    // The extra pixel gives a text that fits some slack, so rounding does not elide it in
    // shownLocation(). The upper bound stops a long path from taking the message's room.
    return std::clamp(metrics.horizontalAdvance(location) + 1, minLocationWidth, maxLocationWidth);
}

QString JSONPackIssueDelegate::shownLocation(const QString& location, const QFontMetrics& metrics) {
    // Elided in the middle, so both the start of the path and its last part stay readable.
    return metrics.elidedText(location, Qt::ElideMiddle, locationWidth(location, metrics));
}

int JSONPackIssueDelegate::messageLineCount(const QString& message, int width) {
    return static_cast<int>(messageLines(message, messageFont(), width).lines.size());
}

QSize JSONPackIssueDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QFontMetrics locationMetrics(locationFont());
    const QFontMetrics messageMetrics(messageFont());
    const QString location = index.data(JSONPackIssueRoles::location).toString();
    const QVariant detail = index.data(JSONPackIssueRoles::detail);
    int width = option.rect.width();
    // A view may ask for a size before the option carries a rectangle; the widget's width then
    // stands in for it.
    if (width <= 0 && option.widget) width = option.widget->width();
    const QString message = index.data(JSONPackIssueRoles::message).toString();
    // A list lays every row out when it is filled or a row changes: the row
    // count of a plain text is told from character widths, and the shaped
    // layout is asked only when the text's width is near the line's.
    const std::optional<qreal> locationEstimate = asciiAdvance(location, locationFont());
    const std::optional<qreal> detailEstimate =
        detail.isValid() ? asciiAdvance(detail.toString(), locationFont()) : std::optional<qreal>(0);
    const std::optional<qreal> messageEstimate = asciiAdvance(message, messageFont());
    std::optional<int> lineCount;
    if (locationEstimate && detailEstimate && messageEstimate && !message.isEmpty()) {
        const qreal located = std::clamp(*locationEstimate + 1, qreal(minLocationWidth), qreal(maxLocationWidth));
        qreal available = width - 2 * horizontalPadding - markSide - spacing - located - spacing;
        if (detail.isValid()) available -= spacing + *detailEstimate;
        // The allowance covers kerning and rounding, 8 % of the widths plus 4 pixels. For a
        // message of 200, a location of 60 and no detail it is 0.08 * 260 + 4 = 24.8: with 230
        // available the row has one line (224.8 fits), with 170 it has two (175.2 does not), and
        // with 210 the shaped layout decides.
        const qreal margin = 0.08 * (*messageEstimate + located + *detailEstimate) + 4;
        if (available > 0 && *messageEstimate + margin <= available) lineCount = 1;
        else if (available > 0 && *messageEstimate - margin >= available) lineCount = 2;
    }
    // Reached for texts that are empty, not plain ASCII or too close to the limit. The width is
    // worked out from the shaped metrics with the same terms as above.
    if (!lineCount) {
        int messageWidth =
            width - 2 * horizontalPadding - markSide - spacing - locationWidth(location, locationMetrics) - spacing;
        if (detail.isValid()) messageWidth -= spacing + locationMetrics.horizontalAdvance(detail.toString());
        lineCount = messageLineCount(message, messageWidth);
    }
    // The tallest of the three parts sets the height, so one line of message cannot cut off the
    // location or the mark.
    const int content = std::max({messageMetrics.lineSpacing() * *lineCount, locationMetrics.height(), markSide});
    return {std::max(width, 1), content + 2 * verticalPadding};
}

void JSONPackIssueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QWidget* context = option.widget;
    const bool selected = index.data(JSONPackIssueRoles::selected).toBool();
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    // The view uses one painter for all rows, so the pen, font and render hint set here are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fill = RowHighlight::fill(selected, hovering, context);
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), 4, 4);
        painter->fillPath(path, fill);
    }

    // Without a widget there is no theme to ask, so light colours and a pixel ratio of 1 are used.
    const bool dark = context && vantrell::VantrellEnvironment::isDark(context);
    const QFontMetrics locationMetrics(locationFont());
    const QFontMetrics messageMetrics(messageFont());
    const QRect inner = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    // Everything sits on the first line's baseline.
    const int baseline = inner.top() + messageMetrics.ascent();
    int x = inner.left();

    const QPixmap mark = vantrell::VantrellSymbols::pixmap(JSONPackChromeText::issueSymbol, markSide,
                                                           ChromeStyle::systemRed(dark), {},
                                                           context ? context->devicePixelRatioF() : 1.0);
    // Centred on the middle of the ascent and lifted by one pixel: with a baseline at 18 and an
    // ascent of 12, the mark starts at 18 - 6 - 6 - 1 = 5.
    painter->drawPixmap(QRect(x, baseline - messageMetrics.ascent() / 2 - markSide / 2 - 1, markSide, markSide), mark);
    x += markSide + spacing;

    const QString location = index.data(JSONPackIssueRoles::location).toString();
    // The column's width comes from the same function as in sizeHint(), so the message starts
    // where the height calculation assumed.
    const int locationWidth = JSONPackIssueDelegate::locationWidth(location, locationMetrics);
    painter->setFont(locationFont());
    painter->setPen(vantrell::VantrellAccent::tinkerdesk().dark);
    painter->drawText(QPoint(x, baseline), shownLocation(location, locationMetrics));
    x += locationWidth + spacing;

    const QVariant detailValue = index.data(JSONPackIssueRoles::detail);
    int right = inner.right();
    // The detail is placed before the message is laid out, because it is aligned to the right edge
    // and what it takes is subtracted from the message's width.
    if (detailValue.isValid()) {
        const QString detail = detailValue.toString();
        const int detailWidth = locationMetrics.horizontalAdvance(detail);
        painter->setPen(context ? HintForeground::color(context) : QColor(Qt::gray));
        painter->drawText(QPoint(right - detailWidth, baseline), detail);
        right -= detailWidth + spacing;
    }

    const MessageLines lines =
        messageLines(index.data(JSONPackIssueRoles::message).toString(), messageFont(), right - x);
    painter->setFont(messageFont());
    painter->setPen(context ? ChromeStyle::textColor(context) : QColor(Qt::black));
    int y = baseline;
    for (const QString& line : lines.lines) {
        painter->drawText(QPoint(x, y), line);
        // The first line shares the baseline with the location; a second one goes one line spacing
        // below.
        y += messageMetrics.lineSpacing();
    }
    painter->restore();
}

// ---------------------------------------------------------------------------
// Issue list

JSONPackIssueList::JSONPackIssueList(QString title, QWidget* parent)
    : QWidget(parent), header_(new PaneHeader(title, std::nullopt, this)),
      copy_(new CopyButton(QString(), true, title, false, {}, this)), view_(new QListView),
      model_(new JSONPackIssueModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    header_->addTrailing(copy_);
    layout->addWidget(header_);

    view_->setModel(model_);
    view_->setItemDelegate(new JSONPackIssueDelegate(view_));
    view_->setFrameShape(QFrame::NoFrame);
    // The highlight comes from the model's selected role, so the view's own selection is switched
    // off; otherwise there would be two that could disagree.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row's height depends on its width, so the rows have to be laid out again when the view is
    // resized.
    view_->setResizeMode(QListView::Adjust);
    // Tracking and the hover attribute let the view notice the mouse without a pressed button; the
    // delegate needs that for its hover fill.
    view_->setMouseTracking(true);
    view_->viewport()->setAttribute(Qt::WA_Hover);
    view_->setAutoFillBackground(false);
    view_->viewport()->setAutoFillBackground(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->setAccessibleName(title);
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    // activated covers the keyboard, where no click is sent.
    connect(view_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        emit rowActivated(index.row());
    });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex index = view_->indexAt(point);
        // A click below the last row hits no item and opens no menu.
        if (!index.isValid()) return;
        QMenu* menu = contextMenu(index, this);
        // popup() returns at once, so the menu has to delete itself when it closes; otherwise each
        // one would stay with the list as its parent.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(point));
    });
    // The rows sit 4 pixels inside the box on every side.
    auto* inset = new QWidget;
    auto* insetLayout = new QVBoxLayout(inset);
    insetLayout->setContentsMargins(4, 4, 4, 4);
    insetLayout->addWidget(view_);
    layout->addWidget(new EditorBox(inset, this), 1);
}

// The title also names the copy button and the view for accessibility, so all three change
// together.
void JSONPackIssueList::setTitle(const QString& title) {
    header_->setTitle(title);
    copy_->setAxName(title);
    view_->setAccessibleName(title);
}

void JSONPackIssueList::setDetail(std::optional<QString> detail) { header_->setDetail(std::move(detail)); }

// The copied text is not derived from the model's items, so whoever sets new items has to update
// it as well.
void JSONPackIssueList::setCopyText(const QString& text) { copy_->setCopyText(text); }

// Builds one action per pair of label and text, so the four strings of an issue give two entries.
// The bound k + 1 skips a label without a text, and an invalid index gives an empty menu.
QMenu* JSONPackIssueList::contextMenu(const QModelIndex& index, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QStringList items = index.data(JSONPackIssueRoles::copyItems).toStringList();
    for (qsizetype k = 0; k + 1 < items.size(); k += 2) {
        const QString text = items[k + 1];
        QAction* action = menu->addAction(items[k]);
        // The text is captured by value, so an open menu copies what it offered even if the items
        // have been replaced since.
        connect(action, &QAction::triggered, menu, [text] { copyFromList(text); });
    }
    return menu;
}

}  // namespace tinkerdesk
