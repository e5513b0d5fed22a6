#pragma once
// The key pair generator's screen: the type picker (RSA and elliptic-curve
// sections), the format tabs, the comment and the generate button in the
// tool bar; the private and public keys side by side with the fingerprint
// and key summary under them, or the empty state before a key exists; and
// the status line. Ctrl+Return generates. The key is encoded on every
// refresh and discarded when the screen is hidden or destroyed (kept screens
// stay mounted, so hiding is leaving).

#include <QWidget>

#include "Tinkerdesk/SecurityPack/SecurityKeyPairModel.h"

class QComboBox;
class QLineEdit;
class QShortcut;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class DataRow;
class ModeTabs;
class OutputPane;
class QuietEmptyState;
class ResultCard;
class SampleLink;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class SecurityKeyPairView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityKeyPairView(SecurityKeyPairModel& state, QWidget* parent = nullptr);
    ~SecurityKeyPairView() override;

    SecurityKeyPairModel& state() const { return state_; }

    QComboBox* typePicker() const { return typePicker_; }
    ModeTabs* formatTabs() const { return formatTabs_; }
    QLineEdit* commentField() const { return comment_; }
    ChromeButton* generateButton() const { return generate_; }
    QShortcut* generateShortcut() const { return shortcut_; }
    WorkingLabel* workingLabel() const { return working_; }
    AdaptiveSplit* split() const { return split_; }
    OutputPane* privatePane() const { return private_; }
    OutputPane* publicPane() const { return public_; }
    ResultCard* resultCard() const { return card_; }
    DataRow* fingerprintRow() const { return fingerprint_; }
    DataRow* keyRow() const { return key_; }
    QuietEmptyState* emptyState() const { return empty_; }
    SampleLink* emptyGenerateLink() const { return emptyGenerate_; }
    StatusLine* statusLine() const { return status_; }

    // The picker's row of each type (its sections' titles take rows too).
    static int pickerRow(KeyPairType type);

public slots:
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The screen's parts, each built once by the constructor; the keys with
    // their card, or the empty state, show.
    ToolBarRow* buildToolbar();
    QWidget* buildKeyContent();
    AdaptiveSplit* buildKeyPanes();
    QuietEmptyState* buildEmptyState();
    StatusLine* buildStatusLine();

    void showKey(const KeyPairOutput& output);

    SecurityKeyPairModel& state_;
    QComboBox* typePicker_;
    ModeTabs* formatTabs_;
    QLineEdit* comment_;
    WorkingLabel* working_;
    ChromeButton* generate_;
    QShortcut* shortcut_;
    QWidget* keyContent_;
    AdaptiveSplit* split_;
    OutputPane* private_;
    OutputPane* public_;
    ResultCard* card_;
    DataRow* fingerprint_;
    DataRow* key_;
    QuietEmptyState* empty_;
    SampleLink* emptyGenerate_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
