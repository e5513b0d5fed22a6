#pragma once
// The certificate viewer: PEM text, Base64 DER or hex DER pasted, opened or
// dropped on the input pane; the chosen certificate shown with its validity,
// names, key, usages, endpoints and fingerprints, and its plain-text report
// copied, over the model's CertificateState.

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/Certificate/CertificateViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QComboBox;
class QFileDialog;
class QMimeData;
class QShortcut;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class EmptyHint;
class FirstFrameDeferred;
class ErrorLabel;
class InputPane;
class PaneHeader;
class ToolBarRow;
class WorkingLabel;

class CertificateToolView final : public QWidget {
    Q_OBJECT

public:
    explicit CertificateToolView(CertificateState& state, QWidget* parent = nullptr);
    ~CertificateToolView() override;

    CertificateState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    bool dropTargeted() const { return dropTargeted_; }
    // Where the badge and the bar read "now" (tests pin it).
    void setClock(CertificateViews::Clock clock);

    ChromeButton* openButton() const { return open_; }
    QComboBox* picker() const { return picker_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* copyReportButton() const { return copyReport_; }
    InputPane* inputPane() const { return input_; }
    QStackedWidget* detailPages() const { return pages_; }
    // The pane without a certificate: its header, and the hint or the error.
    QWidget* placeholderPage() const { return placeholder_; }
    EmptyHint* emptyHint() const { return hint_; }
    ErrorLabel* errorLabel() const { return error_; }
    // The detail pane, made when the first certificate is shown (right
    // after the first frame when that is a tool switch's).
    CertificateViews::CertificateDetail* detail() const { return detail_; }
    // The deferral of that pane, when it was deferred.
    FirstFrameDeferred* deferredDetail() const { return deferredDetail_; }
    CertificateViews::DropHighlight* dropHighlight() const { return highlight_; }
    QShortcut* openShortcut() const { return openShortcut_; }

    // "Open Certificate…": the open panel, which deletes itself when closed;
    // the file chosen is imported.
    QFileDialog* openCertificate();
    // Reads the file (no question asked, refused above 2,000,000 bytes, a
    // folder or anything but a regular file, with the alerts of the file
    // commands) and loads its bytes into the state.
    void importCertificate(const QString& path);
    // The first URL of a drop, when it is a local file, is imported; false
    // (nothing done) otherwise.
    bool handleDrop(const QMimeData* data);
    // The report of the selected certificate at the current time, concealed
    // when it reads as sensitive.
    void copyReport();

public slots:
    void refresh();

signals:
    // An import handed its bytes to the state (tests wait for it).
    void certificateImported();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();

    void setDropTargeted(bool targeted);
    void watchDrops(QWidget* widget);
    void refreshPicker(const CertOutput& output);
    QWidget* ensureDetailPage();

    CertificateState& state_;
    CertificateViews::Clock clock_;
    ChromeButton* open_;
    QComboBox* picker_;
    WorkingLabel* workingLabel_;
    ChromeButton* copyReport_;
    InputPane* input_;
    QStackedWidget* pages_;
    QWidget* placeholder_;
    QStackedWidget* placeholderContent_;
    QWidget* errorPage_;
    ErrorLabel* error_;
    EmptyHint* hint_;
    PaneHeader* placeholderHeader_;
    CertificateViews::CertificateDetail* detail_ = nullptr;
    FirstFrameDeferred* deferredDetail_ = nullptr;
    QWidget* detailPage_ = nullptr;
    CertificateViews::DropHighlight* highlight_;
    QShortcut* openShortcut_;
    LiveCompute<CertificateState>* compute_;
    // The fingerprints the picker lists, so it is refilled only when they change.
    std::vector<std::string> pickerIDs_;
    bool dropTargeted_ = false;
};

}  // namespace tinkerdesk
