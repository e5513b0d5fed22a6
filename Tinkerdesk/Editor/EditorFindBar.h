#pragma once
// The editors' find bar: a query field that searches as the user types, the
// match counter ("3 of 120"), a case switch, previous, next and close. It
// lies inside the editor's box above the text and searches any
// EditorFindTarget, on a worker thread for long texts (see
// EditorFindSearch), so typing in the field never waits for the document.
//
// Typing looks for the first match from where the search began (the caret
// when the bar opened, then the current match), so a longer query stays on
// the same place while it still matches there. Return steps to the next
// match, Shift+Return to the previous one, both wrapping around the text;
// Alt+C switches case sensitivity; Escape closes the bar, clears the
// highlights and gives the focus back to the text, the last match still
// selected. The matches on screen are highlighted, the current one more
// strongly. An edit of the text searches again after a short pause.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/EditorFindSearch.h"
#include "Tinkerdesk/Editor/EditorFindTarget.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace tinkerdesk {

class BarIconButton;

class EditorFindBar final : public QWidget, private EditorFindListener {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal fillOpacity = 0.04;
    static constexpr qreal focusedBorderOpacity = 0.6;
    // The pause after an edit of the text before it is searched again.
    static constexpr int editPauseMs = 150;
    // At most this many matches are highlighted at once.
    static constexpr qsizetype maximumHighlights = 2000;
    // A selection this short and on one line fills the field on opening.
    static constexpr qsizetype maximumSeedLength = 200;

    // The target must outlive the bar or be a widget (whose end the bar
    // notices); the bar starts hidden.
    explicit EditorFindBar(EditorFindTarget& target, QWidget* parent = nullptr);
    ~EditorFindBar() override;

    QLineEdit* field() const { return field_; }
    QLabel* counter() const { return counter_; }
    BarIconButton* caseButton() const { return case_; }
    BarIconButton* previousButton() const { return previous_; }
    BarIconButton* nextButton() const { return next_; }
    BarIconButton* closeButton() const { return close_; }

    const EditorFindQuery& query() const { return query_; }
    bool caseSensitive() const { return query_.caseSensitive; }
    // The matches of the last search, ascending, and which of them is
    // selected (none after an edit of the text moved the selection off).
    const std::vector<qsizetype>& matches() const { return result_.starts; }
    bool matchesTruncated() const { return result_.truncated; }
    std::optional<qsizetype> currentMatch() const { return current_; }
    bool isSearching() const { return runner_.isSearching() || editTimerActive(); }
    // The counter's text: "Searching…", "No matches", "1 match", "12
    // matches", "3 of 12" ("12+" once the kept matches ran out).
    QString status() const;
    // The counter is red: a query with no matches and no search running.
    bool counterIsWarning() const;
    bool isFocused() const { return focused_; }
    QColor borderColor() const;
    // The highlights last handed to the target.
    const QList<FindRange>& highlights() const { return highlights_; }

public slots:
    // Shows the bar (a short one-line selection becomes the query), focuses
    // the field with its text selected and searches.
    void open();
    // Hides the bar, clears the highlights and focuses the text.
    void close();
    void findNext();
    void findPrevious();
    void setCaseSensitive(bool sensitive);
    void setQuery(const QString& text);

signals:
    // A search's result arrived and the counter shows it.
    void searched();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Placement { fromAnchor, keepSelection };

    void findTextChanged() override;
    void findViewChanged() override;

    EditorFindTarget* target() const;
    const FindSnapshot& snapshot();
    void search(Placement placement);
    void searchFinished(const EditorFindResult& result);
    void step(bool forward);
    void selectMatch(qsizetype start);
    void updateHighlights();
    void refreshCounter();
    void setFocused(bool focused);
    bool editTimerActive() const;

    EditorFindTarget* target_;
    // The target's widget: once it is gone, the target is too.
    QPointer<QWidget> targetWidget_;
    EditorFindRunner runner_;
    FindSnapshot snapshot_;
    bool haveSnapshot_ = false;
    EditorFindQuery query_;
    EditorFindResult result_;
    std::optional<qsizetype> current_;
    qsizetype anchor_ = 0;
    Placement placement_ = Placement::fromAnchor;
    // A step asked for while a search was still running.
    std::optional<bool> pendingStep_;
    QList<FindRange> highlights_;
    QLineEdit* field_;
    QLabel* counter_;
    QWidget* steps_;
    BarIconButton* case_;
    BarIconButton* previous_;
    BarIconButton* next_;
    BarIconButton* close_;
    QTimer* editTimer_;
    QTimer* viewTimer_;
    bool focused_ = false;
};

}  // namespace tinkerdesk
