#pragma once
// The QR generator screen: a text (typically a web address) becomes a QR code
// previewed live in the chosen colours, copied as an image or exported as a
// PNG at one of four sizes, over the model's QRState.

#include <QImage>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QR/QRState.h"

class QColorDialog;
class QComboBox;
class QShortcut;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

namespace QRViews {
class ActionRow;
class PreviewBox;
class SwatchButton;
}  // namespace QRViews

class QRCodeToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr double sideBySideWidth = 520;

    // modeTabs, when given, comes first in the tool bar (the QR tool's
    // container passes the tabs that switch to the reader).
    explicit QRCodeToolView(QRState& state, QWidget* modeTabs = nullptr, QWidget* parent = nullptr);
    ~QRCodeToolView() override;

    QRState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    ToolBarRow* toolBar() const { return toolbar_; }
    QWidget* modeTabs() const { return modeTabs_; }
    QComboBox* levelPicker() const { return levelPicker_; }
    QRViews::SwatchButton* foregroundSwatch() const { return foreground_; }
    QRViews::SwatchButton* backgroundSwatch() const { return background_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return input_; }
    StatusLine* statusLine() const { return status_; }
    QRViews::PreviewBox* previewBox() const { return preview_; }
    QRViews::ActionRow* actionRow() const { return actions_; }
    QComboBox* sizePicker() const { return sizePicker_; }
    ChromeButton* copyButton() const { return copy_; }
    ChromeButton* exportButton() const { return export_; }
    QShortcut* exportShortcut() const { return exportShortcut_; }
    // The pickers, once opened.
    QColorDialog* foregroundDialog() const { return foregroundDialog_; }
    QColorDialog* backgroundDialog() const { return backgroundDialog_; }

public slots:
    void refresh();
    // Renders afresh at the export size and puts the picture on the
    // clipboard; nothing without a code.
    void copyImage();
    // Renders afresh, encodes the PNG, then asks where to write it.
    void exportPNG();
    void openForegroundPicker();
    void openBackgroundPicker();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();
    QWidget* buildTextColumn();
    QWidget* buildPreviewColumn();

    QColorDialog* makeColorDialog(bool withOpacity);

    QRState& state_;
    QWidget* modeTabs_;
    ToolBarRow* toolbar_;
    QComboBox* levelPicker_;
    QRViews::SwatchButton* foreground_;
    QRViews::SwatchButton* background_;
    WorkingLabel* workingLabel_;
    AdaptiveSplit* split_;
    InputPane* input_;
    StatusLine* status_;
    QRViews::PreviewBox* preview_;
    QRViews::ActionRow* actions_;
    QComboBox* sizePicker_;
    ChromeButton* copy_;
    ChromeButton* export_;
    QShortcut* exportShortcut_;
    QColorDialog* foregroundDialog_ = nullptr;
    QColorDialog* backgroundDialog_ = nullptr;
    LiveCompute<QRState>* compute_ = nullptr;
};

}  // namespace tinkerdesk
