#pragma once
// The password and random-string screen: the mode tabs and string presets,
// the options column, and the strength meter over the generated strings,
// with "Regenerate" (Ctrl+R) and "Copy All". There is no text input and no
// live compute: every change of a control assigns the state's options,
// which regenerate at once on the GUI thread. Every copy from here is
// concealed, and nothing shown here is written anywhere.

#include <QWidget>

#include "Tinkerdesk/Password/PasswordState.h"

class QStackedWidget;

namespace tinkerdesk {

class ChromeButton;
class ChromeMenuButton;
class EntropyMeter;
class FirstFrameDeferred;
class GeneratedStringList;
class ModeTabs;
class PaneHeader;
class PasswordOptionsForm;
class QuietEmptyState;
class StatusLine;
class ToolBarRow;

class PasswordToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnSpacing = 16;
    static constexpr int resultsSpacing = 8;
    // The options column narrows to this, from the form's width, where the
    // results would otherwise have less than their least width.
    static constexpr int leastOptionsWidth = 240;

    explicit PasswordToolView(PasswordState& state, QWidget* parent = nullptr);
    ~PasswordToolView() override;

    PasswordState& state() const { return state_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    ChromeMenuButton* presetsButton() const { return presets_; }
    ChromeButton* regenerateButton() const { return regenerate_; }
    ChromeButton* copyAllButton() const { return copyAll_; }
    FirstFrameDeferred* optionsColumn() const { return optionsColumn_; }
    // The options form once it is built (after the first frame).
    PasswordOptionsForm* optionsForm() const { return form_; }
    EntropyMeter* meter() const { return meter_; }
    PaneHeader* header() const { return header_; }
    GeneratedStringList* list() const { return list_; }
    QuietEmptyState* emptyState() const { return empty_; }
    StatusLine* statusLine() const { return status_; }

    // The string presets menu's choice: one assignment of the options.
    void applyPreset(RandomStringPreset preset);
    // "Copy All": every string, one per line, concealed.
    bool copyAll();

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    // The options and the results, side by side.
    QWidget* buildColumns();
    FirstFrameDeferred* buildOptionsColumn();
    QWidget* buildResults();
    // The options column's width for the columns' present width.
    void fitOptionsColumn();

    PasswordState& state_;
    ModeTabs* modeTabs_;
    ChromeMenuButton* presets_;
    ChromeButton* regenerate_;
    ChromeButton* copyAll_;
    QWidget* columns_;
    QWidget* resultsColumn_;
    FirstFrameDeferred* optionsColumn_;
    PasswordOptionsForm* form_ = nullptr;
    EntropyMeter* meter_;
    PaneHeader* header_;
    QStackedWidget* results_;
    GeneratedStringList* list_;
    QuietEmptyState* empty_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
