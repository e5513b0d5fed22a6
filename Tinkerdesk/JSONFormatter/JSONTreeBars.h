#pragma once
// The three small bars of the tree pane, each driving the tree model:
// the zoom bar (where the outline is zoomed, with links back out), the find
// bar (the query field, the match counter, previous, next and close) and the
// path bar (the selection's path as clickable segments, the notation of
// copied paths, a short note after each copy and a copy button for the
// whole path). The zoom and path bars set their text in the monospaced
// small style; the find bar only its field.
//
// Each bar builds its fixed controls once and refreshes on the model's
// changed(); the segment links are made again only when the segments
// themselves change.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolButton;
class QVariantAnimation;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class CopyButton;
class PaneIconButton;

// The bars' icon button, shared with the editors' find bar.
using JSONBarIconButton = BarIconButton;

// --- Zoom bar

class JSONZoomBar final : public QWidget {
    Q_OBJECT

public:
    explicit JSONZoomBar(JSONTreeModel& model, QWidget* parent = nullptr);

    // "Zoomed into " and the label for the last segment, "Zoom out to " and
    // the label for the others.
    static QString segmentAccessibleLabel(const QString& label, bool last);

    PaneIconButton* backButton() const { return back_; }
    JSONLinkButton* rootLink() const { return rootLink_; }
    // One link per component of the zoom path, in order.
    const QList<JSONLinkButton*>& segmentLinks() const { return links_; }
    // The labels the links show ("[3]", a key as it is).
    const QStringList& segmentLabels() const { return labels_; }

public slots:
    void refresh();

private:
    QPointer<JSONTreeModel> model_;
    PaneIconButton* back_;
    JSONLinkButton* rootLink_;
    QHBoxLayout* segmentsLayout_;
    QList<QWidget*> segmentWidgets_;
    QList<JSONLinkButton*> links_;
    QStringList labels_;
    JSONIndexPath shownPath_;
    std::int64_t shownGeneration_ = -1;
};

// --- Find bar

// Return in the field steps to the next hit, Shift+Return to the previous
// one; Escape closes the bar through onClose. The field takes the focus when
// the bar is shown and again whenever the model's find focus request moves.
class JSONFindBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal fillOpacity = 0.04;
    static constexpr qreal focusedBorderOpacity = 0.6;

    JSONFindBar(JSONTreeModel& model, std::function<void()> onClose, QWidget* parent = nullptr);

    QLineEdit* field() const { return field_; }
    QLabel* counter() const { return counter_; }
    JSONBarIconButton* previousButton() const { return previous_; }
    JSONBarIconButton* nextButton() const { return next_; }
    JSONBarIconButton* closeButton() const { return close_; }

    // The field has the keyboard focus.
    bool isFocused() const { return focused_; }
    // The counter is red: a query with no hits and no search running.
    bool counterIsWarning() const;
    // The border drawn now: the accent at 60 % while focused, else the
    // chrome's hairline.
    QColor borderColor() const;

public slots:
    void refresh();
    void focusField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The counter's colour is resolved again for a new appearance or theme.
    void changeEvent(QEvent* event) override;

private:
    void setFocused(bool focused);

    QPointer<JSONTreeModel> model_;
    std::function<void()> onClose_;
    QLineEdit* field_;
    QLabel* counter_;
    QWidget* steps_;
    JSONBarIconButton* previous_;
    JSONBarIconButton* next_;
    JSONBarIconButton* close_;
    bool focused_ = false;
    std::int64_t seenFocusRequest_;
};

// --- Path bar

// One segment of the path bar: a link for an index path. It tells the
// modifier keys of the click that triggered it (those of the mouse or key
// event, else the keyboard's state at that moment), offers "Copy path",
// "Copy value" and "Copy key" to assistive technologies, whose press is a
// plain click, and opens the bar's menu for it on a right click.
class JSONPathSegment final : public JSONLinkButton {
    Q_OBJECT

public:
    JSONPathSegment(JSONIndexPath path, const QString& label, bool emphasized, QWidget* parent = nullptr);

    const JSONIndexPath& path() const { return path_; }
    const QString& label() const { return label_; }
    // The modifier keys of the click being handled now.
    Qt::KeyboardModifiers clickModifiers() const;
    // Clicks the segment as if with these modifier keys held.
    void clickWith(Qt::KeyboardModifiers modifiers);

    static QStringList accessibilityActionNames();

signals:
    // A named accessibility action ran: "Copy path", "Copy value", "Copy key".
    void accessibilityAction(const QString& name);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    JSONIndexPath path_;
    QString label_;
    // Set only while an event that may click is handled.
    std::optional<Qt::KeyboardModifiers> eventModifiers_;
};

class JSONPathBar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int noteHoldMs = 1400;
    static constexpr int noteFadeInMs = 150;
    static constexpr int noteFadeOutMs = 200;
    static constexpr int minimumBarHeight = 20;
    static constexpr qreal cornerRadius = 6;
    static constexpr qreal fillOpacity = 0.04;

    // The notation is read from and written to defaults under
    // JSONState::pathNotationKey, through JSONState's reading rule.
    JSONPathBar(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);

    // The chosen notation, read anew from the settings on every call.
    JSONPathNotation notation() const;
    // Stores the notation's raw value.
    void setNotation(JSONPathNotation notation);
    // "JSONPath   $['store']['book'][0]": a row of the notation menu.
    static QString notationRowTitle(JSONPathNotation notation);

    // A click on a segment with the modifier keys it was made with: Ctrl
    // copies the path, Alt the value, Meta the key; none selects and
    // reveals the path.
    void segmentClicked(const JSONIndexPath& path, Qt::KeyboardModifiers modifiers);
    // Copies the path in the chosen notation and notes "Copied path".
    void copyPath(const JSONIndexPath& path);
    // Copies the value or key through the model and notes what it returns.
    void copy(JSONTreeCopyKind kind, const JSONIndexPath& path);
    // Shows the note for 1.4 s; an empty text does nothing. A newer note is
    // never cleared by an older one's timer.
    void showNote(const QString& text);
    const std::optional<QString>& note() const { return note_; }

    // The path the bar shows: the selection, else the root.
    JSONIndexPath shownPath() const;
    // What the bar's copy button copies: the shown path in the notation.
    QString pathText() const;

    // The root segment first, then one per component of the selection.
    const QList<JSONPathSegment*>& segments() const { return segments_; }
    QLabel* placeholder() const { return placeholder_; }
    QLabel* noteLabel() const { return noteLabel_; }
    QToolButton* notationButton() const { return notationButton_; }
    QMenu* notationMenu() const { return notationMenu_; }
    CopyButton* copyButton() const { return copyButton_; }
    // The context menu of a segment, built for it (owned by the caller).
    QMenu* makeSegmentMenu(JSONPathSegment* segment, QWidget* parent = nullptr);

signals:
    void noteChanged();

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildSegments(const std::optional<JSONIndexPath>& selected);
    void setNote(std::optional<QString> note);
    void refreshNotation();

    QPointer<JSONTreeModel> model_;
    vantrell::VantrellDefaults& defaults_;
    QScrollArea* scroll_;
    QWidget* strip_;
    QHBoxLayout* stripLayout_;
    QList<QWidget*> stripWidgets_;
    QList<JSONPathSegment*> segments_;
    QLabel* placeholder_;
    QLabel* noteLabel_;
    QGraphicsOpacityEffect* noteEffect_;
    QVariantAnimation* noteFade_;
    QToolButton* notationButton_;
    QMenu* notationMenu_;
    CopyButton* copyButton_;
    std::optional<QString> note_;
    std::optional<JSONIndexPath> shownSelection_;
    std::int64_t shownGeneration_ = -1;
    bool segmentsBuilt_ = false;
};

}  // namespace tinkerdesk
