#pragma once
// What Lenient mode fixed: the small status-row button that names how many
// kinds of problem were repaired, and the popover it opens above itself,
// which lists where each repair was made (the first JSONRepairReport::maxListed
// of them, built a page at a time as the list scrolls) and says that the
// output is strict JSON.

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include "TinkerdeskKit/JSON/JSONRepair.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tinkerdesk {

// The texts of the button, the popover and its rows.
namespace JSONRepairsText {
// "3 fixes · output is strict JSON" (the total of every repair, not of kinds).
QString countLine(const JSONRepairReport& report);
// "500 more not listed" when fewer repairs are listed than were made.
std::optional<QString> moreLine(const JSONRepairReport& report);
// "12:5".
QString position(const JSONRepair& repair);
// "Line 12, column 5: Comment removed, // note".
QString rowAccessibleLabel(const JSONRepair& repair);
// "Repaired 2 issues: 2 trailing commas and 1 comment".
QString buttonAccessibleLabel(const JSONRepairReport& report);
QString buttonHelp();
QString buttonAccessibleHint();
}  // namespace JSONRepairsText

// One listed repair: its position, the kind's title and, when there is one,
// the detail cut in the middle. The texts can be selected and copied.
class JSONRepairRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int positionWidth = 56;
    static constexpr int maximumDetailWidth = 120;

    explicit JSONRepairRow(const JSONRepair& repair, QWidget* parent = nullptr);

    QLabel* positionLabel() const { return position_; }
    QLabel* titleLabel() const { return title_; }
    // Null when the repair has no detail.
    QLabel* detailLabel() const { return detail_; }
    // The detail as drawn (elided to maximumDetailWidth).
    QString shownDetail() const;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QString detailText_;
    QLabel* position_;
    QLabel* title_;
    QLabel* detail_ = nullptr;
};

// The popover's content: the summary, the count line, a divider and the
// scrolling list of rows (at most maximumListHeight high).
class JSONRepairsList final : public QWidget {
    Q_OBJECT

public:
    static constexpr int listWidth = 360;
    static constexpr int padding = 16;
    static constexpr int spacing = 8;
    static constexpr int headerSpacing = 4;
    static constexpr int rowSpacing = 4;
    static constexpr int maximumListHeight = 240;
    // Rows are made this many at a time, the next page when the list
    // scrolls near its end.
    static constexpr int pageSize = 60;

    explicit JSONRepairsList(JSONRepairReport report, QWidget* parent = nullptr);

    const JSONRepairReport& report() const { return report_; }
    QLabel* summaryLabel() const { return summary_; }
    QLabel* countLabel() const { return count_; }
    // Null when every repair is listed.
    QLabel* moreLabel() const { return more_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // Rows made so far, and the row at an index (null when not made yet).
    int builtRows() const { return static_cast<int>(built_); }
    JSONRepairRow* row(int index) const;
    // Makes rows until at least count exist (or all of them do).
    void buildRows(int count);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void scrolled(int value);
    void fitHeight();

    JSONRepairReport report_;
    std::size_t built_ = 0;
    QLabel* summary_;
    QLabel* count_;
    QFrame* divider_;
    QScrollArea* scroll_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QLabel* more_ = nullptr;
};

// The popover window: a frameless popup holding one list, closed by a click
// outside or Escape.
class JSONRepairsPopover final : public QFrame {
    Q_OBJECT

public:
    explicit JSONRepairsPopover(const JSONRepairReport& report, QWidget* parent = nullptr);
    JSONRepairsList* list() const { return list_; }
    // Shows it centred above anchor's top edge, kept on anchor's screen.
    void popUp(QWidget* anchor);

signals:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    JSONRepairsList* list_;
};

// The wrench in orange and the report's summary in the secondary colour,
// borderless. Pressing it opens the popover, pressing it again closes it.
class JSONRepairsButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int spacing = 4;

    explicit JSONRepairsButton(QWidget* parent = nullptr);

    const JSONRepairReport& report() const { return report_; }
    // A new report closes a popover showing the old one.
    void setReport(JSONRepairReport report);

    bool isShowing() const { return popover_ != nullptr; }
    JSONRepairsPopover* popover() const { return popover_; }
    void setShowing(bool showing);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void showingChanged(bool showing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    JSONRepairReport report_;
    QPointer<JSONRepairsPopover> popover_;
};

}  // namespace tinkerdesk
