#pragma once
// The licence screen: one of ten licences picked from a list or from the
// comparison popover, a name, a year and a project, and the full licence
// text or a source-file header behind the chosen comment marker. The six
// choices are stored settings; whether the popover is open belongs to the
// window's model.

#include <QAbstractListModel>
#include <QAbstractTableModel>
#include <QFrame>
#include <QObject>
#include <QWidget>

#include "Tinkerdesk/MiscPack/MiscLicenseText.h"

class QComboBox;
class QLabel;
class QListView;
class QTableView;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class MiscLabeledField;
class ModeTabs;
class OutputPane;
class PaneHeader;
class StatusLine;
class ToolBarRow;

class MiscLicenseState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool showComparison() const { return showComparison_; }
    void setShowComparison(bool show);

signals:
    void changed();

private:
    bool showComparison_ = false;
};

// The ten licences in the engine's order: the title, and the summary of the
// kind's comparison row under summaryRole.
class MiscLicenseListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int summaryRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
};

// The comparison table: licence, copyleft, patents, notice, in short.
class MiscLicenseComparisonModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { licence, copyleft, patents, notice, summary };
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// "Which Licence?": the comparison table, its legend and the disclaimer. A
// click on a licence's title chooses it.
class MiscLicenseComparison final : public QFrame {
    Q_OBJECT

public:
    explicit MiscLicenseComparison(QWidget* parent = nullptr);

    QTableView* table() const { return table_; }
    MiscLicenseComparisonModel* model() const { return model_; }
    // What a click on row's title does.
    void choose(int row);

signals:
    void chosen(LicenseKind kind);
    void dismissed();

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recolor();
    void fitRows();

    QTableView* table_;
    MiscLicenseComparisonModel* model_;
    QLabel* legend_;
    QLabel* notAdvice_;
};

class MiscLicenseGenView final : public QWidget {
    Q_OBJECT

public:
    // fullName and year are the defaults of the name and the year.
    MiscLicenseGenView(MiscLicenseState& ui, vantrell::VantrellDefaults& defaults, QString fullName, int year,
                       QWidget* parent = nullptr);
    // The account's full name and this year.
    MiscLicenseGenView(MiscLicenseState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    MiscLicenseState& state() const { return ui_; }
    MiscPackText::LicenseSettings settings() const;
    void setKind(LicenseKind kind);
    void setOutput(MiscLicenseOutput output);
    void setComment(MiscCommentStyle comment);
    const QString& shownText() const { return text_; }

    ModeTabs* outputTabs() const { return tabs_; }
    QComboBox* commentPicker() const { return comment_; }
    ChromeButton* compareButton() const { return compare_; }
    ChromeButton* saveButton() const { return save_; }
    PaneHeader* listHeader() const { return listHeader_; }
    QListView* licenceList() const { return list_; }
    MiscLabeledField* nameField() const { return name_; }
    MiscLabeledField* yearField() const { return yearField_; }
    MiscLabeledField* projectField() const { return project_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return status_; }
    MiscLicenseComparison* comparison() const { return comparison_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    QWidget* buildChoices();
    OutputPane* buildOutputPane();
    StatusLine* buildStatusLine();

    void save();
    void placeComparison();

    MiscLicenseState& ui_;
    vantrell::VantrellDefaults& defaults_;
    QString fullName_;
    int yearDefault_ = 0;
    ModeTabs* tabs_;
    QComboBox* comment_;
    QWidget* commentBox_;
    ChromeButton* compare_;
    ChromeButton* save_;
    PaneHeader* listHeader_;
    QListView* list_;
    MiscLicenseListModel* listModel_;
    MiscLabeledField* name_;
    MiscLabeledField* yearField_;
    MiscLabeledField* project_;
    OutputPane* outputPane_;
    StatusLine* status_;
    MiscLicenseComparison* comparison_;
    QString text_;
    bool refreshing_ = false;
};

}  // namespace tinkerdesk
