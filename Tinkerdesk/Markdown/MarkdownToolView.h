#pragma once
// The Markdown screen: the text beside its native preview or its HTML, or
// the preview alone, over the model's MarkdownState. The HTML can be copied
// and exported as a complete page.

#include <QWidget>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Markdown/MarkdownState.h"

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class CopyButton;
class ErrorLabel;
class InputPane;
class MarkdownPreview;
class ModeTabs;
class OutputPane;
class PaneHeader;
class ToolBarRow;
class WorkingLabel;

class MarkdownToolView final : public QWidget {
    Q_OBJECT

public:
    explicit MarkdownToolView(MarkdownState& state, QWidget* parent = nullptr);
    ~MarkdownToolView() override;

    MarkdownState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return modeTabs_; }
    ChromeButton* exportButton() const { return export_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return input_; }
    OutputPane* htmlPane() const { return html_; }
    QWidget* previewPane() const { return previewPane_; }
    PaneHeader* previewHeader() const { return previewHeader_; }
    CopyButton* previewCopyButton() const { return previewCopy_; }
    ErrorLabel* previewError() const { return previewError_; }
    MarkdownPreview* preview() const { return preview_; }

public slots:
    void refresh();
    // The button and Ctrl+S: the page is built from the text as it is now,
    // on the pool, while the save dialog is up; the file is written once
    // both are done. Nothing without text.
    void exportHTML();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();

    void showOutput();

    MarkdownState& state_;
    ModeTabs* modeTabs_;
    WorkingLabel* workingLabel_;
    ChromeButton* export_;
    AdaptiveSplit* split_;
    InputPane* input_;
    OutputPane* html_;
    QWidget* previewPane_;
    PaneHeader* previewHeader_;
    CopyButton* previewCopy_;
    ErrorLabel* previewError_;
    MarkdownPreview* preview_;
    LiveCompute<MarkdownState>* compute_;
};

}  // namespace tinkerdesk
