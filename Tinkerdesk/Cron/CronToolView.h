#pragma once
// The cron explainer's screen: a five-field expression or a macro, typed,
// pasted or picked from the presets, explained in one English sentence, a
// table of what each field matches and the next 5, 10 or 25 times it fires
// in the computer's time zone, each with its distance from now.
//
// The engine is cheap, so each refresh parses, describes and searches the
// runs on the GUI thread, against one "now" taken when it starts; nothing
// ticks, so the relative times are those of the last change. The widgets of
// all three bodies are made once and updated in place. The screen keeps
// nothing of its own: it reads and writes the window's CronState.

#include <QString>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Cron/CronText.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

class CopyButton;
class ModeTabs;
class PaneHeader;
class QuietEmptyState;
class ResultCard;
class ToolScreen;
class SampleLink;
class StatusLine;

class CronToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int maximumRuns = 25;
    static constexpr int numberColumnWidth = 24;

    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit CronToolView(CronState& state, QWidget* parent = nullptr);
    ~CronToolView() override;

    CronState& state() const { return state_; }

    // The formatter of run dates, shared by every cron screen: made on first
    // use and again only when the locale or the zone asked for differ from
    // the last ones.
    static const LocaleDateFormat& runDateFormatter(const QLocale& locale, const TimeZone& zone);

    // Where "now" comes from: the system clock unless a test gives another.
    void setClock(Clock clock);

    // The "Paste" button, over the given clipboard text.
    void pasteText(const std::optional<QString>& text);

    // The body shown now.
    CronText::Body body() const { return body_; }

    QLineEdit* inputField() const { return input_; }
    QPushButton* presetsButton() const { return presets_; }
    QMenu* presetsMenu() const { return presetsMenu_; }
    QPushButton* pasteButton() const { return paste_; }

    // The invalid and the prompt bodies are made the first time they show
    // (null until then); the valid body makes its run rows as the count asks
    // and keeps them.
    QuietEmptyState* invalidState() const { return invalidState_; }
    StatusLine* invalidStatus() const { return invalidStatus_; }
    QuietEmptyState* promptState() const { return promptState_; }
    const std::vector<SampleLink*>& sampleLinks() const { return samples_; }

    QLabel* descriptionLabel() const { return description_; }
    CopyButton* descriptionCopy() const { return descriptionCopy_; }
    ResultCard* fieldCard() const { return fieldCard_; }
    struct FieldRow {
        QLabel* name;
        QLabel* value;
        QLabel* matches;
    };
    const std::array<FieldRow, 5>& fieldRows() const { return fieldRows_; }
    PaneHeader* runsHeader() const { return runsHeader_; }
    ModeTabs* runCountTabs() const { return runCountTabs_; }
    QScrollArea* runsScroll() const { return runsScroll_; }
    struct RunRowViews {
        QWidget* row;
        QLabel* number;
        QLabel* date;
        QLabel* relative;
    };
    const std::vector<RunRowViews>& runRowViews() const { return runRows_; }
    // The rows shown now, as written.
    const std::vector<CronText::RunRow>& shownRuns() const { return shownRuns_; }
    // Null until a schedule first never fires.
    StatusLine* neverFiresStatus() const { return neverFires_; }

public slots:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeInvalidBody();
    void makeNeverFires();
    QWidget* makePromptBody();
    QWidget* makeValidBody();
    // The valid body's parts, each built once by makeValidBody.
    QWidget* buildDescriptionRow();
    ResultCard* buildFieldTable();
    PaneHeader* buildRunsHeader();
    QScrollArea* buildRuns();
    void makeRunRows(std::size_t count);
    void refreshValid(const CronExpression& expression, std::chrono::system_clock::time_point now);
    void recolor();

    CronState& state_;
    Clock clock_;
    ToolScreen* screen_ = nullptr;
    CronText::Body body_ = CronText::Body::valid;
    QLineEdit* input_;
    QPushButton* presets_;
    QMenu* presetsMenu_;
    QPushButton* paste_;
    QWidget* invalidBody_ = nullptr;
    QWidget* promptBody_ = nullptr;
    QWidget* validBody_;
    QuietEmptyState* invalidState_ = nullptr;
    StatusLine* invalidStatus_ = nullptr;
    QuietEmptyState* promptState_ = nullptr;
    std::vector<SampleLink*> samples_;
    QLabel* description_ = nullptr;
    CopyButton* descriptionCopy_ = nullptr;
    ResultCard* fieldCard_ = nullptr;
    std::array<QLabel*, 3> tableHeaders_{};
    std::array<FieldRow, 5> fieldRows_{};
    PaneHeader* runsHeader_ = nullptr;
    ModeTabs* runCountTabs_ = nullptr;
    QScrollArea* runsScroll_ = nullptr;
    QVBoxLayout* runsLayout_ = nullptr;
    std::vector<RunRowViews> runRows_;
    std::vector<CronText::RunRow> shownRuns_;
    StatusLine* neverFires_ = nullptr;
    QWidget* neverFiresSpacer_ = nullptr;
};

}  // namespace tinkerdesk
