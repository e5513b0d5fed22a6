#pragma once
// The JSON formatter's filter row: the language tabs (JSONPath or jq), the
// expression field, the busy label while a filter over a large document
// runs, the raw-output switch, and the star and menu of the saved filters.
// The bar only edits the state's filter fields and the saved list; the
// screen's live filter run reacts to them and its status line reports the
// outcome. Everything shown is read again from the state and the store on
// every change, so a filter saved in another window shows at once.

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "TinkerdeskKit/JQ/SavedJSONFilters.h"

class QCheckBox;
class QMenu;

namespace tinkerdesk {

class ChromeButton;
class JSONSavedFilterStore;
class JSONState;
class ModeTabs;
class ToolBarRow;
class WorkingLabel;

// The texts of the bar (help in title case, labels in sentence case).
namespace JSONFilterBarText {
QString fieldHelp(JSONFilterKind kind);
QString fieldAccessibleLabel(JSONFilterKind kind);
QString fieldPrompt(JSONFilterKind kind);
QString starSymbol(bool saved);
QString starHelp(bool saved);
QString starAccessibleLabel(bool saved);
inline const QString languageHelp = QStringLiteral("Filter language");
inline const QString rawTitle = QStringLiteral("raw");
inline const QString rawHelp = QStringLiteral("Raw output: strings without quotes (jq -r)");
inline const QString menuHelp = QStringLiteral("Saved Filters");
inline const QString menuAccessibleLabel = QStringLiteral("Saved filters");
inline const QString noSavedFilters = QStringLiteral("No Saved Filters");
inline const QString clearSavedFilters = QStringLiteral("Clear Saved Filters");
}  // namespace JSONFilterBarText

// The expression field: plain text in the small monospaced face on the
// field fill, in a capsule-like rounded outline that turns accent while the
// field has focus. Escape empties it (the exit command).
class JSONFilterField final : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int fieldHeight = 22;
    static constexpr int horizontalPadding = 8;
    static constexpr qreal cornerRadius = 14;
    static constexpr int minimumWidth = 96;
    static constexpr int idealWidth = 180;
    static constexpr qreal focusOpacity = 0.6;

    explicit JSONFilterField(QWidget* parent = nullptr);

    // The outline drawn now.
    QColor borderColor() const;
    qreal borderWidth() const;
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void escapePressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshColors();
};

// The star of the saved filters: in the chrome button style, the kit's
// "star" in the primary colour, or its "star.fill" in the accent while the
// current filter is saved.
class JSONStarButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int iconSide = 14;

    explicit JSONStarButton(QWidget* parent = nullptr);

    bool isFilled() const { return filled_; }
    void setFilled(bool filled);
    QString symbol() const;
    // The colour the star is drawn in now.
    QColor starColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool filled_ = false;
    bool hovering_ = false;
};

class JSONFilterBar final : public QWidget {
    Q_OBJECT

public:
    // Both must outlive the bar.
    JSONFilterBar(JSONState& state, JSONSavedFilterStore& saved, QWidget* parent = nullptr);

    // The screen's busy flag for a large filter run.
    bool working() const { return working_; }
    void setWorking(bool working);

    // Whether the state's current filter (trimmed) is in the saved list.
    bool currentFilterSaved() const;
    bool fieldFocused() const;

    // The star: removes the current filter from the saved list when it is
    // there, else saves it in front.
    void toggleSaved();
    // Choosing a saved filter: its language, then its expression, then the
    // field takes focus. The list keeps its order.
    void recall(const SavedJSONFilter& filter);
    // The menu's entries as it opens now, as they read: one title per saved
    // filter, then "Clear Saved Filters"; or just "No Saved Filters".
    QStringList menuTitles();

    ToolBarRow* row() const { return row_; }
    ModeTabs* languageTabs() const { return tabs_; }
    JSONFilterField* field() const { return field_; }
    WorkingLabel* workingLabel() const { return workingLabel_; }
    QCheckBox* rawSwitch() const { return raw_; }
    JSONStarButton* starButton() const { return star_; }
    ChromeButton* menuButton() const { return menuButton_; }
    QMenu* menu() const { return menu_; }

public slots:
    void refresh();

private:
    void rebuildMenu();

    JSONState& state_;
    QPointer<JSONSavedFilterStore> saved_;
    bool working_ = false;
    ToolBarRow* row_;
    ModeTabs* tabs_;
    JSONFilterField* field_;
    WorkingLabel* workingLabel_;
    QCheckBox* raw_;
    JSONStarButton* star_;
    ChromeButton* menuButton_;
    QMenu* menu_;
};

}  // namespace tinkerdesk
