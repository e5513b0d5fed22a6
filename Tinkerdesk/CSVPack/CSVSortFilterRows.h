#pragma once
// The two one-line editors of the Sort and filter screen: a filter row
// (column or any column, operator, value, remove) and a sort row ("Sort by"
// or "then by", column, direction, remove). Each edits one list element of
// the screen's state through get and set; they keep no copy of their own,
// and refresh() shows the bound value again.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "TinkerdeskKit/CSVPack/CSVSortFilterTool.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace tinkerdesk {

class PaneIconButton;

class CSVFilterRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int columnMaximumWidth = 140;
    static constexpr int operatorMaximumWidth = 130;
    static constexpr qreal noValueOpacity = 0.4;

    CSVFilterRow(std::function<CSVFilterCondition()> get, std::function<void(const CSVFilterCondition&)> set,
                 const CSVPackHeader& header, std::function<void()> remove, QWidget* parent = nullptr);

    void refresh();

    QComboBox* columnPicker() const { return column_; }
    QComboBox* operatorPicker() const { return operator_; }
    QLineEdit* valueField() const { return value_; }
    PaneIconButton* removeButton() const { return remove_; }

private:
    void edit(const std::function<void(CSVFilterCondition&)>& change);

    std::function<CSVFilterCondition()> get_;
    std::function<void(const CSVFilterCondition&)> set_;
    QComboBox* column_;
    QComboBox* operator_;
    QLineEdit* value_;
    PaneIconButton* remove_;
};

class CSVSortRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr int leadWidth = 52;
    static constexpr int columnMaximumWidth = 160;

    CSVSortRow(std::function<CSVSortKey()> get, std::function<void(const CSVSortKey&)> set,
               const CSVPackHeader& header, std::function<void()> remove, QWidget* parent = nullptr);

    // first: the row of the most significant key.
    void refresh(bool first);

    QLabel* lead() const { return lead_; }
    QComboBox* columnPicker() const { return column_; }
    QComboBox* directionPicker() const { return direction_; }
    PaneIconButton* removeButton() const { return remove_; }

private:
    std::function<CSVSortKey()> get_;
    std::function<void(const CSVSortKey&)> set_;
    QLabel* lead_;
    QComboBox* column_;
    QComboBox* direction_;
    PaneIconButton* remove_;
};

}  // namespace tinkerdesk
