#pragma once
// The metadata screen: the filter, Strip & Save and the JSON copy above the
// shown image and its sections of tags, and the status line. Built once;
// the rows are made once per loaded image, and the filter only shows and
// hides them, so a keystroke lays out nothing new.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "Tinkerdesk/ImagePack/ImageEXIFState.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tinkerdesk {

class ChromeMenuButton;
class CopyButton;
class ImagePreviewCanvas;
class PaneHeader;
class PaneIconButton;
class QuietEmptyState;
class StatusLine;
class ValueRow;
class WorkingLabel;

class ImageEXIFView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 150;

    explicit ImageEXIFView(ImageEXIFState& state, QWidget* parent = nullptr);

    ImageEXIFState& state() const { return *state_; }
    QString statusSummary() const;
    void saveJSON();

    // For tests.
    QLineEdit* filterField() const { return filter_; }
    ChromeMenuButton* stripMenu() const { return strip_; }
    QAction* stripLocationAction() const { return stripLocation_; }
    QAction* stripAllAction() const { return stripAll_; }
    CopyButton* copyButton() const { return copy_; }
    PaneIconButton* saveButton() const { return save_; }
    PaneHeader* metadataHeader() const { return header_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QLabel* noMatchLabel() const { return noMatch_; }
    QPushButton* revealButton() const { return reveal_; }
    StatusLine* statusLine() const { return status_; }
    // The rows shown now, in order (tests).
    std::vector<const ValueRow*> visibleRows() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct SectionViews {
        std::string id;
        QWidget* box = nullptr;
        std::vector<std::pair<std::string, ValueRow*>> rows;
    };

    void refresh();
    void rebuildSections();
    void applyFilter();
    void refreshColours();
    void elideName();

    QPointer<ImageEXIFState> state_;
    QLineEdit* filter_;
    WorkingLabel* working_;
    ChromeMenuButton* strip_;
    QAction* stripLocation_;
    QAction* stripAll_;
    CopyButton* copy_;
    QStackedWidget* imageStack_;
    ImagePreviewCanvas* preview_;
    QLabel* name_;
    QString shownName_;
    QLabel* info_;
    QPushButton* reveal_;
    PaneHeader* header_;
    PaneIconButton* save_;
    QStackedWidget* metadataStack_;
    QuietEmptyState* empty_;
    QScrollArea* scroll_;
    QWidget* sectionsBox_;
    QVBoxLayout* sectionsLayout_;
    QLabel* noMatch_;
    std::vector<SectionViews> sectionViews_;
    std::uint64_t shownSections_ = 0;
    std::uint64_t shownPreview_ = 0;
    QString shownFilter_;
    StatusLine* status_;
};

}  // namespace tinkerdesk
