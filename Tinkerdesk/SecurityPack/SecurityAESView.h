#pragma once
// The AES screen: the text beside its ciphertext (or the ciphertext beside
// its text), the passphrase or the raw key above them and the format behind
// a disclosure, recomputed as the user types. The passphrase and the key are
// cleared whenever the screen is hidden or goes.

#include <QWidget>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityAESModel.h"

class QComboBox;
class QLineEdit;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class DisclosureSection;
class InputPane;
class ModeTabs;
class OutputPane;
class SecuritySecretField;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class SecurityAESView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityAESView(SecurityAESModel& state, QWidget* parent = nullptr);
    ~SecurityAESView() override;

    SecurityAESModel& state() const { return state_; }
    bool working() const { return compute_->working(); }
    bool showFormat() const { return showFormat_; }
    const LiveComputeTask* computeHelper() const { return &compute_->task(); }

    ModeTabs* modeTabs() const { return modeTabs_; }
    SecuritySecretField* passphraseField() const { return passphrase_; }
    SecuritySecretField* keyField() const { return key_; }
    QLineEdit* nonceField() const { return nonce_; }
    ChromeButton* newNonceButton() const { return newNonce_; }
    DisclosureSection* formatSection() const { return formatSection_; }
    QComboBox* formatPicker() const { return formatPicker_; }
    QLineEdit* iterationsField() const { return iterations_; }
    QComboBox* derivationPicker() const { return derivation_; }
    QLineEdit* openSSLIterationsField() const { return openSSLIterations_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;
    // Counts are grouped as the window's locale writes them.
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor; the passphrase
    // row or the raw key's row shows, by format.
    ToolBarRow* buildToolbar();
    QWidget* buildPassphraseRow();
    QWidget* buildKeyRow();
    DisclosureSection* buildFormatSection();
    AdaptiveSplit* buildPanes();
    StatusLine* buildStatusLine();

    QWidget* makeFormatBody();
    void showOutput();
    void clearSecrets();

    SecurityAESModel& state_;
    bool showFormat_ = false;
    ModeTabs* modeTabs_;
    WorkingLabel* workingLabel_;
    QWidget* passphraseRow_;
    SecuritySecretField* passphrase_;
    QWidget* keyRow_;
    SecuritySecretField* key_;
    QLineEdit* nonce_;
    ChromeButton* newNonce_;
    DisclosureSection* formatSection_;
    QComboBox* formatPicker_ = nullptr;
    QWidget* iterationsRow_ = nullptr;
    QLineEdit* iterations_ = nullptr;
    QWidget* derivationRow_ = nullptr;
    QComboBox* derivation_ = nullptr;
    QWidget* openSSLIterationsRow_ = nullptr;
    QLineEdit* openSSLIterations_ = nullptr;
    InputPane* input_;
    OutputPane* output_;
    StatusLine* status_;
    CancellableCompute<SecurityAESModel>* compute_ = nullptr;
};

}  // namespace tinkerdesk
