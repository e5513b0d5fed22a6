#pragma once
// The XML formatter screen: formats or minifies XML as the user types and
// reports whether it is well-formed, over the model's XMLState.

#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/CodeFormat/CodeFormatView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;

namespace tinkerdesk {

class XMLToolView final : public CodeFormatView {
    Q_OBJECT

public:
    explicit XMLToolView(XMLState& state, QWidget* parent = nullptr);
    ~XMLToolView() override;

    XMLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    QComboBox* indentPicker() const { return indent_; }
    QCheckBox* keepCommentsToggle() const { return keepComments_; }

public slots:
    void refresh();

private:
    void showOutput();

    XMLState& state_;
    QComboBox* indent_;
    QCheckBox* keepComments_;
    LiveCompute<XMLState>* compute_;
};

}  // namespace tinkerdesk
