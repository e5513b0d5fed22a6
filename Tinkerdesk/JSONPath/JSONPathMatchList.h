#pragma once
// The JSONPath screen's list of matches: a model over the state's display, a
// delegate that draws each match as its row ("#n", the path cut in the
// middle, its two copy buttons, up to three lines of the value's preview),
// and the list view that answers the buttons, Ctrl+C and the context menu.
// Only the rows on screen are drawn, so a thousand matches cost little.

#include <QAbstractListModel>
#include <QListView>
#include <QPoint>
#include <QRect>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

#include "Tinkerdesk/JSONPath/JSONPathState.h"

class QTimer;

namespace tinkerdesk {

class ValuePreviewModifier;

// Where the parts of one match row lie, worked out from the row's rectangle
// and the heights of its fonts; drawing and hit-testing share it.
struct JSONPathMatchRow {
    static constexpr int paddingX = 8;
    static constexpr int paddingY = 4;
    static constexpr int lineSpacing = 3;   // between the path line and the preview
    static constexpr int itemSpacing = 6;   // between the parts of the path line
    static constexpr int buttonSide = 18;
    static constexpr int iconSide = 13;
    static constexpr int maximumPreviewLines = 3;

    enum class Part { none, copyPath, copyValue };

    QRect number;
    QRect path;
    QRect copyPath;
    QRect copyValue;
    QRect preview;

    // previewLines is how many lines the preview takes (1 to 3).
    static JSONPathMatchRow layout(const QRect& rect, int numberWidth, int pathLineHeight, int previewLineHeight,
                                   int previewLines);
    // The row's height for that many preview lines.
    static int height(int pathLineHeight, int previewLineHeight, int previewLines);
    // How many characters of a monospaced preview fit on one line of width
    // (a character's advance is seldom a whole number of pixels).
    static int charactersPerLine(int width, qreal characterWidth);
    // The lines a preview of that many characters takes, at most three.
    static int previewLineCount(qsizetype characters, int width, qreal characterWidth);

    Part hitTest(const QPoint& point) const;
};

class JSONPathMatchModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;
    ~JSONPathMatchModel() override;

    // Shows the display's rows; the model keeps the display while it does.
    void setDisplay(std::shared_ptr<const JSONPathDisplay> display);
    const JSONPathRow* row(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const JSONPathDisplay> display_;
};

class JSONPathMatchListView;

class JSONPathMatchDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit JSONPathMatchDelegate(JSONPathMatchListView* list);

    // The row's geometry in the list as it is laid out now.
    JSONPathMatchRow geometry(const QRect& rect, const JSONPathRow& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int previewLines(const JSONPathRow& row) const;

    JSONPathMatchListView* list_;
};

class JSONPathMatchListView final : public QListView {
    Q_OBJECT

public:
    static constexpr int copiedDurationMs = 1200;

    explicit JSONPathMatchListView(QWidget* parent = nullptr);

    JSONPathMatchModel* matchModel() const { return model_; }
    JSONPathMatchDelegate* matchDelegate() const { return delegate_; }
    ValuePreviewModifier* valuePreview() const { return preview_; }

    // The part of a row under a point of the viewport.
    struct Hit {
        int row = -1;
        JSONPathMatchRow::Part part = JSONPathMatchRow::Part::none;
        friend bool operator==(const Hit&, const Hit&) = default;
    };
    Hit hitAt(const QPoint& viewportPoint) const;
    // What a click on that part does: copies the path or the value. False
    // when the point is on no button.
    bool press(const QPoint& viewportPoint);

    // The row's copies, through the pasteboard; true when they took.
    bool copyPath(int row);
    bool copyValue(int row);

    // The button under the pointer and the one that just copied.
    const Hit& hovered() const { return hovered_; }
    const Hit& copied() const { return copied_; }

signals:
    // A row's copy reached the clipboard.
    void didCopy(int row, JSONPathMatchRow::Part part);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void setHovered(const Hit& hit);
    void showCopied(const Hit& hit);

    JSONPathMatchModel* model_;
    JSONPathMatchDelegate* delegate_;
    ValuePreviewModifier* preview_;
    Hit hovered_;
    Hit copied_;
    QTimer* copiedTimer_;
};

}  // namespace tinkerdesk
