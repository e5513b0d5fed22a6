#pragma once
// The .gitignore screen: templates ticked in a searchable list, grouped by
// kind unless a search is under way, combined in ticking order into the
// generated file, which is shown, copied from its pane or saved. The
// selection and the duplicate option are stored settings shared by every
// window; the query belongs to the window's model.

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "TinkerdeskKit/Misc/Gitignore.h"

class QCheckBox;
class QStackedWidget;
class QTreeView;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AdaptiveSplit;
class ChromeButton;
class EmptyHint;
class OutputPane;
class PaneHeader;
class QueryField;
class StatusLine;
class ToolBarRow;

// The window's model of the screen: the search text.
class MiscGitignoreState final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const QString& query() const { return query_; }
    void setQuery(const QString& query);

signals:
    void changed();

private:
    QString query_;
};

// The template list: four kind sections with their templates under them,
// or the search's matches flat. A template's check state is whether it is
// selected and its order role is its place in the selection (0 when not);
// ticking or unticking one asks the screen to toggle it.
class MiscGitignoreModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    static constexpr int orderRole = Qt::UserRole + 1;
    static constexpr int idRole = Qt::UserRole + 2;

    explicit MiscGitignoreModel(std::function<void(const QString&)> toggle, QObject* parent = nullptr);

    // A new list resets the model; the same list with another selection
    // only repaints the check marks and badges.
    void setContent(bool grouped, std::vector<GitignoreTemplate> results, QStringList selection);
    bool isGrouped() const { return grouped_; }
    // The template under an index, or null for a section.
    const GitignoreTemplate* entry(const QModelIndex& index) const;
    // The index of the template with that identifier, if listed.
    QModelIndex indexOf(const QString& id) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Section {
        GitignoreTemplate::Kind kind;
        std::vector<int> rows;  // into results_
    };

    std::function<void(const QString&)> toggle_;
    bool grouped_ = true;
    std::vector<GitignoreTemplate> results_;
    std::vector<Section> sections_;
    QStringList selection_;
};

class MiscGitignoreView final : public QWidget {
    Q_OBJECT

public:
    MiscGitignoreView(MiscGitignoreState& ui, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    MiscGitignoreState& state() const { return ui_; }
    QStringList selection() const;
    bool dedupe() const;
    void setDedupe(bool on);
    // The toggle step for one identifier.
    void toggle(const QString& id);
    // Empties the stored selection.
    void clearSelection();
    const GitignoreOutput& output() const { return output_; }

    QueryField* searchField() const { return search_; }
    QCheckBox* dedupeToggle() const { return dedupe_; }
    ChromeButton* clearButton() const { return clear_; }
    ChromeButton* saveButton() const { return save_; }
    PaneHeader* templatesHeader() const { return templatesHeader_; }
    QStackedWidget* listStack() const { return listStack_; }
    EmptyHint* noMatchHint() const { return noMatch_; }
    QTreeView* templateList() const { return tree_; }
    MiscGitignoreModel* templateModel() const { return model_; }
    QStackedWidget* outputStack() const { return outputStack_; }
    OutputPane* outputPane() const { return outputPane_; }
    StatusLine* statusLine() const { return status_; }

public slots:
    void refresh();

private:
    // The screen's parts, each built once by the constructor.
    ToolBarRow* buildToolbar();
    AdaptiveSplit* buildSplit();
    QWidget* buildTemplates();
    QStackedWidget* buildOutputStack();
    StatusLine* buildStatusLine();

    void save();

    MiscGitignoreState& ui_;
    vantrell::VantrellDefaults& defaults_;
    QueryField* search_;
    QCheckBox* dedupe_;
    ChromeButton* clear_;
    ChromeButton* save_;
    PaneHeader* templatesHeader_;
    QStackedWidget* listStack_;
    EmptyHint* noMatch_;
    QTreeView* tree_;
    MiscGitignoreModel* model_;
    QStackedWidget* outputStack_;
    OutputPane* outputPane_;
    StatusLine* status_;
    GitignoreOutput output_;
};

}  // namespace tinkerdesk
