#pragma once
// The screen of the main JSON tool: JSON typed or pasted on the left is
// formatted or minified live on the right, shown as highlighted text or as
// a browsable tree, optionally filtered through the filter bar, and can be
// fetched from a URL or a curl command (Ctrl+U). The screen computes
// nothing itself: it lays out the tool chrome over the model's JSONState,
// keeps the state's output following its input through LiveCompute, and
// owns the live filter run and the tree model it feeds while it is shown.

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QShortcut;
class QStackedWidget;

namespace tinkerdesk {

class AdaptiveSplit;
class InputPane;
class JSONEmptyStateView;
class JSONFetchSheet;
class JSONFilterBar;
class JSONFilterRun;
class JSONRepairsButton;
class JSONSavedFilterStore;
class JSONTreeModel;
class JSONTreePane;
class LiveComputeBase;
class ModeTabs;
class OutputPane;
class PaneIconButton;
class ToolBarRow;
class WorkingLabel;

// What the screen shows for a state, as plain values.
namespace JSONFormatterText {
// The filter result's text while a filter is in force (empty until its first
// result), else the formatted text.
QString shownText(const JSONState& state);
// That text's UTF-8 size.
std::size_t shownTextBytes(const JSONState& state);
// "Filtered", "Minified", "Formatted", "Array" or "NDJSON".
QString outputTitle(const JSONState& state);
// "Filtered output", "Minified output" or "Formatted output".
QString outputAccessibleLabel(const JSONState& state);
// Whether the text output is plain (jq's raw strings) rather than JSON.
bool outputIsPlain(const JSONState& state);
// "Valid JSON · 1,204 values", "3 documents · 7 values"; nothing for an
// error or a result without a document.
std::optional<QString> validitySummary(const JSONFormatResult& result, const QLocale& locale = QLocale());
// The status line: the filter's summary or error over the document's
// validity while a filter is in force, else the validity or the located error.
StatusLineValues statusValues(const JSONState& state, const QLocale& locale = QLocale());
// The repairs button is shown for a result without error that repaired something.
bool showsRepairs(const JSONFormatResult& result);
// "Switch to Lenient" is shown when strict parsing failed where lenient would not.
bool showsSwitchToLenient(const JSONFormatResult& result);

QString parsingTitle(JSONParsingMode parsing);  // "Lenient", "Strict"
QString parsingHelp(JSONParsingMode parsing);
QString parsingAccessibleLabel(JSONParsingMode parsing);
inline const QString emptyMessage = QStringLiteral("Paste JSON on the left to format it");
inline const QString switchToLenient = QStringLiteral("Switch to Lenient");
inline const QString switchToLenientHelp = QStringLiteral("Lenient mode can repair this input");
inline const QString fetchHelp = QStringLiteral("Open URL or cURL\u2026 (Ctrl+U)");
inline const QString fetchAccessibleLabel = QStringLiteral("Open JSON from a URL or cURL command");
}  // namespace JSONFormatterText

// The toolbar menu of how input is parsed: its label is the mode's name;
// it chooses lenient or strict and, while lenient, how NaN and Infinity
// come out.
class JSONParsingMenu final : public ChromeMenuButton {
    Q_OBJECT

public:
    explicit JSONParsingMenu(JSONState& state, QWidget* parent = nullptr);

    // The menu's entries as it opens now ("" for a separator, submenus as
    // "title >" followed by their entries indented by two spaces).
    QStringList entries();

public slots:
    void refresh();

private:
    void rebuild();

    JSONState& state_;
};

class JSONFormatterScreen final : public QWidget {
    Q_OBJECT

public:
    // The split lays the panes side by side from this width on.
    static constexpr double sideBySideWidth = 500;
    static constexpr double paneMinimumWidth = 240;
    static constexpr double paneMinimumHeight = 120;
    static constexpr int outputSpacing = 4;
    static constexpr int statusSpacing = 8;

    // Over the window model's state and the application's saved filters.
    explicit JSONFormatterScreen(JSONState& state, QWidget* parent = nullptr);
    // The same with another saved-filter store (tests); both must outlive
    // the screen.
    JSONFormatterScreen(JSONState& state, JSONSavedFilterStore& saved, QWidget* parent = nullptr);
    ~JSONFormatterScreen() override;

    JSONState& state() const { return state_; }
    JSONTreeModel& tree() const { return *tree_; }
    JSONFilterRun& filterRun() const { return *filterRun_; }
    // The formatting's busy flag (an input above the live-compute threshold).
    bool working() const;
    // A large filter run is in flight.
    bool filtering() const;

    // The sample action of the empty states.
    void loadSample();
    // Ctrl+U: the fetch sheet over this screen's window (one at a time).
    void openFetch();
    // The sheet while it is open, else null.
    JSONFetchSheet* fetchSheet() const;
    // What the fetch sheet's Open does: pretty output, then the text as input.
    void openFetched(const QString& text);

    // The pieces, for tests and snapshots.
    ToolBarRow* toolbar() const { return toolbar_; }
    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* indentPicker() const { return indent_; }
    QCheckBox* sortKeysToggle() const { return sortKeys_; }
    JSONParsingMenu* parsingMenu() const { return parsingMenu_; }
    // Null until an input of several documents is first formatted.
    ModeTabs* linesTabs() const { return linesTabs_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ModeTabs* outputViewTabs() const { return outputViewTabs_; }
    AdaptiveSplit* split() const { return split_; }
    InputPane* inputPane() const { return inputPane_; }
    PaneIconButton* fetchButton() const { return fetchButton_; }
    OutputPane* outputPane() const { return outputPane_; }
    JSONEmptyStateView* emptyState() const { return emptyState_; }
    // Null until the tree view is first chosen.
    JSONTreePane* treePane() const { return treePane_; }
    JSONFilterBar* filterBar() const { return filterBar_; }
    StatusLine* statusLine() const { return statusLine_; }
    JSONRepairsButton* repairsButton() const { return repairs_; }
    QPushButton* switchToLenientButton() const { return lenient_; }

public slots:
    void refresh();

signals:
    // The fetch sheet was asked for (emitted before it opens).
    void fetchRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    InputPane* buildInputPane();
    QWidget* buildOutputSide();
    QWidget* buildStatusRow();
    void placeEmptyState();
    void ensureLinesTabs();
    void ensureTreePane();

    JSONState& state_;
    JSONSavedFilterStore& saved_;
    JSONTreeModel* tree_;
    LiveComputeBase* compute_;
    JSONFilterRun* filterRun_;

    ToolBarRow* toolbar_;
    ModeTabs* modeTabs_;
    QComboBox* indent_;
    QCheckBox* sortKeys_;
    JSONParsingMenu* parsingMenu_;
    ModeTabs* linesTabs_ = nullptr;
    WorkingLabel* workingLabel_;
    ModeTabs* outputViewTabs_;
    AdaptiveSplit* split_;
    InputPane* inputPane_;
    PaneIconButton* fetchButton_;
    QShortcut* fetchShortcut_;
    QWidget* outputSide_;
    QStackedWidget* outputStack_;
    QWidget* textPage_;
    OutputPane* outputPane_;
    JSONEmptyStateView* emptyState_;
    JSONTreePane* treePane_ = nullptr;
    JSONFilterBar* filterBar_;
    StatusLine* statusLine_;
    JSONRepairsButton* repairs_;
    QPushButton* lenient_;
    QPointer<JSONFetchSheet> fetchSheet_;
    QString shown_;
    std::size_t shownBytes_ = 0;
    bool shownDirty_ = true;
    bool shownForFilter_ = false;
};

}  // namespace tinkerdesk
