#pragma once
// The time-zone converter's meeting planner: the 24 hours from the
// reference zone's midnight as a grid of zones by hours, each cell the
// zone's local hour tinted by the part of the day, outlined in green where
// every zone works and in the primary colour at the moment being
// converted. A caption sums up the shared working window; a click on a
// cell hands that column's hour to the screen. The grid is one table view
// over a model the strip refills in place, drawn by one delegate.

#include <QAbstractTableModel>
#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

#include "Tinkerdesk/MiscPack/MiscTimeZoneEngine.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

class QTableView;

namespace tinkerdesk {

class PaneHeader;

// Rows are the planner's zones; column 0 is the city, columns 1–24 the hours.
class MiscPlannerModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        phaseRole = Qt::UserRole,  // int of TimeZoneDayPhase
        dayStartRole,
        overlapRole,
        highlightRole,
        slotRole,  // seconds since 1970 of the column's slot
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setContent(TimeZonePlanner planner, std::optional<int> highlightColumn, bool use24h);
    const TimeZonePlanner& planner() const { return planner_; }
    std::optional<int> highlightColumn() const { return highlight_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    TimeZonePlanner planner_;
    std::vector<QString> cities_;
    std::vector<bool> overlap_;
    std::optional<int> highlight_;
    bool use24h_ = true;
};

class MiscPlannerStrip final : public QWidget {
    Q_OBJECT

public:
    static constexpr int labelWidth = 100;
    static constexpr int cellMinimumWidth = 14;
    static constexpr int rowHeight = 22;
    // What an hour's label keeps clear on each side of its cell, so that
    // the labels of neighbouring cells ("10:30 11:30") stay apart.
    static constexpr int labelInset = 3;

    // The font an hour's label is drawn in, in a cell of that width: the
    // base font, shrunk to fit within the insets down to 60 % of its size.
    static QFont cellFont(QFont base, const QString& text, qreal cellWidth);

    explicit MiscPlannerStrip(std::function<void(TimestampInstant)> pick, QWidget* parent = nullptr);

    void setContent(TimeZonePlanner planner, const TimeZone& reference, TimestampInstant highlight, bool use24h);

    PaneHeader* header() const { return header_; }
    QTableView* grid() const { return grid_; }
    MiscPlannerModel* model() const { return model_; }
    // What a click on the cell does.
    void clickCell(int row, int column);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::function<void(TimestampInstant)> pick_;
    QObject* delegate_;
    PaneHeader* header_;
    QTableView* grid_;
    MiscPlannerModel* model_;
};

}  // namespace tinkerdesk
