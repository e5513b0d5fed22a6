#pragma once
// The SCSS / LESS formatter's screen: a stylesheet typed or pasted on one
// side is beautified or minified on the other as the user types, with the
// dialect it was recognised as and the saving or line count below. The text
// lives in the tool's PackToolState, the five options in the settings store
// (shared by every window); the last result lives with the screen.
//
// The formatter runs on the live compute pool through one LiveComputeTask,
// keyed by the input's revision and the options, so a keystroke in a
// megabyte compares integers, not texts. Each new key supersedes the run
// before it and cancels its token, which the formatter polls.

#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>
#include <utility>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"

class QComboBox;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class InputPane;
class LiveComputePool;
class LiveComputeTask;
class ModeTabs;
class OutputPane;
class PackOptionsMenu;
class PackToolState;
class StatusChip;
class StatusLine;
class WorkingLabel;

class WebSCSSView final : public QWidget {
    Q_OBJECT

public:
    // One computation: the text (by its owner's revision, which alone
    // stands for it in comparisons) and the five options.
    struct Key {
        quint64 revision = 0;
        QString text;
        bool minify = false;
        int indent = 2;
        bool blank = true;
        bool maps = true;
        bool bang = true;

        friend bool operator==(const Key& a, const Key& b) {
            return a.revision == b.revision && a.minify == b.minify && a.indent == b.indent && a.blank == b.blank &&
                   a.maps == b.maps && a.bang == b.bang;
        }
    };

    // What a run gives back: the result, its output as the pane shows it
    // (converted on the pool, not on the GUI thread) and its line count.
    struct Outcome {
        SCSSFormatResult result;
        QString output;
        int lineCount = 0;
        // The UTF-8 size of the text formatted, counted by the run.
        qint64 inputBytes = 0;
    };

    WebSCSSView(PackToolState& io, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    // The same on another pool with another quiet period (tests).
    WebSCSSView(PackToolState& io, vantrell::VantrellDefaults& defaults, LiveComputePool& pool,
                std::chrono::milliseconds quietPeriod, QWidget* parent = nullptr);
    ~WebSCSSView() override;

    // The formatter over one key, as the pool runs it.
    static Outcome compute(const Key& key, const CancellationToken& token);

    bool minify() const;
    void setMinify(bool minify);
    int indent() const;
    void setIndent(int indent);
    bool blankLines() const;
    void setBlankLines(bool on);
    bool expandMaps() const;
    void setExpandMaps(bool on);
    bool keepBang() const;
    void setKeepBang(bool on);

    Key key() const;
    const std::optional<SCSSFormatResult>& result() const { return result_; }
    bool working() const { return working_; }
    int lineCount() const { return lineCount_; }
    const LiveComputeTask& task() const { return *task_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    QComboBox* indentPicker() const { return indent_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    StatusChip* dialectChip() const { return dialect_; }
    PackOptionsMenu* beautifyOptions() const { return beautifyOptions_; }
    PackOptionsMenu* minifyOptions() const { return minifyOptions_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    void build();
    // Starts a run when the key differs from the latest run's.
    void keyMayHaveChanged();
    void start(Key key);
    void apply(Outcome outcome);

    PackToolState& io_;
    vantrell::VantrellDefaults& defaults_;
    LiveComputeTask* task_;
    std::optional<Key> key_;
    std::optional<SCSSFormatResult> result_;
    QString output_;
    bool working_ = false;
    int lineCount_ = 0;
    quint64 outcomeRevision_ = 0;
    quint64 shownRevision_ = ~quint64(0);
    // The UTF-8 size of the text the shown result was made from: a saving
    // is the result's over its own input.
    qint64 resultInputBytes_ = 0;

    ModeTabs* modeTabs_ = nullptr;
    QComboBox* indent_ = nullptr;
    WorkingLabel* workingLabel_ = nullptr;
    StatusChip* dialect_ = nullptr;
    PackOptionsMenu* beautifyOptions_ = nullptr;
    PackOptionsMenu* minifyOptions_ = nullptr;
    InputPane* inputPane_ = nullptr;
    OutputPane* outputPane_ = nullptr;
    StatusLine* statusLine_ = nullptr;
};

}  // namespace tinkerdesk
