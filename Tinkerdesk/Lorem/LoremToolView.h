#pragma once
// The lorem ipsum screen: count, unit and the classic opening, a Generate
// button (Ctrl+R) and the generated text, over the model's LoremState. It
// has no background work: the state regenerates when an option changes.

#include <QWidget>

#include "Tinkerdesk/Lorem/LoremState.h"

class QCheckBox;

namespace tinkerdesk {

class ChromeButton;
class ModeTabs;
class OutputPane;
class StatusLine;
class TextPackNumberField;
class ToolBarRow;

class LoremToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int countWidth = 48;

    explicit LoremToolView(LoremState& state, QWidget* parent = nullptr);
    ~LoremToolView() override;

    LoremState& state() const { return state_; }
    TextPackNumberField* countField() const { return count_; }
    ModeTabs* unitTabs() const { return unitTabs_; }
    QCheckBox* startWithLoremToggle() const { return startWithLorem_; }
    ChromeButton* generateButton() const { return generate_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    OutputPane* buildText();
    StatusLine* buildStatusLine();

    LoremState& state_;
    TextPackNumberField* count_;
    ModeTabs* unitTabs_;
    QCheckBox* startWithLorem_;
    ChromeButton* generate_;
    OutputPane* output_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
