#pragma once
// The URL encoder screen: percent-encodes text and decodes it back, and
// while decoding lists the URL's components and its query parameters, over
// the model's URLState.

#include <QAbstractTableModel>
#include <QLabel>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

#include "Tinkerdesk/Panes/CodecScreenParts.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/URL/URLState.h"

class QCheckBox;
class QSplitter;
class QTableView;

namespace tinkerdesk {

class EditorBox;
class EmptyHint;
class PaneHeader;

// The query parameters as a two-column table: names, and values (empty for
// a parameter written without "=").
class URLQueryModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum class Column { name, value };

    explicit URLQueryModel(QObject* parent = nullptr);

    // Shows these items, which stay where they are: the model reads them
    // in place and is given them again (or none) whenever they change. A
    // decoded megabyte can hold a hundred thousand parameters, which the
    // GUI thread neither copies nor frees.
    void setItems(const std::vector<QueryItem>* items);
    const std::vector<QueryItem>& items() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<QueryItem>* items_ = nullptr;
    int count_ = 0;
};

// A one-line value, shortened in the middle when it does not fit, with the
// whole value as its tooltip. Its text can be selected; copying it (Ctrl+C
// or the context menu) copies the whole value, not the shortened one.
class MiddleElidedValue final : public QLabel {
    Q_OBJECT

public:
    explicit MiddleElidedValue(QWidget* parent = nullptr);

    const QString& value() const { return value_; }
    void setValue(const QString& value);
    // What is drawn now.
    QString shownText() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fit();

    QString value_;
};

class URLToolView final : public QWidget {
    Q_OBJECT

public:
    // The components a URL can have: Scheme, User, Host, Port, Path, Query, Fragment.
    static constexpr int componentRows = 7;

    explicit URLToolView(URLState& state, QWidget* parent = nullptr);
    ~URLToolView() override;

    URLState& state() const { return state_; }
    bool working() const { return compute_->working(); }
    ModeTabs* modeTabs() const { return parts_.modeTabs; }
    QCheckBox* plusAsSpaceToggle() const { return plusAsSpace_; }
    InputPane* inputPane() const { return parts_.input; }
    OutputPane* outputPane() const { return parts_.output; }
    QSplitter* splitter() const { return splitter_; }
    PaneHeader* componentsHeader() const { return componentsHeader_; }
    QWidget* componentsGrid() const { return componentsGrid_; }
    QLabel* componentLabel(int row) const { return componentLabels_[static_cast<std::size_t>(row)]; }
    MiddleElidedValue* componentValue(int row) const { return componentValues_[static_cast<std::size_t>(row)]; }
    PaneHeader* queryHeader() const { return queryHeader_; }
    QTableView* queryTable() const { return table_; }
    URLQueryModel* queryModel() const { return model_; }
    EmptyHint* queryHint() const { return hint_; }

public slots:
    void refresh();

private:
    void showOutput();
    void showDetails();
    QWidget* placeOverDetails(QWidget* split);

    URLState& state_;
    QCheckBox* plusAsSpace_;
    CodecScreenParts parts_;
    QSplitter* splitter_;
    PaneHeader* componentsHeader_;
    QWidget* componentsGrid_;
    std::array<QLabel*, componentRows> componentLabels_{};
    std::array<MiddleElidedValue*, componentRows> componentValues_{};
    PaneHeader* queryHeader_;
    QTableView* table_;
    EditorBox* tableBox_;
    URLQueryModel* model_;
    EmptyHint* hint_;
    LiveCompute<URLState>* compute_ = nullptr;
    // What the details show, so a refresh that changes neither (the working
    // flag, the toggle) leaves the table alone.
    std::uint64_t outputGeneration_ = 0;
    std::uint64_t shownGeneration_ = 0;
    CodecMode shownMode_ = CodecMode::encode;
    bool detailsShown_ = false;
};

}  // namespace tinkerdesk
