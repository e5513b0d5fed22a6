#pragma once
// The JSON formatter's output pane while its output view is the tree: a
// header with the document's summary and the find, expand, collapse and
// copy buttons; the zoom and find bars when they apply; the outline (dimmed,
// under a badge, while it shows the last valid document) or an empty state;
// and the path bar. The screen owns the tree model and feeds it; the pane
// reads and drives it, and keeps only its copy counter and whether the find
// bar is open.

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"

class QStackedWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class CopiedChip;
class CopyButton;
class CopyFlash;
class EditorBox;
class JSONEmptyStateView;
class JSONFindBar;
class JSONPathBar;
class JSONZoomBar;
class PaneHeader;
class PaneIconButton;

// The outline the pane hosts for a model, made with the given parent. It
// registers itself as the model's driver and reads the notation of copied
// paths from defaults.
QWidget* makeJSONTreeOutline(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent);

// "Showing the last valid JSON" in orange on a capsule of the regular
// material, over the bottom edge of the outline while it is stale.
class JSONStaleBadge final : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int bottomInset = 8;
    static constexpr int iconSpacing = 4;
    static constexpr qreal borderOpacity = 0.35;

    explicit JSONStaleBadge(QWidget* parent = nullptr);

    static QString text();
    QColor foreground() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class JSONTreePane final : public QWidget {
    Q_OBJECT

public:
    // Expand All is offered up to this many nodes.
    static constexpr std::int64_t expandAllNodeLimit = 60000;
    static constexpr qreal staleOpacity = 0.45;
    static constexpr int spacing = 4;

    // onSample loads the sample document; the notation of copied paths is
    // kept in defaults.
    JSONTreePane(JSONTreeModel& model, std::function<void()> onSample, vantrell::VantrellDefaults& defaults,
                 QWidget* parent = nullptr);
    // The same over the standard settings.
    JSONTreePane(JSONTreeModel& model, std::function<void()> onSample, QWidget* parent = nullptr);

    // The screen's current output text, which the header's copy button copies.
    const QString& copyText() const { return copyText_; }
    void setCopyText(const QString& text);
    // The formatter's input has no characters at all.
    bool inputIsEmpty() const { return inputIsEmpty_; }
    void setInputIsEmpty(bool empty);

    // "Object · 1500 keys · 3,204 values": the root's type part and the node
    // count grouped in the locale; nothing without a document.
    static std::optional<QString> summary(const std::optional<JSONValue>& root, std::int64_t nodeCount,
                                          const QLocale& locale = QLocale());
    std::optional<QString> summary() const;

    int copies() const { return copies_; }
    bool showsFind() const { return showFind_; }
    // Whether the find bar is on screen: open, or a query is present, while
    // there is a document.
    bool findBarShown() const;

    JSONTreeModel* model() const { return model_; }
    PaneHeader* header() const { return header_; }
    PaneIconButton* findButton() const { return findButton_; }
    PaneIconButton* expandButton() const { return expandButton_; }
    PaneIconButton* collapseButton() const { return collapseButton_; }
    CopyButton* copyButton() const { return copyButton_; }
    JSONZoomBar* zoomBar() const { return zoomBar_; }
    JSONFindBar* findBar() const { return findBar_; }
    JSONPathBar* pathBar() const { return pathBar_; }
    EditorBox* editorBox() const { return box_; }
    QWidget* outline() const { return outline_; }
    JSONEmptyStateView* emptyState() const { return emptyState_; }
    JSONEmptyStateView* errorState() const { return errorState_; }
    // The content shown now: the outline or one of the two states.
    QWidget* currentContent() const;
    // The outline's opacity: 0.45 while the document is stale, else 1.
    qreal outlineOpacity() const;
    JSONStaleBadge* staleBadge() const { return staleBadge_; }
    CopyFlash* copyFlash() const { return flash_; }
    CopiedChip* copiedChip() const { return chip_; }

public slots:
    void refresh();
    // Closes the find bar when open, else opens it.
    void toggleFind();
    // Clears the query, hides the bar and focuses the outline.
    void closeFind();

signals:
    void copiesChanged(int copies);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A pane taken off screen (not a minimised window) comes back with the
    // find bar closed, as a new pane would; a query still keeps it open.
    void hideEvent(QHideEvent* event) override;

private:
    void placeStaleBadge();

    QPointer<JSONTreeModel> model_;
    QString copyText_;
    bool inputIsEmpty_ = true;
    int copies_ = 0;
    bool showFind_ = false;
    std::int64_t seenFocusRequest_;

    PaneHeader* header_;
    PaneIconButton* findButton_;
    PaneIconButton* expandButton_;
    PaneIconButton* collapseButton_;
    CopyButton* copyButton_;
    JSONZoomBar* zoomBar_;
    JSONFindBar* findBar_;
    QStackedWidget* stack_;
    QWidget* outline_;
    // Lays the text background over the outline while it is stale.
    QWidget* dimmer_;
    JSONEmptyStateView* emptyState_;
    JSONEmptyStateView* errorState_;
    EditorBox* box_;
    CopyFlash* flash_;
    CopiedChip* chip_;
    JSONStaleBadge* staleBadge_;
    JSONPathBar* pathBar_;
};

}  // namespace tinkerdesk
