#pragma once
// The SQL formatter screen: formats or minifies SQL as the user types, over
// the model's SQLState.

#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/CodeFormat/CodeFormatView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

class SQLToolView final : public CodeFormatView {
    Q_OBJECT

public:
    explicit SQLToolView(SQLState& state, QWidget* parent = nullptr);
    ~SQLToolView() override;

    SQLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    QComboBox* keywordsPicker() const { return keywords_; }
    QComboBox* indentPicker() const { return indent_; }

public slots:
    void refresh();

private:
    void showOutput();

    SQLState& state_;
    QComboBox* keywords_;
    QComboBox* indent_;
    LiveCompute<SQLState>* compute_;
};

}  // namespace tinkerdesk
