#pragma once
// The quick panel's card: a header with the picker, the detections, the
// type-ahead row, the clipboard preview, the outcome and the footer's
// buttons, built once over a state and updated in place when it changes.

#include <QWidget>

namespace tinkerdesk {

class QuickPanelState;

class QuickPanelView : public QWidget {
    Q_OBJECT
public:
    explicit QuickPanelView(QuickPanelState& state, QWidget* parent = nullptr);
    ~QuickPanelView() override;

    QuickPanelState& state() const { return state_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    QuickPanelState& state_;
};

}  // namespace tinkerdesk
