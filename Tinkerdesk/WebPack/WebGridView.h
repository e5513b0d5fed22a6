#pragma once
// The CSS grid builder: track lists for columns and rows, gap sliders, and
// named areas painted on a live preview, in two-way sync with the grid's
// CSS in the code pane. The grid itself lives in the pack's builder model,
// so it outlives the screen; the brush and the new-area text do not.

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "Tinkerdesk/WebPack/WebBuilderSync.h"
#include "TinkerdeskKit/CSS/CSSGridBuilder.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace tinkerdesk {

class BarIconButton;
class PackToolState;
class StatusLine;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;
class WebGridAreaControls;
class WebGridPreview;
class WebGridTrackList;
class WebSection;
class WebSliderRow;

class WebGridView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int controlsWidth = 290;
    static inline const char* selector = ".grid";

    WebGridView(PackToolState& pack, WebBuilderModel<CSSGridLayout>& builder, QWidget* parent = nullptr);
    ~WebGridView() override;

    PackToolState& pack() const { return pack_; }
    WebBuilderModel<CSSGridLayout>& builder() const { return builder_; }
    WebBuilderSync<CSSGridLayout>& sync() const { return *sync_; }
    const std::string& brush() const { return brush_; }
    void setBrush(const std::string& brush);

    // Every edit of the screen goes through here: the complete new grid.
    void edit(CSSGridLayout layout);
    void choosePreset(int index);
    void clearAreas();
    void useExplicitColumns();

    QToolButton* presetsButton() const { return presets_; }
    QMenu* presetsMenu() const { return presetsMenu_; }
    QToolButton* clearAreasButton() const { return clearAreas_; }
    WebGridTrackList* columnsList() const { return columns_; }
    WebGridTrackList* rowsList() const { return rows_; }
    QWidget* autoColumnsBlock() const { return autoBlock_; }
    QLabel* autoColumnsText() const { return autoText_; }
    QPushButton* useExplicitColumnsButton() const { return useExplicit_; }
    WebGridAreaControls* areaControls() const { return areas_; }
    WebBuilderSplit* split() const { return split_; }
    // Built after the first frame (null before, with deferral on).
    WebGridPreview* preview() const { return preview_; }
    WebCodeTabs* codeTabs() const { return code_; }
    WebBuilderStatus* builderStatus() const { return status_; }
    StatusLine* areaStatus() const { return areaStatus_; }

public slots:
    void refresh();

private:
    void countsMayHaveChanged();

    PackToolState& pack_;
    WebBuilderModel<CSSGridLayout>& builder_;
    WebBuilderSync<CSSGridLayout>* sync_ = nullptr;
    std::string brush_ = "header";
    std::size_t seenColumns_;
    std::size_t seenRows_;

    QToolButton* presets_ = nullptr;
    QMenu* presetsMenu_ = nullptr;
    QToolButton* clearAreas_ = nullptr;
    WebGridTrackList* columns_ = nullptr;
    WebGridTrackList* rows_ = nullptr;
    QWidget* autoBlock_ = nullptr;
    QLabel* autoText_ = nullptr;
    QPushButton* useExplicit_ = nullptr;
    WebSliderRow* rowGap_ = nullptr;
    WebSliderRow* columnGap_ = nullptr;
    WebGridAreaControls* areas_ = nullptr;
    WebBuilderSplit* split_ = nullptr;
    WebGridPreview* preview_ = nullptr;
    WebCodeTabs* code_ = nullptr;
    WebBuilderStatus* status_ = nullptr;
    StatusLine* areaStatus_ = nullptr;
};

// One axis's track list: its section (titled with the count), the remove,
// add and set-all controls in the header, and one track field per track in
// adaptive columns. Fields are pooled: a count change shows or hides them.
class WebGridTrackList final : public QWidget {
    Q_OBJECT

public:
    // pluralTitle "Columns" or "Rows"; defaultTrack "1fr" or "auto".
    WebGridTrackList(QString pluralTitle, std::string defaultTrack, QWidget* parent = nullptr);

    void setTracks(const std::vector<std::string>& tracks);
    const std::vector<std::string>& tracks() const { return tracks_; }

    WebSection* section() const { return section_; }
    BarIconButton* removeButton() const { return remove_; }
    BarIconButton* addButton() const { return add_; }
    QToolButton* setAllButton() const { return setAll_; }
    QMenu* setAllMenu() const { return setAllMenu_; }
    std::vector<class WebTrackField*> visibleFields() const;

signals:
    void tracksEdited(const std::vector<std::string>& tracks);

private:
    QString pluralTitle_;
    std::string defaultTrack_;
    std::vector<std::string> tracks_;
    WebSection* section_;
    BarIconButton* remove_;
    BarIconButton* add_;
    QToolButton* setAll_;
    QMenu* setAllMenu_;
    class WebGridFieldGrid* grid_;
};

}  // namespace tinkerdesk
