#pragma once
// The Base64 image screen: pasted Base64, data: URIs and CSS url() values
// shown as a picture with its facts; image files chosen or dropped become a
// data: URI in the input; the decoded bytes copied as a URI or a CSS value,
// or saved, over the model's Base64ImageState.

#include <QString>
#include <QWidget>

#include "Tinkerdesk/Base64Image/Base64ImageState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QFileDialog;
class QShortcut;

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class InputPane;
class PaneHeader;
class ToolBarRow;
class WorkingLabel;

namespace Base64ImageViews {
class PreviewBox;
}

class Base64ImageToolView final : public QWidget {
    Q_OBJECT

public:
    explicit Base64ImageToolView(Base64ImageState& state, QWidget* parent = nullptr);
    ~Base64ImageToolView() override;

    Base64ImageState& state() const { return state_; }
    bool working() const { return compute_->working(); }

    ChromeButton* encodeButton() const { return encode_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* copyURIButton() const { return copyURI_; }
    ChromeButton* copyCSSButton() const { return copyCSS_; }
    ChromeButton* saveButton() const { return save_; }
    InputPane* inputPane() const { return input_; }
    PaneHeader* previewHeader() const { return header_; }
    Base64ImageViews::PreviewBox* previewBox() const { return preview_; }
    QShortcut* openShortcut() const { return openShortcut_; }
    QShortcut* saveShortcut() const { return saveShortcut_; }

    // "Encode Image…": the open panel for an image, SVG or PDF file; the file
    // chosen is encoded. The panel deletes itself when closed.
    QFileDialog* chooseFile();
    // Reads the file (no question asked, refused above 10,000,000 bytes,
    // with the alerts of the file commands) and sets the input to its data:
    // URI; a refused or failed read leaves the input alone.
    void encodeFile(const QString& path);
    void copyDataURI();
    void copyCSSValue();
    // The save panel for the decoded bytes as they are now.
    void save();

public slots:
    void refresh();

signals:
    // An encode has set the input (tests wait for it).
    void fileEncoded();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildPanes();

    Base64ImageState& state_;
    ChromeButton* encode_;
    WorkingLabel* workingLabel_;
    ChromeButton* copyURI_;
    ChromeButton* copyCSS_;
    ChromeButton* save_;
    InputPane* input_;
    PaneHeader* header_;
    Base64ImageViews::PreviewBox* preview_;
    QShortcut* openShortcut_;
    QShortcut* saveShortcut_;
    LiveCompute<Base64ImageState>* compute_;
};

}  // namespace tinkerdesk
