#pragma once
// The curl-to-code screen: a pasted curl command written as Swift,
// JavaScript or Python, with a one-line summary of the request under the
// command, and Run, which sends the command through the JSON fetch sheet.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

class QAction;
class QLabel;
class QSplitter;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class ChromeButton;
class InputPane;
class JSONFetchElidedLabel;
class JSONFetchSheet;
class ModeTabs;
class OutputPane;
class WorkingLabel;

// The request's method on a capsule of the product accent, in white.
class CurlMethodPill final : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalInset = 6;
    static constexpr int verticalInset = 2;

    explicit CurlMethodPill(QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

// The parsed request in one row: method, address, counts and, when options
// were left out, the orange info symbol that lists them. One element for
// assistive technologies.
class RequestSummary final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int minimumSpacer = 4;
    static constexpr int symbolSide = 14;

    explicit RequestSummary(QWidget* parent = nullptr);

    void setRequest(const CurlRequest& request);
    const std::optional<CurlRequest>& request() const { return request_; }

    CurlMethodPill* methodPill() const { return method_; }
    JSONFetchElidedLabel* urlLabel() const { return url_; }
    QLabel* countsLabel() const { return counts_; }
    QLabel* notesSymbol() const { return notes_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolor();

    std::optional<CurlRequest> request_;
    CurlMethodPill* method_;
    JSONFetchElidedLabel* url_;
    QLabel* counts_;
    QLabel* notes_;
};

class CurlToolView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int toolbarSpacing = 12;
    static constexpr int commandSpacing = 6;
    static constexpr int commandMinimumHeight = 130;
    static constexpr int commandIdealHeight = 170;
    static constexpr int outputMinimumHeight = 180;
    static constexpr int splitGap = 6;

    // defaults: the window's store, where the fetch sheet keeps the hosts
    // the user confirmed.
    CurlToolView(CurlState& state, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    ~CurlToolView() override;

    CurlState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    // True while the fetch sheet is up.
    bool showsRun() const;
    JSONFetchSheet* fetchSheet() const;

    ModeTabs* targetTabs() const { return targetTabs_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    ChromeButton* runButton() const { return run_; }
    QAction* runAction() const { return runAction_; }
    QSplitter* splitter() const { return splitter_; }
    InputPane* inputPane() const { return input_; }
    RequestSummary* summary() const { return summary_; }
    OutputPane* outputPane() const { return output_; }

public slots:
    void refresh();
    // Run: the fetch sheet over the command, sending at once. Does nothing
    // while the command has not parsed.
    void runRequest();

private:
    // The screen's parts, each built once by the constructor.
    QWidget* buildToolbar();
    // The command with its summary over the code, with a divider between.
    QSplitter* buildSplitter();
    QWidget* buildCommand();
    QWidget* buildCode();

    CurlState& state_;
    vantrell::VantrellDefaults& defaults_;
    ModeTabs* targetTabs_;
    WorkingLabel* workingLabel_;
    ChromeButton* run_;
    QAction* runAction_;
    QSplitter* splitter_;
    InputPane* input_;
    RequestSummary* summary_;
    OutputPane* output_;
    LiveCompute<CurlState>* compute_;
    QPointer<JSONFetchSheet> fetchSheet_;
    // The result on show, so a refresh that changes neither it nor the
    // target does not hand the editor the same text again.
    std::uint64_t outputGeneration_ = 1;
    std::uint64_t shownGeneration_ = 0;
    std::optional<CurlTarget> shownTarget_;
};

}  // namespace tinkerdesk
