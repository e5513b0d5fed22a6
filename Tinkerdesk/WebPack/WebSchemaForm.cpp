/*
 * Edits a JSON-LD form through one section of rows per schema type, with a list editor for the
 * types that have entries. The model in the builder is the single source: an edit copies it,
 * changes the copy and hands it back with setModel(), and refresh() writes the model into the
 * widgets. Programmatic writes do not count as edits, which keeps the two directions from feeding
 * each other. Sections are made when their type is first shown and list rows in batches as the
 * user scrolls; both are then kept and hidden when not needed.
 */
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Chrome/ThemedPixmap.h"
#include "Tinkerdesk/WebPack/WebSchemaForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"
#include "Tinkerdesk/WebPack/WebPackText.h"
#include "Tinkerdesk/WebPack/WebSchemaText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {
namespace Type = vantrell::VantrellType;
namespace Text = WebSchemaText;
using vantrell::VantrellThemeToken;

// The length is passed along because a string_view need not end in a null character.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
QColor secondary(const QWidget* widget) { return ChromeStyle::themed(VantrellThemeToken::textSecondary, widget); }

// QLabel guesses the format by default, so a text that looks like markup, such as a tag in an
// error message, would be rendered instead of shown as written.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
}  // namespace

// --- Edits

namespace WebSchemaEdits {

// An emptied field leaves the map instead of staying as an empty string, so the map holds no blank
// values set from here. WebSchemaForm::refresh() reads a missing key as an empty field.
void setValue(JSONLDForm& form, const std::string& key, std::string text) {
    if (text.empty()) {
        form.values.erase(key);
    } else {
        form.values[key] = std::move(text);
    }
}

void addItem(JSONLDForm& form) { form.items.push_back({}); }

// Later entries move down by one: removing position 1 of 3 makes the former entry 2 the new entry
// 1. A position past the end is ignored.
void removeItem(JSONLDForm& form, std::size_t position) {
    if (position >= form.items.size()) return;
    form.items.erase(form.items.begin() + std::ptrdiff_t(position));
}

// A position past the end changes nothing, here and in setItemText(); the matching getters answer
// with an empty string.
void setItemName(JSONLDForm& form, std::size_t position, std::string text) {
    if (position < form.items.size()) form.items[position].name = std::move(text);
}

void setItemText(JSONLDForm& form, std::size_t position, std::string text) {
    if (position < form.items.size()) form.items[position].text = std::move(text);
}

std::string itemName(const JSONLDForm& form, std::size_t position) {
    return position < form.items.size() ? form.items[position].name : std::string();
}

std::string itemText(const JSONLDForm& form, std::size_t position) {
    return position < form.items.size() ? form.items[position].text : std::string();
}

}  // namespace WebSchemaEdits

// --- Field row

WebSchemaFieldRow::WebSchemaFieldRow(const JSONLDField& field, QWidget* parent) : QWidget(parent), field_(field) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The fixed width makes the inputs of all rows start at the same x, whatever the length of
    // their labels.
    auto* labelColumn = new QWidget(this);
    labelColumn->setFixedWidth(labelWidth);
    auto* labelRow = new QHBoxLayout(labelColumn);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(4);
    mark_ = plainLabel(Text::levelMark(field.level), labelColumn);
    Type::apply(mark_, Type::Style::footnote);
    // The level is in the input's accessible label already.
    hideFromAccessibility(mark_);
    label_ = plainLabel(qt(field.label), labelColumn);
    label_->setWordWrap(false);
    labelRow->addWidget(mark_, 0, Qt::AlignTop);
    labelRow->addWidget(label_, 1, Qt::AlignTop);
    row->addWidget(labelColumn, 0, Qt::AlignTop);

    const QString accessible = Text::fieldAccessibleLabel(field);
    // Exactly one of multiline_ and line_ is made. setValue() relies on this: with no multiline_
    // it uses line_ unchecked.
    if (field.kind == JSONLDField::Kind::multiline) {
        multiline_ = new WebGrowingField(2, 5, this);
        multiline_->setPlaceholderText(Text::prompt(field));
        multiline_->setAccessibleName(accessible);
        connect(multiline_, &WebGrowingField::edited, this, &WebSchemaFieldRow::edited);
        row->addWidget(multiline_, 1);
    } else {
        line_ = new QLineEdit(this);
        line_->setPlaceholderText(Text::prompt(field));
        line_->setAccessibleName(accessible);
        // Field values may be addresses or codes, which a predicted word or an automatic capital
        // would spoil.
        line_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        line_->setMinimumWidth(120);
        if (Text::usesMonospace(field.kind)) Type::apply(line_, Type::Style::monoSmall);
        // textEdited fires for the user's typing and not for setText(), so a value written by
        // refresh() does not come back as an edit.
        connect(line_, &QLineEdit::textEdited, this, &WebSchemaFieldRow::edited);
        row->addWidget(line_, 1, Qt::AlignTop);
    }
    setToolTip(Text::rowHelp(field));
    restyle();
}

// The comparison protects the caret. A typed character returns here through the model, and an
// unconditional setText() would send the cursor to the end and clear the undo history.
void WebSchemaFieldRow::setValue(const QString& text) {
    if (multiline_) {
        multiline_->setShownText(text);
    } else if (line_->text() != text) {
        line_->setText(text);
    }
}

void WebSchemaFieldRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebSchemaFieldRow::restyle() {
    // The required mark is a graphic: the accent's deep shade, taken on to
    // 3:1 against the window where it is too dark (in dark).
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    // Marks of the other levels take the same secondary colour as the label.
    ChromeStyle::setTextColor(mark_, field_.level == JSONLDField::Level::required
                                         ? ReadableColor::against(ChromeStyle::accent(), ChromeStyle::windowBackground(dark), 3.0)
                                         : secondary(this));
    ChromeStyle::setTextColor(label_, secondary(this));
}

// --- Entry row

WebSchemaEntryRow::WebSchemaEntryRow(JSONLDListKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Stays empty until setEntry() gives the row its position.
    number_ = plainLabel(QString(), this);
    Type::apply(number_, Type::Style::monoSmall, true);
    number_->setFixedWidth(16);
    number_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    number_->setContentsMargins(0, 4, 0, 0);
    row->addWidget(number_, 0, Qt::AlignTop);

    auto* fields = new QWidget(this);
    auto* column = new QVBoxLayout(fields);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    name_ = new QLineEdit(fields);
    // The first of the kind's two labels belongs to the name, the second to the text, matching
    // nameEdited and textEdited.
    name_->setPlaceholderText(qt(kind.labels().first));
    name_->setInputMethodHints(Qt::ImhNoPredictiveText);
    text_ = new WebGrowingField(1, 4, fields);
    text_->setPlaceholderText(qt(kind.labels().second));
    column->addWidget(name_);
    column->addWidget(text_);
    row->addWidget(fields, 1);

    remove_ = new QToolButton(this);
    remove_->setAutoRaise(true);
    remove_->setToolTip(QStringLiteral("Remove"));
    row->addWidget(remove_, 0, Qt::AlignTop);

    // The three handlers read position_ when they fire rather than capturing a number, so a row
    // reports the entry it shows at that moment.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { emit nameEdited(position_, text); });
    connect(text_, &WebGrowingField::edited, this, [this](const QString& text) { emit textEdited(position_, text); });
    connect(remove_, &QToolButton::clicked, this, [this] { emit removeClicked(position_); });
    restyle();
}

// Gives the row an entry to show. The number and the accessible names depend on the position
// alone, so they are rebuilt only when it changes; the name and text are brought up to date on
// every call.
void WebSchemaEntryRow::setEntry(std::size_t position, const JSONLDListItem& item) {
    if (position != position_) {
        position_ = position;
        // Positions count from 0 and the shown numbers from 1: position 0 reads "1".
        number_->setText(QString::number(position + 1));
        name_->setAccessibleName(Text::nameAccessibleLabel(kind_, position));
        text_->setAccessibleName(Text::textAccessibleLabel(kind_, position));
        remove_->setAccessibleName(Text::removeAccessibleLabel(kind_, position));
    }
    const QString name = QString::fromStdString(item.name);
    // As in the field row, an equal text is left alone so that the caret stays where the user is
    // typing.
    if (name_->text() != name) name_->setText(name);
    text_->setShownText(QString::fromStdString(item.text));
}

void WebSchemaEntryRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebSchemaEntryRow::restyle() {
    ChromeStyle::setTextColor(number_, secondary(this));
    // The colour is drawn into the icon, so a theme change needs a new icon and not just a new
    // text colour.
    remove_->setIcon(vantrell::VantrellSymbols::icon(QStringLiteral("minus.circle"), secondary(this)));
}

// --- List editor

WebSchemaListEditor::WebSchemaListEditor(JSONLDListKind kind, WebBuilderModel<JSONLDForm>& builder, QWidget* parent)
    : QWidget(parent), kind_(kind), builder_(builder) {
    // Builds the frame only: the header with its add button, the hint and an empty box. Entry rows
    // come from refresh(), which must run before the list shows anything.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    header_ = new PaneHeader(qt(kind.property()), QStringLiteral("0"), this);
    add_ = new QToolButton(header_);
    add_->setAutoRaise(true);
    ThemedPixmap::keepIcon(add_, [](const QAbstractButton* button) {
        return vantrell::VantrellSymbols::icon(QStringLiteral("plus"), ChromeStyle::themed(VantrellThemeToken::text, button));
    });
    add_->setToolTip(Text::addLabel(kind));
    add_->setAccessibleName(Text::addLabel(kind));
    // The new entry goes to the end of the list and is blank. The click changes just the model;
    // the row for it appears on the next refresh().
    connect(add_, &QToolButton::clicked, this, [this] { edit([](JSONLDForm& f) { WebSchemaEdits::addItem(f); }); });
    header_->addTrailing(add_);
    column->addWidget(header_);
    hint_ = plainLabel(Text::emptyListHint(kind), this);
    hint_->setWordWrap(true);
    Type::apply(hint_, Type::Style::callout);
    ChromeStyle::setTextColor(hint_, secondary(this));
    column->addWidget(hint_);
    auto* rows = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(8);
    column->addWidget(rows);
}

// Works on a copy and hands over the finished form in one setModel() call, so the builder receives
// a whole new value and the current model is not altered in place.
template <class F>
void WebSchemaListEditor::edit(F&& change) {
    JSONLDForm next = builder_.model();
    change(next);
    builder_.setModel(std::move(next));
}

// Hidden spare rows are left out, and so are entries whose rows are not made yet: 50 rows with 30
// entries gives 30, and 50 rows with 80 entries gives 50.
std::size_t WebSchemaListEditor::shownRows() const {
    return std::min(rows_.size(), builder_.model().items.size());
}

void WebSchemaListEditor::setScrollArea(QScrollArea* area) {
    // A repeated area would connect the signals twice. A null one is allowed, because a section
    // can be made before the form has its scroll area.
    if (area_ == area || !area) return;
    area_ = area;
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &WebSchemaListEditor::scrolled);
    // The range matters as well as the position: new rows lengthen the page without any scrolling.
    // This also lets batches follow one another until the rows reach more than a screenful past
    // the view.
    connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WebSchemaListEditor::scrolled);
}

void WebSchemaListEditor::scrolled() {
    // Nothing to do without an area, while the list is hidden, or once every entry has its row.
    // The visibility test keeps the lists of other types from growing when the shared area
    // scrolls.
    if (!area_ || !isVisible() || rows_.size() >= builder_.model().items.size()) return;
    // With a maximum of 2000, a value of 1500 and a viewport 600 high, 500 remain below, which is
    // less than a screenful, so the next batch is made. At a value of 1000 the list waits.
    const QScrollBar* bar = area_->verticalScrollBar();
    // Within a screenful of the end of the rows made: make the next batch.
    if (bar->maximum() - bar->value() > area_->viewport()->height()) return;
    // Counted from the rows that exist, so each step adds at most one batch.
    wanted_ = rows_.size() + batch;
    refresh();
}

// Brings the header count, the hint and the rows in line with the model. The count is that of all
// entries, including those without a row yet.
void WebSchemaListEditor::refresh() {
    const std::vector<JSONLDListItem>& items = builder_.model().items;
    header_->setDetail(QString::number(items.size()));
    hint_->setVisible(items.empty());
    // wanted_ caps the rows made, so a long pasted list does not create all its widgets at once.
    const std::size_t target = std::min(items.size(), wanted_);
    while (rows_.size() < target) {
        auto* row = new WebSchemaEntryRow(kind_, rowsLayout_->parentWidget());
        connect(row, &WebSchemaEntryRow::nameEdited, this, [this](std::size_t i, const QString& text) {
            edit([&](JSONLDForm& f) { WebSchemaEdits::setItemName(f, i, text.toStdString()); });
        });
        connect(row, &WebSchemaEntryRow::textEdited, this, [this](std::size_t i, const QString& text) {
            edit([&](JSONLDForm& f) { WebSchemaEdits::setItemText(f, i, text.toStdString()); });
        });
        // The clicked row is not destroyed inside its own signal. With three entries, removing
        // position 1 leaves row 1 to show the former third entry and row 2 to be hidden on the
        // next refresh.
        connect(row, &WebSchemaEntryRow::removeClicked, this,
                [this](std::size_t i) { edit([&](JSONLDForm& f) { WebSchemaEdits::removeItem(f, i); }); });
        rowsLayout_->addWidget(row);
        rows_.push_back(row);
    }
    // Row i always shows entry i. Rows past the end are hidden and kept, ready for reuse when the
    // list grows again.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool shown = i < items.size();
        if (shown) rows_[i]->setEntry(i, items[i]);
        rows_[i]->setVisible(shown);
    }
}

// --- Form

WebSchemaForm::WebSchemaForm(WebBuilderModel<JSONLDForm>& builder, QWidget* parent)
    : QWidget(parent), builder_(builder) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    errorRow_ = new QWidget(this);
    auto* errorLayout = new QHBoxLayout(errorRow_);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    errorLayout->setSpacing(4);
    errorIcon_ = new QLabel(errorRow_);
    errorIcon_->setFixedSize(14, 14);
    errorText_ = plainLabel(QString(), errorRow_);
    errorText_->setWordWrap(true);
    Type::apply(errorText_, Type::Style::footnote);
    errorLayout->addWidget(errorIcon_, 0, Qt::AlignTop);
    errorLayout->addWidget(errorText_, 1);
    errorRow_->setToolTip(QString::fromUtf8(Text::parseErrorHelp));
    column->addWidget(errorRow_);

    auto* sections = new QWidget(this);
    // Kept so that refresh() can hide all sections in one step.
    sectionsBox_ = sections;
    sectionsLayout_ = new QVBoxLayout(sections);
    sectionsLayout_->setContentsMargins(0, 0, 0, 0);
    sectionsLayout_->setSpacing(0);
    column->addWidget(sections);

    legend_ = plainLabel(QString::fromUtf8(Text::legend), this);
    Type::apply(legend_, Type::Style::footnote);
    column->addWidget(legend_);
    // The closing refresh() also makes the section of the model's current type, so the form is
    // filled from the start.
    restyle();
    refresh();
}

// Slots exist for every type from the start; one counts as made once its section pointer is set.
int WebSchemaForm::sectionsMade() const {
    return int(std::count_if(sections_.begin(), sections_.end(), [](const TypeSet& s) { return s.section != nullptr; }));
}

// Remembered as well as passed on, since lists made later get the area from make().
void WebSchemaForm::setScrollArea(QScrollArea* area) {
    area_ = area;
    for (const TypeSet& set : sections_)
        if (set.list) set.list->setScrollArea(area);
}

// Builds the section for one type and stores it in the slot indexed by type.value. It does not
// check for an existing section, so the caller must, as refresh() does; a second call would leave
// the first section in the layout with nothing pointing to it.
void WebSchemaForm::make(JSONLDType type) {
    TypeSet& set = sections_[type.value];
    set.section = new WebSection(qt(type.id()), sectionsLayout_->parentWidget());
    for (const JSONLDField& field : JSONLDSchema::fields(type)) {
        auto* row = new WebSchemaFieldRow(field, set.section);
        // The closure outlives this loop, so it captures its own string rather than a reference to
        // the loop's field.
        const std::string key(field.key);
        connect(row, &WebSchemaFieldRow::edited, this, [this, key](const QString& text) {
            // Starts from the model as it is at the time of the edit, so changes made to other
            // fields since the row was built are kept.
            JSONLDForm next = builder_.model();
            WebSchemaEdits::setValue(next, key, text.toStdString());
            builder_.setModel(std::move(next));
        });
        set.section->addRow(row);
        set.rows.push_back(row);
    }
    if (const auto kind = type.listKind()) {
        set.list = new WebSchemaListEditor(*kind, builder_, set.section);
        set.list->setScrollArea(area_);
        set.section->addRow(set.list);
    }
    sectionsLayout_->addWidget(set.section);
}

// Only the size error hides the sections; with any other parse error they stay visible. The error
// is recognised by its wording, so whoever reports it must take the text from tooLargeText() too.
bool WebSchemaForm::describesText() const {
    const std::optional<QString>& error = builder_.parseError();
    return !error || *error != WebPackText::tooLargeText();
}

void WebSchemaForm::refresh() {
    const JSONLDForm& form = builder_.model();
    const std::optional<QString>& error = builder_.parseError();
    errorRow_->setVisible(error.has_value());
    // When the error goes away the row is hidden with its old text still in it; the next error
    // replaces that.
    if (error && errorText_->text() != *error) errorText_->setText(*error);
    const bool describes = describesText();
    sectionsBox_->setVisible(describes);
    legend_->setVisible(describes);

    // Comes before the loop so that a newly made section is filled and shown in the same pass.
    if (!sections_[form.type.value].section) make(form.type);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        TypeSet& set = sections_[i];
        if (!set.section) continue;
        const bool current = i == form.type.value;
        // Sections of other types are hidden without being updated. They catch up when their type
        // becomes current, because the values are written before the section is shown.
        if (current) {
            for (WebSchemaFieldRow* row : set.rows) {
                // A key missing from the map clears the row, which also removes values left from
                // an earlier model.
                const auto found = form.values.find(std::string(row->field().key));
                row->setValue(found == form.values.end() ? QString() : QString::fromStdString(found->second));
            }
            if (set.list) set.list->refresh();
        }
        set.section->setVisible(current);
    }
}

void WebSchemaForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) restyle();
}

void WebSchemaForm::restyle() {
    const QColor color = secondary(this);
    // The pixmap has its colour and the screen's pixel ratio drawn in, so it is made again on each
    // restyle.
    errorIcon_->setPixmap(vantrell::VantrellSymbols::pixmap(QStringLiteral("info.circle"), 14, color,
                                                            vantrell::VantrellSymbols::Weight::regular,
                                                            devicePixelRatioF()));
    ChromeStyle::setTextColor(errorText_, color);
    ChromeStyle::setTextColor(legend_, color);
}

}  // namespace tinkerdesk

#include "moc_WebSchemaForm.cpp"
