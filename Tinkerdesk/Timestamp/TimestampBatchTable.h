#pragma once
// The converted lines of a multi-line timestamp input: a table of the line,
// its local time, ISO 8601 in UTC, Unix seconds and the relative phrase,
// with dashes for lines that do not read, and the same rows as
// tab-separated text for the clipboard.

#include <QAbstractTableModel>
#include <QTableView>

#include <vector>

#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

namespace TimestampBatchText {
inline const QString dash = QStringLiteral("\u2014");
inline const QString dashHelp = QStringLiteral("Not a timestamp, date or expression");
inline const QString accessibleLabel = QStringLiteral("Converted timestamps, one row per line");
inline const QString header = QStringLiteral("Input\tLocal\tISO 8601 (UTC)\tUnix seconds");
}  // namespace TimestampBatchText

class TimestampBatchModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { inputColumn, localColumn, isoColumn, unixColumn, relativeColumn, columnTotal };

    explicit TimestampBatchModel(QObject* parent = nullptr);

    void setRows(std::vector<TimestampBatchRow> rows);
    const std::vector<TimestampBatchRow>& rows() const { return rows_; }
    // The widget whose theme colours the dashes.
    void setColorSource(const QWidget* view) { view_ = view; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TimestampBatchRow> rows_;
    const QWidget* view_ = nullptr;
};

class TimestampBatchTable final : public QTableView {
    Q_OBJECT

public:
    static constexpr int unixMinimumWidth = 88;
    static constexpr int unixIdealWidth = 112;
    static constexpr int relativeMinimumWidth = 80;
    static constexpr int relativeIdealWidth = 112;

    explicit TimestampBatchTable(QWidget* parent = nullptr);

    TimestampBatchModel& batchModel() const { return *model_; }
    void setRows(std::vector<TimestampBatchRow> rows);

    // The header line, then one line per row: the input and the three
    // values, tab-separated; an unreadable line's values are empty. Nothing
    // is quoted; no line feed follows the last line.
    static QString tsv(const std::vector<TimestampBatchRow>& rows);

private:
    TimestampBatchModel* model_;
};

}  // namespace tinkerdesk
