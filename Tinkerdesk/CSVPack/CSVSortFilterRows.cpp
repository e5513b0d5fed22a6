/*
 * Builds the editor rows for one filter condition and for one sort key. A row stores no condition
 * or key: it fetches a copy through get_, changes one field and passes the whole value to set_.
 * refresh() goes the other way, from the value to the controls, and must not set off an edit, so
 * the handlers listen to signals sent only for user input and the selections are made with signals
 * blocked.
 */
#include "Tinkerdesk/CSVPack/CSVSortFilterRows.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

PaneIconButton* makeRemoveButton(const QString& help, const QString& axLabel, std::function<void()> remove) {
    auto* button = new PaneIconButton(QStringLiteral("minus.circle"), help, axLabel, std::move(remove));
    button->setLook(ChromeButton::Look::borderless);
    return button;
}

// Constructing the layout with the row installs it there, so widgets added later become the row's
// children. That is why the controls are created without a parent.
QHBoxLayout* rowLayout(QWidget* row, int spacing) {
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->setAlignment(Qt::AlignVCenter);
    return layout;
}

// A column picker's items: the leads, then the header's columns, read only
// as the picker shows them.
CSVPackColumnList* columnItems(QComboBox* picker, std::vector<CSVPackColumnList::Lead> leads,
                               const CSVPackHeader& header) {
    // setModel doesn't take ownership, so the list is made a child of the picker and is deleted
    // with it.
    auto* list = new CSVPackColumnList(std::move(leads), picker);
    list->setHeader(header);
    picker->setModel(list);
    fitCSVPackColumnList(*picker, *list, picker->sizeAdjustPolicy());
    return list;
}

// Selects the item whose data is value; none shows for a column the header
// no longer has (the reconciliation removes it right after a parse).
void selectData(QComboBox* picker, qlonglong value) {
    const auto* list = qobject_cast<const CSVPackColumnList*>(picker->model());
    // With another kind of model the cast gives null and the picker's own search is used. An index
    // of -1 clears the selection.
    const int index = list ? list->rowOf(value) : picker->findData(QVariant::fromValue(value));
    const QSignalBlocker blocker(picker);
    if (picker->currentIndex() != index) picker->setCurrentIndex(index);
}

}  // namespace

// The header is used only to fill the column items here. refresh() moves the selection but doesn't
// reload the items, so a row keeps the columns it was built with.
CSVFilterRow::CSVFilterRow(std::function<CSVFilterCondition()> get, std::function<void(const CSVFilterCondition&)> set,
                           const CSVPackHeader& header, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)) {
    auto* layout = rowLayout(this, spacing);

    column_ = new QComboBox;
    column_->setAccessibleName(QStringLiteral("Column"));
    column_->setMaximumWidth(columnMaximumWidth);
    // "Any Column", a divider, then the columns.
    columnItems(column_, {{QStringLiteral("Any Column"), CSVFilterCondition::anyColumn}, {}}, header);
    connect(column_, &QComboBox::activated, this, [this](int index) {
        // The index isn't the column number: with "Any Column" at 0 and the divider at 1, column 3
        // sits at index 5. The number therefore comes from the item's data, and an item without
        // data changes nothing.
        const QVariant data = column_->itemData(index);
        if (!data.isValid()) return;
        edit([column = data.toLongLong()](CSVFilterCondition& condition) { condition.column = column; });
    });
    layout->addWidget(column_);

    operator_ = new QComboBox;
    operator_->setAccessibleName(QStringLiteral("Operator"));
    operator_->setMaximumWidth(operatorMaximumWidth);
    // Added in array order, so the handler and refresh() can use the combo index as an index into
    // allCSVFilterOperators.
    for (CSVFilterOperator op : allCSVFilterOperators) operator_->addItem(QString::fromUtf8(rawValue(op)));
    connect(operator_, &QComboBox::activated, this, [this](int index) {
        // Rejects -1 before the cast to size_t could turn it into a huge index.
        if (index < 0 || index >= static_cast<int>(allCSVFilterOperators.size())) return;
        edit([op = allCSVFilterOperators[static_cast<std::size_t>(index)]](CSVFilterCondition& condition) {
            condition.op = op;
        });
    });
    layout->addWidget(operator_);

    value_ = new QLineEdit;
    value_->setAccessibleName(QStringLiteral("Filter value"));
    value_->setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    // The field owns the effect. refresh() casts it back to this type without a check, so it must
    // be in place before the first refresh() and must not be swapped for another kind.
    value_->setGraphicsEffect(new QGraphicsOpacityEffect(value_));
    // textEdited is sent for typing but not for setText, so refresh() can fill the field without
    // causing an edit. Each keystroke stores the full text.
    connect(value_, &QLineEdit::textEdited, this, [this](const QString& text) {
        edit([value = text.toStdString()](CSVFilterCondition& condition) { condition.value = value; });
    });
    layout->addWidget(value_, 1);

    remove_ = makeRemoveButton(QStringLiteral("Remove Filter"), QStringLiteral("Remove filter"), std::move(remove));
    layout->addWidget(remove_);
    // Needs the three controls and the opacity effect, so it comes after they are made.
    refresh();
}

// The condition is fetched anew for each edit, so changing the operator keeps a value typed a
// moment before.
void CSVFilterRow::edit(const std::function<void(CSVFilterCondition&)>& change) {
    CSVFilterCondition condition = get_();
    change(condition);
    set_(condition);
}

void CSVFilterRow::refresh() {
    const CSVFilterCondition condition = get_();
    selectData(column_, condition.column);
    for (std::size_t k = 0; k < allCSVFilterOperators.size(); ++k) {
        if (allCSVFilterOperators[k] != condition.op) continue;
        // Blocks signals only around this selection and is released at the end of the loop pass.
        const QSignalBlocker blocker(operator_);
        if (operator_->currentIndex() != static_cast<int>(k)) operator_->setCurrentIndex(static_cast<int>(k));
    }
    const QString value = QString::fromStdString(condition.value);
    // setText moves the cursor to the end and clears the undo history. A keystroke can lead back
    // here through set_, and the comparison leaves the field alone while someone types in the
    // middle of it.
    if (value_->text() != value) value_->setText(value);
    value_->setPlaceholderText(CSVSortFilterText::valuePlaceholder(condition.op));
    // A value typed before switching to "Is Empty" stays, greyed out.
    const bool takesValue = needsValue(condition.op);
    // Disabling the field leaves its text and the stored value untouched, so both are back in use
    // once an operator that needs a value is chosen.
    value_->setEnabled(takesValue);
    static_cast<QGraphicsOpacityEffect*>(value_->graphicsEffect())->setOpacity(takesValue ? 1.0 : noValueOpacity);
}

// Works like the filter row, with a label in front that depends on the row's place in the list.
CSVSortRow::CSVSortRow(std::function<CSVSortKey()> get, std::function<void(const CSVSortKey&)> set,
                       const CSVPackHeader& header, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), get_(std::move(get)), set_(std::move(set)) {
    auto* layout = rowLayout(this, spacing);

    lead_ = new QLabel;
    HintForeground::apply(lead_);
    // The label's text differs between the first row and later ones; a fixed width keeps the
    // pickers aligned below each other.
    lead_->setFixedWidth(leadWidth);
    lead_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    layout->addWidget(lead_);

    column_ = new QComboBox;
    column_->setAccessibleName(QStringLiteral("Column"));
    column_->setMaximumWidth(columnMaximumWidth);
    columnItems(column_, {}, header);
    connect(column_, &QComboBox::activated, this, [this](int index) {
        const QVariant data = column_->itemData(index);
        if (!data.isValid()) return;
        // Starts from the current key, so choosing another column keeps the direction.
        CSVSortKey key = get_();
        key.column = data.toLongLong();
        set_(key);
    });
    layout->addWidget(column_);

    direction_ = new QComboBox;
    direction_->setAccessibleName(QStringLiteral("Direction"));
    // The order matters: the handler reads index 0 as ascending, and refresh() selects 0 or 1 by
    // the same rule.
    direction_->addItem(QStringLiteral("Ascending"));
    direction_->addItem(QStringLiteral("Descending"));
    direction_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    direction_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(direction_, &QComboBox::activated, this, [this](int index) {
        CSVSortKey key = get_();
        key.ascending = index == 0;
        set_(key);
    });
    layout->addWidget(direction_);
    layout->addStretch(1);

    remove_ = makeRemoveButton(QStringLiteral("Remove Sort"), QStringLiteral("Remove sort"), std::move(remove));
    layout->addWidget(remove_);
    // The row doesn't know its position yet and starts with the label of a later row. The first
    // row needs a refresh(true) from its owner.
    refresh(false);
}

// The position is passed in on each call because it can change during the row's life, for example
// when the row above is removed.
void CSVSortRow::refresh(bool first) {
    const CSVSortKey key = get_();
    lead_->setText(CSVSortFilterText::sortLead(first));
    selectData(column_, key.column);
    // Blocks the direction picker's signals until the function returns; selectData() does the same
    // for the column picker.
    const QSignalBlocker blocker(direction_);
    direction_->setCurrentIndex(key.ascending ? 0 : 1);
}

}  // namespace tinkerdesk

#include "moc_CSVSortFilterRows.cpp"
