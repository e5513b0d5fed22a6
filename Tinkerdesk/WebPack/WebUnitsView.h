#pragma once
// The CSS units screen: one text, two modes. "Convert Value" expresses one
// length in every unit, on the GUI thread (its input is at most 64
// characters); "Batch px → rem" rewrites every px length of a stylesheet in
// the background, keyed by BatchKey, so a superseded run never shows. The
// settings live in the settings store under "cssUnits."; the input belongs
// to the tool's PackToolState.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/WebPack/WebUnitsText.h"
#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class DataRow;
class InputPane;
class LiveComputeTask;
class ModeTabs;
class OutputPane;
class PackOptionsMenu;
class PackToolState;
class PaneHeader;
class QuietEmptyState;
class ResultCard;
class StatusLine;
class ToolBarRow;

namespace WebUnitsSettings {
inline const QString batch = QStringLiteral("cssUnits.batch");
inline const QString root = QStringLiteral("cssUnits.root");
inline const QString parent = QStringLiteral("cssUnits.parent");
inline const QString viewportWidth = QStringLiteral("cssUnits.vw");
inline const QString viewportHeight = QStringLiteral("cssUnits.vh");
inline const QString precision = QStringLiteral("cssUnits.precision");
inline const QString keepHairlines = QStringLiteral("cssUnits.keepHairlines");
inline const QString skipMedia = QStringLiteral("cssUnits.skipMedia");
}  // namespace WebUnitsSettings

class WebUnitsView final : public QWidget {
    Q_OBJECT

public:
    // One rewrite. The text enters by its owner's revision, so a keystroke in
    // megabytes compares integers; outside batch mode it is empty (revision
    // none), and the parent size and viewport, which the rewrite never reads,
    // are not part of it.
    struct BatchKey {
        std::optional<quint64> revision;
        QString text;
        double root = 16;
        int precision = 4;
        bool keep = true;
        bool skip = true;
        friend bool operator==(const BatchKey& a, const BatchKey& b) {
            return a.revision == b.revision && (a.root == b.root || (a.root != a.root && b.root != b.root)) && a.precision == b.precision && a.keep == b.keep &&
                   a.skip == b.skip;
        }
    };

    WebUnitsView(PackToolState& pack, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    ~WebUnitsView() override;

    PackToolState& pack() const { return pack_; }

    // The settings, as stored (a value of the wrong form reads as the default).
    bool batch() const;
    double root() const;
    double parentSize() const;
    double viewportWidth() const;
    double viewportHeight() const;
    int precision() const;
    bool keepHairlines() const;
    bool skipMedia() const;
    CSSUnitContext context() const;
    void setBatch(bool batch);
    void setRoot(double root);
    void setParentSize(double size);
    void chooseViewport(const QString& choice);
    void setPrecision(int precision);
    void setKeepHairlines(bool on);
    void setSkipMedia(bool on);

    BatchKey batchKey() const;
    const std::optional<WebUnitsText::BatchOutcome>& result() const { return result_; }
    bool working() const { return working_; }
    // Runs started so far (each key change starts one).
    quint64 runs() const { return runs_; }
    const LiveComputeTask& task() const { return *task_; }

    ModeTabs* modeTabs() const { return modeTabs_; }
    QLineEdit* rootField() const { return rootField_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    InputPane* inputPane() const { return inputPane_; }
    OutputPane* outputPane() const { return outputPane_; }
    // The convert mode's parts, built when that mode first shows; null before.
    PaneHeader* conversionsHeader() const { return header_; }
    ResultCard* card() const { return card_; }
    const std::vector<DataRow*>& rows() const { return rows_; }
    QuietEmptyState* emptyState() const { return empty_; }
    StatusLine* statusLine() const { return statusLine_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once: by the constructor, the
    // conversions when the convert mode first shows.
    ToolBarRow* buildToolbar();
    QWidget* buildRootGroup();
    PackOptionsMenu* buildOptionsMenu();
    AdaptiveSplit* buildPanes();
    QWidget* buildConversions();
    StatusLine* buildStatusLine();

    void inputChanged();
    void checkKey();
    void startRun(const BatchKey& key);

    PackToolState& pack_;
    vantrell::VantrellDefaults& defaults_;
    LiveComputeTask* task_;
    ModeTabs* modeTabs_;
    QLineEdit* rootField_;
    PackOptionsMenu* options_;
    InputPane* inputPane_;
    QStackedWidget* outputs_;
    QWidget* conversions_ = nullptr;
    PaneHeader* header_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ResultCard* card_ = nullptr;
    std::vector<DataRow*> rows_;
    QuietEmptyState* empty_ = nullptr;
    OutputPane* outputPane_;
    AdaptiveSplit* split_;
    StatusLine* statusLine_;

    QString shownInput_;
    quint64 shownRevision_;
    std::optional<BatchKey> key_;
    std::optional<WebUnitsText::BatchOutcome> result_;
    bool working_ = false;
    quint64 runs_ = 0;
    // Raised by every change of result_; the output pane shows one revision.
    quint64 resultRevision_ = 0;
    quint64 shownResultRevision_ = 0;
    bool shownBatch_ = false;
};

}  // namespace tinkerdesk
