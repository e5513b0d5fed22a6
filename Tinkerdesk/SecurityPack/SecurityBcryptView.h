#pragma once
// The bcrypt screen: the password, the cost and the hash it gives, or the
// password checked against the hash in the pack's input. A run goes on the
// tool pool with its rounds shown as it goes; hiding the screen or its end
// stops it, and empties the password field.

#include <QWidget>

#include "Tinkerdesk/SecurityPack/SecurityBcryptModel.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tinkerdesk {

class ModeTabs;
class SecuritySecretField;
class SecurityValueLine;
class StatusLine;
class ToolBarRow;
class ToolScreen;
class WorkingLabel;

class SecurityBcryptView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityBcryptView(SecurityBcryptModel& state, QWidget* parent = nullptr);
    ~SecurityBcryptView() override;

    SecurityBcryptModel& state() const { return state_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    QSpinBox* costField() const { return cost_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* cancelButton() const { return cancel_; }
    SecuritySecretField* passwordField() const { return password_; }
    QLineEdit* hashField() const { return hash_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* roundsLabel() const { return rounds_; }
    QProgressBar* progressBar() const { return progress_; }
    SecurityValueLine* hashLine() const { return hashLine_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

protected:
    void hideEvent(QHideEvent* event) override;
    // Counts are grouped as the window's locale writes them.
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildForm();
    void buildRunResult(ToolScreen* screen);
    StatusLine* buildStatusLine();

    void showProgress();
    void leave();

    SecurityBcryptModel& state_;
    ModeTabs* modeTabs_;
    QWidget* costGroup_;
    QSpinBox* cost_;
    WorkingLabel* workingLabel_;
    QLabel* rounds_;
    QPushButton* cancel_;
    QPushButton* run_;
    SecuritySecretField* password_;
    QWidget* hashRow_;
    QLineEdit* hash_;
    QLabel* notice_;
    QProgressBar* progress_;
    SecurityValueLine* hashLine_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
