#pragma once
// The JSON Schema Validator tool's screen: a JSON document on one side and a
// JSON Schema on the other, validated as either changes, with a verdict chip
// and the list of errors by path; picking an error marks the offending value
// in the JSON. The screen computes nothing itself: it lays out the chrome
// over the tool's PackToolState and JSONPackValidateState and keeps the
// state's output following both through the JSON pack live helper, whose
// superseded runs stop through their token.

#include <QWidget>

#include <optional>

#include "Tinkerdesk/Chrome/PackIssueList.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/JSONPack/JSONPackLive.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateState.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class PackToolState;
class QuietEmptyState;
class StatusChip;
class StatusLine;
class ToolBarRow;
class WorkingLabel;

class JSONPackValidateView final : public QWidget {
    Q_OBJECT

public:
    using Live = JSONPackLiveModifier<JSONPackValidateState::Inputs, JSONPackValidateState::Output>;

    static constexpr double sideBySideWidth = 500;

    JSONPackValidateView(PackToolState& io, JSONPackValidateState& state, QWidget* parent = nullptr);
    ~JSONPackValidateView() override;

    PackToolState& io() const { return io_; }
    JSONPackValidateState& state() const { return state_; }
    bool working() const;
    Live& live() const { return *live_; }

    StatusChip* verdictChip() const { return chip_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* jsonPane() const { return jsonPane_; }
    InputPane* schemaPane() const { return schemaPane_; }
    PackIssueList* issueList() const { return issues_; }
    QWidget* emptyPanel() const { return emptyPanel_; }
    QuietEmptyState* emptyState() const { return emptyState_; }
    StatusLine* statusLine() const { return statusLine_; }
    // How often the highlight was looked up in the instance text.
    int highlightLookups() const { return highlightLookups_; }
    // How often the JSON text was turned into UTF-8 for a lookup.
    int instanceConversions() const { return instanceConversions_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    StatusLine* buildStatusLine();

    PackToolState& io_;
    JSONPackValidateState& state_;
    Live* live_;
    ToolBarRow* toolbar_;
    StatusChip* chip_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    AdaptiveSplit* split_;
    InputPane* jsonPane_;
    InputPane* schemaPane_;
    QStackedWidget* errorArea_;
    QWidget* emptyPanel_;
    QuietEmptyState* emptyState_;
    PackIssueList* issues_;
    StatusLine* statusLine_;
    quint64 shownRevision_ = ~quint64(0);
    // The highlight of the last lookup and what it was looked up for: the
    // pointer is followed through the text once per pick or edit, not per paint.
    struct HighlightKey {
        quint64 outputRevision;
        quint64 instanceRevision;
        std::optional<std::int64_t> selected;
        friend bool operator==(const HighlightKey&, const HighlightKey&) = default;
    };
    std::optional<HighlightKey> highlightKey_;
    std::optional<SourceError> highlight_;
    int highlightLookups_ = 0;
    int instanceConversions_ = 0;
};

}  // namespace tinkerdesk
