#pragma once
// The hex screen: turns text into hex in one of five layouts and hex back
// into text, with a dump (offset, bytes, ASCII) of the bytes involved, over
// the model's HexState.

#include <QString>
#include <QWidget>

#include "Tinkerdesk/Panes/CodecScreenParts.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QCheckBox;
class QComboBox;

namespace tinkerdesk {

class CodeEditor;
class CopyButton;
class EditorBox;
class FirstFrameEditor;
class PaneHeader;

class HexToolView final : public QWidget {
    Q_OBJECT

public:
    explicit HexToolView(HexState& state, QWidget* parent = nullptr);
    ~HexToolView() override;

    HexState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    // Whether the dump section may show; on for every new screen.
    bool showDump() const { return showDump_; }

    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QComboBox* formatPicker() const { return formatPicker_; }
    QCheckBox* uppercaseToggle() const { return uppercase_; }
    QCheckBox* dumpToggle() const { return dumpToggle_; }
    WorkingLabel* workingLabel() const { return parts_.workingLabel; }
    ChromeButton* swapButton() const { return parts_.swap; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    QWidget* dumpSection() const { return dumpSection_; }
    PaneHeader* dumpHeader() const { return dumpHeader_; }
    CopyButton* dumpCopyButton() const { return dumpCopy_; }
    EditorBox* dumpBox() const { return dumpBox_; }
    // The dump's editor, once made (right after a tool switch it waits for
    // the first frame, as the panes' editors do).
    CodeEditor* dumpEditor() const { return dumpEditor_; }
    const QString& dumpText() const { return dumpText_; }

public slots:
    void refresh();

private:
    QWidget* placeDump(QWidget* panes);
    void showOutput();

    HexState& state_;
    bool showDump_ = true;
    QComboBox* formatPicker_;
    QCheckBox* uppercase_;
    QCheckBox* dumpToggle_;
    CodecScreenParts parts_;
    QWidget* dumpSection_ = nullptr;
    PaneHeader* dumpHeader_ = nullptr;
    CopyButton* dumpCopy_ = nullptr;
    EditorBox* dumpBox_ = nullptr;
    FirstFrameEditor* dumpDeferred_ = nullptr;
    CodeEditor* dumpEditor_ = nullptr;
    // What the dump's editor shows; its binding reads it.
    QString dumpText_;
    LiveCompute<HexState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
