#pragma once
// The CSV-to-SQL screen: the CSV text on one side, the generated script on
// the other with SQL highlighting, the dialect and table name in the
// toolbar and the generator's switches in its options menu. The script is
// generated off the GUI thread once per new parse or option change.

#include <QWidget>

#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"

class QComboBox;
class QLineEdit;

namespace tinkerdesk {

class AdaptiveSplit;
class CSVPackDocument;
class CSVPackInputPane;
class CSVToSQLToolState;
class PackOptionsMenu;
class OutputPane;
class PackToolState;
class StatusLine;
class WorkingLabel;

class CSVToSQLToolView final : public QWidget {
    Q_OBJECT

public:
    struct Key {
        std::uint64_t revision = 0;
        CSVSQLOptions options;
        friend bool operator==(const Key&, const Key&) = default;
    };

    CSVToSQLToolView(PackToolState& base, CSVToSQLToolState& state, CSVPackDocument& doc, QWidget* parent = nullptr);
    ~CSVToSQLToolView() override;

    bool working() const;
    QComboBox* dialectPicker() const { return dialect_; }
    QLineEdit* tableNameField() const { return tableName_; }
    PackOptionsMenu* optionsMenu() const { return options_; }
    CSVPackInputPane* inputPane() const { return input_; }
    OutputPane* outputPane() const { return output_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    void recompute();

    PackToolState& base_;
    CSVToSQLToolState& state_;
    CSVPackDocument& doc_;
    CSVPackCompute<Key>* compute_;
    QComboBox* dialect_;
    QLineEdit* tableName_;
    WorkingLabel* workingLabel_;
    PackOptionsMenu* options_;
    CSVPackInputPane* input_;
    OutputPane* output_;
    AdaptiveSplit* split_;
    StatusLine* status_;
    std::uint64_t shownOutput_ = 0;
};

}  // namespace tinkerdesk
