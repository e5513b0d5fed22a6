#pragma once
// The MIME Types screen: Lookup (the type of an extension or file name and
// the extensions of a type), Browse (the whole table under a filter) and
// Detect File (what dropped or chosen files really are, against what their
// names claim). Files dropped anywhere on the screen are examined, whatever
// the tab; on the Detect File tab Ctrl+O chooses files.

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEModel.h"

class QFileDialog;
class QLineEdit;
class QShortcut;
class QStackedWidget;
class QTableView;

namespace tinkerdesk {

class ChromeButton;
class LiveComputeTask;
class CopyButton;
class EditorBox;
class EmptyHint;
class InputPane;
class ModeTabs;
class PaneHeader;
class StatusLine;
class ToolEmptyState;
class WorkingLabel;

// The rows of one of the three tables, read from the model's own lists:
// the table is told to reload when they change, and no row is copied.
class SecurityMIMETableModel final : public QAbstractTableModel {
public:
    SecurityMIMETableModel(SecurityMIMEModel& model, SecurityMIMETab tab, QObject* parent = nullptr);

    // Reads the rows again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SecurityMIMEModel& model_;
    SecurityMIMETab tab_;
    int rows_ = 0;
};

// The dashed rounded frame of the empty Detect File tab, accent-coloured
// while files hover over the screen; or, as the overlay of a filled table,
// a solid accent frame shown only while they hover.
class SecurityMIMEDropFrame final : public QWidget {
    Q_OBJECT

public:
    enum class Kind { area, overlay };
    explicit SecurityMIMEDropFrame(Kind kind, QWidget* parent = nullptr);

    bool isTargeted() const { return targeted_; }
    void setTargeted(bool targeted);
    QColor strokeColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    bool targeted_ = false;
};

class SecurityMIMEView final : public QWidget {
    Q_OBJECT

public:
    explicit SecurityMIMEView(SecurityMIMEModel& state, bool dropTargeted = false, QWidget* parent = nullptr);

    SecurityMIMEModel& state() const { return state_; }
    bool dropTargeted() const { return dropTargeted_; }

    // The open panel, free-standing; its chosen files go to the model
    // unless the model is gone by then. Returned open, for tests to drive.
    QFileDialog* chooseFiles();
    // "Export…": the current tab's table and a line feed, saved.
    void exportTable();
    // What a drop of these URLs does: the local files, in a file manager's
    // name order, to the model. False when none was a local file.
    bool handleDrop(const QList<QUrl>& urls);

    ModeTabs* modeTabs() const { return tabs_; }
    QLineEdit* filterField() const { return filter_; }
    WorkingLabel* workingLabel() const { return working_; }
    ChromeButton* openButton() const { return open_; }
    ChromeButton* clearButton() const { return clear_; }
    ChromeButton* exportButton() const { return export_; }
    QStackedWidget* pages() const { return stack_; }
    InputPane* inputPane() const { return input_; }
    PaneHeader* resultsHeader() const { return resultsHeader_; }
    CopyButton* copyButton() const { return copy_; }
    QTableView* lookupTable() const { return lookupTable_; }
    EmptyHint* lookupHint() const { return lookupHint_; }
    QTableView* browseTable() const { return browseTable_; }
    EmptyHint* noMatchHint() const { return noMatch_; }
    StatusLine* browseStatus() const { return browseStatus_; }
    SecurityMIMEDropFrame* dropArea() const { return dropArea_; }
    ToolEmptyState* dropEmptyState() const { return dropEmpty_; }
    QTableView* detectTable() const { return detectTable_; }
    SecurityMIMEDropFrame* dropOverlay() const { return dropOverlay_; }
    StatusLine* detectStatus() const { return detectStatus_; }
    QShortcut* openShortcut() const { return openShortcut_; }
    QShortcut* copyShortcut() const { return copyShortcut_; }
    // The lookup's runs (tests wait for the newest to publish).
    const LiveComputeTask* computeHelper() const { return &compute_->task(); }

public slots:
    void refresh();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeLookupPage();
    QWidget* makeBrowsePage();
    QWidget* makeDetectPage();
    void setDropTargeted(bool targeted);
    void placeOverlays();

    SecurityMIMEModel& state_;
    bool dropTargeted_;
    SecurityMIMETableModel* lookupModel_;
    SecurityMIMETableModel* browseModel_;
    SecurityMIMETableModel* detectModel_;
    // What the tables show now, so a change elsewhere reloads none of them.
    std::optional<quint64> shownInput_;
    std::optional<quint64> shownLookup_;
    std::optional<QString> shownFilter_;
    std::optional<quint64> shownFiles_;

    ModeTabs* tabs_ = nullptr;
    QLineEdit* filter_ = nullptr;
    WorkingLabel* working_ = nullptr;
    ChromeButton* open_ = nullptr;
    ChromeButton* clear_ = nullptr;
    ChromeButton* export_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    InputPane* input_ = nullptr;
    PaneHeader* resultsHeader_ = nullptr;
    CopyButton* copy_ = nullptr;
    EditorBox* lookupBox_ = nullptr;
    QTableView* lookupTable_ = nullptr;
    EmptyHint* lookupHint_ = nullptr;
    EditorBox* browseBox_ = nullptr;
    QTableView* browseTable_ = nullptr;
    EmptyHint* noMatch_ = nullptr;
    StatusLine* browseStatus_ = nullptr;
    SecurityMIMEDropFrame* dropArea_ = nullptr;
    ToolEmptyState* dropEmpty_ = nullptr;
    QWidget* detectFilled_ = nullptr;
    EditorBox* detectBox_ = nullptr;
    QTableView* detectTable_ = nullptr;
    SecurityMIMEDropFrame* dropOverlay_ = nullptr;
    StatusLine* detectStatus_ = nullptr;
    QShortcut* openShortcut_ = nullptr;
    QShortcut* copyShortcut_ = nullptr;
    CancellableCompute<SecurityMIMEModel>* compute_ = nullptr;
};

}  // namespace tinkerdesk
