#pragma once
// The Unix timestamp converter's screen. One value (a timestamp in any
// unit, another epoch's number, a date text or an expression such as
// "now + 2h") is read on the GUI thread and shown in every rendering, a
// custom pattern, the extra zones and the other epochs; several lines make
// a table converted on the pool. A clock ticks once a second: it advances
// the header's "now" and, for inputs that mention now, today, tomorrow or
// yesterday, the results, always in place.

#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class DisclosureSection;
class FirstFrameDeferred;
class LiveComputeTask;
class PaneHeader;
class QuietEmptyState;
class ResultCard;
class TimestampBatchTable;
class TimestampState;
class TimestampToolOptions;
class TimestampZoneList;
class ToolScreen;
class WorkingLabel;

namespace TimestampText {

QString interpretationTitle(EpochInterpretation interpretation);        // "Apple Reference"
QString interpretationDescription(EpochInterpretation interpretation);  // the help texts' words
QString presetPattern(TimestampFormatPreset preset);
// The first preset whose pattern is the pattern, else "Formatted".
QString formattedLabel(const QString& pattern);
// Whether the pattern is the HTTP date's, which is written in GMT.
bool isHTTPDatePattern(const QString& pattern);
// Inputs that mention the current day or time tick every second.
bool isLive(const QString& input);
// "now 1700000000"
QString headerDetail(TimestampInstant now);
// "Apple Reference · 2054-11-15"
QString alternativeTitle(const TimestampAlternative& alternative, const TimeZone& zone);
// "3 rows", "1 row"
QString tableDetail(std::size_t rows);
// "2 of 3 converted" (nothing without rows), "first 5000 lines" (only at the cap)
StatusLineValues batchStatus(const std::vector<TimestampBatchRow>& rows);
QString wholeSeconds(TimestampInstant instant);
QString wholeMilliseconds(TimestampInstant instant);

inline const QString inputTitle = QStringLiteral("Input");
inline const QString nowTitle = QStringLiteral("Now");
inline const QString nowHelp = QStringLiteral("Insert the current time (click), or choose a format");
inline const QString pasteTitle = QStringLiteral("Paste");
inline const QString pasteAccessibleLabel = QStringLiteral("Paste into timestamp input");
inline const QString clearTitle = QStringLiteral("Clear");
inline const QString clearAccessibleLabel = QStringLiteral("Clear timestamp input");
inline const QString inputPlaceholder = QStringLiteral("1700000000, 2026-11-11 10:00 or now + 90m");
inline const QString inputAccessibleLabel = QStringLiteral("Timestamp, date or expression");
inline const QString numbersHelp = QStringLiteral("How bare numbers are read");
inline const QString numbersAccessibleLabel = QStringLiteral("Read numbers as");
inline const QString syntaxHelp = QStringLiteral(
    "Add or subtract s, m, h, d or w (now + 90m, 2026-11-11 - 30d). Multiply or divide numbers. Commas, underscores "
    "and spaces in numbers are ignored. Several lines make a table.");
inline const QString emptyTitle = QStringLiteral("Enter a timestamp, date or expression");
inline const QString notUnderstoodTitle = QStringLiteral("Not a timestamp, date or expression");
inline const QString notUnderstoodHint = QStringLiteral("Try 1700000000, 2024-05-01T10:00:00Z or now + 2h");
inline const QString couldAlsoBe = QStringLiteral("Could also be");
inline const QString formatTitle = QStringLiteral("Format");
inline const QString formatPlaceholder = QStringLiteral("ICU pattern");
inline const QString formatHelp = QStringLiteral("ICU date pattern, e.g. EEE, d MMM yyyy HH:mm");
inline const QString formatAccessibleLabel = QStringLiteral("Custom date format pattern");
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString otherEpochsTitle = QStringLiteral("Other epochs");
inline const QString tableTitle = QStringLiteral("Table");
inline const QString copyTSVTitle = QStringLiteral("Copy as TSV");
inline const QString copyTSVHelp = QStringLiteral("Copy the table as tab-separated values");
inline const QString showOtherEpochsKey = QStringLiteral("timestamp.showOtherEpochs");
inline const QString isoPattern = QStringLiteral("yyyy-MM-dd'T'HH:mm:ssXXXXX");

}  // namespace TimestampText

class TimestampToolView final : public QWidget {
    Q_OBJECT

public:
    enum class Content { empty, notUnderstood, results, batch };

    // defaults: the store of "timestamp.showOtherEpochs"; nullptr for the
    // standard one. zone: the zone results are shown in; the system's when
    // not given.
    TimestampToolView(TimestampState& state, TimestampToolOptions& options,
                      vantrell::VantrellDefaults* defaults = nullptr, std::optional<TimeZone> zone = std::nullopt,
                      QWidget* parent = nullptr);
    ~TimestampToolView() override;

    TimestampState& state() const { return state_; }
    TimestampToolOptions& options() const { return options_; }
    Content content() const { return content_; }
    const std::optional<TimestampEvaluation>& evaluation() const { return evaluation_; }
    const std::vector<TimestampBatchRow>& batchRows() const { return batchRows_; }
    bool isBatchWorking() const { return batchWorking_; }
    LiveComputeTask& batchTask() const { return *batchTask_; }

    // One clock tick: the header, and the results of a live input, in place.
    void tick();
    // The Paste button over the clipboard's text.
    void pasteText(const std::optional<QString>& text);
    // The Now button and its menu's items.
    void insertNow();
    void insertNowMilliseconds();
    void insertNowISO();
    void copyNow();
    void copyTSV();

    PaneHeader* header() const { return header_; }
    QToolButton* nowButton() const { return now_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }
    QPlainTextEdit* inputField() const { return input_; }
    QComboBox* interpretationPicker() const { return interpretation_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QWidget* notUnderstoodView() const { return notUnderstood_; }
    StatusLine* notUnderstoodStatus() const { return notUnderstoodStatus_; }
    QWidget* resultsView() const { return results_; }
    // The results' parts below are null until the first frame is drawn.
    FirstFrameDeferred* deferredResults() const { return deferredResults_; }
    const std::vector<QPushButton*>& alternativeButtons() const { return alternativeButtons_; }
    QWidget* alternativesRow() const { return alternatives_; }
    const std::vector<DataRow*>& mainRows() const { return mainRows_; }
    QLineEdit* formatField() const { return format_; }
    QToolButton* presetsButton() const { return presets_; }
    DataRow* formattedRow() const { return formatted_; }
    TimestampZoneList* zoneList() const { return zones_; }
    DisclosureSection* otherEpochs() const { return otherEpochs_; }
    const std::vector<DataRow*>& epochRows() const { return epochRows_; }
    StatusLine* resultsStatus() const { return resultsStatus_; }
    // The batch panel and its parts: null until the input first has several lines.
    QWidget* batchPanel() const { return batch_; }
    PaneHeader* tableHeader() const { return tableHeader_; }
    WorkingLabel* workingLabel() const { return working_; }
    QPushButton* copyTSVButton() const { return copyTSV_; }
    TimestampBatchTable* batchTable() const { return table_; }
    StatusLine* batchStatus() const { return batchStatus_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    PaneHeader* buildHeader();
    QWidget* buildInputRow();
    QuietEmptyState* buildEmptyState();
    QWidget* buildNotUnderstood();
    TimestampInstant now() const;
    void showResults(const TimestampEvaluation& evaluation);
    void rebuildAlternatives(const TimestampEvaluation& evaluation);
    void refreshFormat(const TimestampEvaluation& evaluation);
    void refreshEpochs();
    void startBatch();
    void fitInput();
    void recolor();
    QWidget* makeResults();
    QWidget* makeBatchPanel();

    TimestampState& state_;
    TimestampToolOptions& options_;
    vantrell::VantrellDefaults& defaults_;
    TimeZone zone_;
    Content content_ = Content::empty;
    std::optional<TimestampEvaluation> evaluation_;
    std::vector<TimestampAlternative> alternativesShown_;
    std::vector<TimestampBatchRow> batchRows_;
    bool batchWorking_ = false;
    std::optional<std::pair<QString, EpochInterpretation>> batchKey_;
    LiveComputeTask* batchTask_;
    QTimer clock_;

    PaneHeader* header_;
    QToolButton* now_;
    QPushButton* paste_;
    QPushButton* clear_;
    QPlainTextEdit* input_;
    QComboBox* interpretation_;
    QLabel* help_;
    QuietEmptyState* empty_;
    QWidget* notUnderstood_;
    StatusLine* notUnderstoodStatus_;
    FirstFrameDeferred* deferredResults_;
    QWidget* results_;
    QWidget* alternatives_ = nullptr;
    QVBoxLayout* resultsLayout_ = nullptr;
    std::vector<QPushButton*> alternativeButtons_;
    std::vector<DataRow*> mainRows_;
    QLabel* formatCaption_ = nullptr;
    QLineEdit* format_ = nullptr;
    QToolButton* presets_ = nullptr;
    ResultCard* formatCard_ = nullptr;
    DataRow* formatted_ = nullptr;
    QString formattedLabel_;
    TimestampZoneList* zones_ = nullptr;
    DisclosureSection* otherEpochs_ = nullptr;
    std::vector<DataRow*> epochRows_;
    StatusLine* resultsStatus_ = nullptr;
    ToolScreen* screen_ = nullptr;
    QWidget* batch_ = nullptr;
    PaneHeader* tableHeader_ = nullptr;
    WorkingLabel* working_ = nullptr;
    QPushButton* copyTSV_ = nullptr;
    TimestampBatchTable* table_ = nullptr;
    StatusLine* batchStatus_ = nullptr;
};

}  // namespace tinkerdesk
