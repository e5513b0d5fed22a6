#pragma once
// The hash screen: the source tabs with, in the file source, the algorithm
// picker; the output form, the HMAC switch and, in the text source, "Open
// File…"; the HMAC key row while HMAC is on; the text input over the digest
// list, or the file pane; and the expected-checksum row in both sources.
// The text digests follow the typed text through LiveCompute in both
// sources, so switching back to the text shows an up-to-date list at once.

#include <QWidget>

#include "Tinkerdesk/Hash/HashState.h"

class QCheckBox;
class QComboBox;
class QShortcut;

namespace tinkerdesk {

class ChromeButton;
class HashAlgorithmPicker;
class HashDigestList;
class HashExpectedRow;
class HashFilePane;
class HashHMACKeyRow;
class InputPane;
class LiveComputeBase;
class ModeTabs;
class ToolBarRow;
class ToolScreen;
class WorkingLabel;

class HashToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int inputMinimumHeight = 112;

    // Over the model's state, which must outlive the screen.
    explicit HashToolView(HashState& state, QWidget* parent = nullptr);
    ~HashToolView() override;

    HashState& state() const { return state_; }
    bool working() const;

    ToolBarRow* toolbar() const { return toolbar_; }
    ModeTabs* sourceTabs() const { return sourceTabs_; }
    HashAlgorithmPicker* algorithmPicker() const { return picker_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    QComboBox* formatPicker() const { return format_; }
    QCheckBox* hmacToggle() const { return hmac_; }
    ChromeButton* openFileButton() const { return openFile_; }
    QShortcut* openShortcut() const { return openShortcut_; }
    HashHMACKeyRow* keyRow() const { return keyRow_; }
    QWidget* textBody() const { return textBody_; }
    InputPane* inputPane() const { return input_; }
    HashDigestList* digestList() const { return digests_; }
    // Null until the File source is first chosen.
    HashFilePane* filePane() const { return filePane_; }
    HashExpectedRow* expectedRow() const { return expected_; }
    LiveComputeBase* liveCompute() const { return compute_; }

public slots:
    void refresh();
    // Ctrl+O in either source: the chooser for a file to hash.
    void chooseFile();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    HashHMACKeyRow* buildKeyRow();
    void buildSourceBodies(ToolScreen* screen);
    HashExpectedRow* buildExpectedRow();
    void makeFilePane();

    HashState& state_;
    ToolBarRow* toolbar_ = nullptr;
    ModeTabs* sourceTabs_ = nullptr;
    HashAlgorithmPicker* picker_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    QComboBox* format_ = nullptr;
    QCheckBox* hmac_ = nullptr;
    ChromeButton* openFile_ = nullptr;
    QShortcut* openShortcut_ = nullptr;
    HashHMACKeyRow* keyRow_ = nullptr;
    QWidget* textBody_ = nullptr;
    InputPane* input_ = nullptr;
    HashDigestList* digests_ = nullptr;
    HashFilePane* filePane_ = nullptr;
    ToolScreen* screen_ = nullptr;
    HashExpectedRow* expected_ = nullptr;
    LiveComputeBase* compute_ = nullptr;
};

}  // namespace tinkerdesk
