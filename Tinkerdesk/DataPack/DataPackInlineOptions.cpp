/*
 * Turns a tool's list of option descriptions into small widgets and ties each to the model's
 * settings. A user edit goes through write, which stores a changed copy of the settings in the
 * model; the model's changed signal then brings refresh, which sets the visible widgets from it.
 * The widgets listen only to signals that user action raises, so values set by refresh do not come
 * back as edits.
 */
#include "Tinkerdesk/DataPack/DataPackInlineOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Type = vantrell::VantrellType;
namespace Text = DataPackOptionsText;
using Text::InlineKind;

namespace {

// Serves the picker and root field rows; a check box carries its own title.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    Type::apply(label, Type::Style::subheadline);
    HintForeground::apply(label);
    // The control it stands before carries the name.
    label->setAccessibleName(QString());
    return label;
}

}  // namespace

DataPackInlineOptions::DataPackInlineOptions(Tool tool, DataPackModel& model, QWidget* parent)
    : QWidget(parent), tool_(tool), model_(model) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // The descriptions of both directions are gathered first, and the widgets are made once the
    // vector has stopped growing. A direction change then only shows and hides rows, and the box
    // layout gives hidden rows no space.
    for (DataDirection direction : allDataDirections)
        for (Text::InlineControl& data : Text::inlineControls(tool_, direction))
            controls_.push_back(Control{direction, std::move(data)});
    for (Control& control : controls_) {
        make(control);
        layout->addWidget(control.row, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&model_, &DataPackModel::changed, this, &DataPackInlineOptions::refresh);
    refresh();
}

// Sets row and exactly one of picker, toggle or field. The pointers left null are how refresh and
// the accessors tell the kinds apart. Each case must set row, which is used after the switch.
void DataPackInlineOptions::make(Control& control) {
    const Text::InlineControl& data = control.data;
    switch (data.kind) {
        case InlineKind::picker: {
            control.row = new QWidget(this);
            auto* row = new QHBoxLayout(control.row);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(partSpacing);
            row->addWidget(caption(data.title, control.row), 0, Qt::AlignVCenter);
            control.picker = PackScreenParts::makePicker(data.title, data.tooltip);
            control.picker->setParent(control.row);
            control.picker->addItems(data.choices);
            row->addWidget(control.picker, 0, Qt::AlignVCenter);
            // activated fires for a user's choice, not when refresh selects an entry. The captured
            // setter hides the method of the same name, hence this->write. It is a copy, so the
            // connection does not depend on where the Control is stored.
            connect(control.picker, &QComboBox::activated, this, [this, write = data.write](int index) {
                this->write([&write, index](DataPackSettings& s) { write(s, index); });
            });
            break;
        }
        case InlineKind::toggle: {
            auto* box = new QCheckBox(data.title, this);
            Type::apply(box, Type::Style::subheadline);
            box->setToolTip(data.tooltip);
            box->setAccessibleName(data.title);
            control.row = box;
            // The check box is both the row and the toggle, as it needs no caption beside it.
            control.toggle = box;
            connect(box, &QAbstractButton::clicked, this, [this, write = data.write](bool on) {
                // The setter takes a number, as a picker's does: 1 for checked, 0 for unchecked.
                // refresh reads it back as checked for anything but 0.
                this->write([&write, on](DataPackSettings& s) { write(s, on ? 1 : 0); });
            });
            break;
        }
        case InlineKind::rootField: {
            control.row = new QWidget(this);
            control.row->setToolTip(data.tooltip);
            auto* row = new QHBoxLayout(control.row);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(partSpacing);
            row->addWidget(caption(Text::rootTitle, control.row), 0, Qt::AlignVCenter);
            control.field = new QLineEdit(control.row);
            control.field->setFixedWidth(Text::rootFieldWidth);
            control.field->setPlaceholderText(Text::rootPlaceholder);
            control.field->setAccessibleName(Text::rootAccessibleName);
            control.field->setFont(Type::font(Type::Style::subheadline));
            row->addWidget(control.field, 0, Qt::AlignVCenter);
            // textEdited, unlike textChanged, stays silent when refresh calls setText, so a value
            // coming from the model is not written back to it.
            connect(control.field, &QLineEdit::textEdited, this, [this, write = data.writeText](const QString& text) {
                this->write([&write, &text](DataPackSettings& s) { write(s, text); });
            });
            break;
        }
    }
    control.row->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Goes by direction, not by the widget's visibility, so the accessors also answer correctly before
// the window is on screen.
bool DataPackInlineOptions::shown(const Control& control) const { return control.direction == model_.direction(); }

void DataPackInlineOptions::refresh() {
    const DataPackSettings& settings = model_.settings();
    bool any = false;
    for (Control& control : controls_) {
        const bool visible = shown(control);
        any = any || visible;
        // Hidden ones stay as they are; they are set when they come back.
        control.row->setVisible(visible);
        if (!visible) continue;
        if (control.picker) PackScreenParts::select(control.picker, control.data.value(settings));
        if (control.toggle) {
            const bool on = control.data.value(settings) != 0;
            if (control.toggle->isChecked() != on) control.toggle->setChecked(on);
        }
        // A text the field shows already stays, so typing keeps its caret.
        if (control.field) {
            const QString text = control.data.text(settings);
            if (control.field->text() != text) control.field->setText(text);
        }
    }
    // Nothing to show takes no room in the bar. Without a parent, showing
    // would open a window; the parent change refreshes again.
    if (!any || parentWidget()) setVisible(any);
}

// Completes a refresh that ran without a parent: a bar made parentless with options to show gets
// its visibility here, once it is placed in a tool bar.
void DataPackInlineOptions::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) refresh();
}

// The edit works on a copy and the model receives the whole result in one call. It runs before
// this method returns, so the callers' lambdas may capture their local values by reference.
void DataPackInlineOptions::write(const std::function<void(DataPackSettings&)>& edit) {
    DataPackSettings settings = model_.settings();
    edit(settings);
    model_.setSettings(settings);
}

std::vector<QComboBox*> DataPackInlineOptions::pickers() const {
    std::vector<QComboBox*> out;
    for (const Control& control : controls_)
        if (control.picker && shown(control)) out.push_back(control.picker);
    return out;
}

std::vector<QAbstractButton*> DataPackInlineOptions::toggles() const {
    std::vector<QAbstractButton*> out;
    for (const Control& control : controls_)
        if (control.toggle && shown(control)) out.push_back(control.toggle);
    return out;
}

// Null when the current direction has no root field, even if the other direction has one.
QLineEdit* DataPackInlineOptions::rootField() const {
    for (const Control& control : controls_)
        if (control.field && shown(control)) return control.field;
    return nullptr;
}

}  // namespace tinkerdesk

#include "moc_DataPackInlineOptions.cpp"
