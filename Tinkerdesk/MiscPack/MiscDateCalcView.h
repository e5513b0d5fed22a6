#pragma once
// The date calculator screen: the mode tabs, the first date (and the second
// date, or the operation and the amount), and one of the empty states, the
// error or the mode's result below, all computed again on the GUI thread on
// every change and at every minute while the window is on screen. The
// widgets are made once; a change only rewrites their texts and picks the
// body that shows.

#include <QDateTime>
#include <QWidget>

#include <vector>

#include "Tinkerdesk/MiscPack/MiscDateCalcText.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class DataRow;
class ModeTabs;
class PackToolState;
class QuietEmptyState;
class SampleLink;
class StatusLine;
class ToolBarRow;

class MiscDateCalcView final : public QWidget {
    Q_OBJECT

public:
    // The body's pages, in the stack's order.
    enum class Page { emptyDate, emptySecond, error, between, facts, age };

    // now: the minute clock's time source (the system clock unless a test
    // steps its own).
    MiscDateCalcView(PackToolState& state, MiscDateCalcState& options, vantrell::VantrellDefaults& defaults,
                     TickingClock::TimeSource now = {}, QWidget* parent = nullptr);

    MiscDateCalcMode mode() const { return mode_; }
    const MiscDateCalcOutcome& outcome() const { return outcome_; }
    Page page() const;

    ModeTabs* modeTabs() const { return tabs_; }
    QLabel* helpView() const { return help_; }
    MiscLabeledField* firstField() const { return first_; }
    QPushButton* firstToday() const { return firstToday_; }
    QWidget* secondRow() const { return secondRow_; }
    MiscLabeledField* secondField() const { return second_; }
    QPushButton* secondToday() const { return secondToday_; }
    QWidget* amountRow() const { return amountRow_; }
    ModeTabs* operationPicker() const { return operation_; }
    MiscLineEdit* amountField() const { return amount_; }
    QStackedWidget* body() const { return body_; }
    QuietEmptyState* emptyState() const { return empty_; }
    QuietEmptyState* secondEmptyState() const { return secondEmpty_; }
    const std::vector<SampleLink*>& samples() const { return samples_; }
    const std::vector<SampleLink*>& secondSamples() const { return secondSamples_; }
    MiscErrorLine* errorLine() const { return error_; }
    // The headline and card of the page now shown (null on the other pages).
    MiscHeadline* headline() const;
    MiscCard* card() const;
    // The rows of the shown result card that are on screen, in order.
    std::vector<DataRow*> rows() const;
    StatusLine* statusLine() const { return status_; }
    MiscMinuteClock* clock() const { return clock_; }

public slots:
    // Reads the state, the options and the setting again and shows the
    // outcome at the clock's last time.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    QWidget* buildInputs();
    QWidget* buildAmountRow(QWidget* inputs);
    QStackedWidget* buildResultArea();

    struct ResultPage {
        QWidget* page = nullptr;
        MiscHeadline* headline = nullptr;
        MiscCard* card = nullptr;
        // Each row's look; a row whose font changes with the value (the
        // birthday greeting) has both looks, made the first time needed.
        struct Slot {
            DataRow* code = nullptr;
            DataRow* plain = nullptr;
        };
        std::vector<Slot> slots_;
    };

    QWidget* makeResultPage(ResultPage& page, const QString& axName, const QString& cardTitle);
    void showRows(ResultPage& page, const std::vector<MiscPackText::Row>& rows);
    void showOutcome();
    void setMode(MiscDateCalcMode mode);
    void applySample(const MiscPackText::DateCalcSample& sample);
    void recolorHelp();
    TimeZone zone() const;
    TimestampInstant now() const;

    PackToolState& state_;
    MiscDateCalcState& options_;
    vantrell::VantrellDefaults& defaults_;
    MiscDateCalcMode mode_ = MiscDateCalcMode::between;
    MiscDateCalcOutcome outcome_;
    QDateTime shownTime_;
    bool built_ = false;

    ModeTabs* tabs_ = nullptr;
    QLabel* help_ = nullptr;
    MiscLabeledField* first_ = nullptr;
    QPushButton* firstToday_ = nullptr;
    QWidget* secondRow_ = nullptr;
    MiscLabeledField* second_ = nullptr;
    QPushButton* secondToday_ = nullptr;
    QWidget* amountRow_ = nullptr;
    ModeTabs* operation_ = nullptr;
    MiscLineEdit* amount_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QuietEmptyState* empty_ = nullptr;
    QuietEmptyState* secondEmpty_ = nullptr;
    std::vector<SampleLink*> samples_;
    std::vector<SampleLink*> secondSamples_;
    MiscErrorLine* error_ = nullptr;
    ResultPage between_;
    ResultPage facts_;
    ResultPage age_;
    StatusLine* status_ = nullptr;
    MiscMinuteClock* clock_ = nullptr;
};

}  // namespace tinkerdesk
