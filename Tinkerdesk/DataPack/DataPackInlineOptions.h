#pragma once
// The data converter's inline options, after the direction switch: the one
// or two controls of the tool and direction (pickers sized to their
// contents, a check box, or the root element field). The controls of both
// directions are made once; each refresh shows the current direction's and
// sets them from the model's settings. Every change writes the settings at
// once, the root field on every keystroke.

#include <QWidget>

#include <vector>

#include "Tinkerdesk/DataPack/DataPackOptionsText.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QAbstractButton;
class QComboBox;
class QEvent;
class QLineEdit;

namespace tinkerdesk {

class DataPackModel;

class DataPackInlineOptions final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int partSpacing = 4;

    DataPackInlineOptions(Tool tool, DataPackModel& model, QWidget* parent = nullptr);

    Tool tool() const { return tool_; }
    // The current direction's pickers, check boxes and root field, in order.
    std::vector<QComboBox*> pickers() const;
    std::vector<QAbstractButton*> toggles() const;
    QLineEdit* rootField() const;

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Control {
        DataDirection direction;
        DataPackOptionsText::InlineControl data;
        QWidget* row = nullptr;  // what is shown or hidden
        QComboBox* picker = nullptr;
        QAbstractButton* toggle = nullptr;
        QLineEdit* field = nullptr;
    };

    void make(Control& control);
    void write(const std::function<void(DataPackSettings&)>& edit);
    bool shown(const Control& control) const;

    Tool tool_;
    DataPackModel& model_;
    std::vector<Control> controls_;
};

}  // namespace tinkerdesk
