#pragma once
// The password screen's result list: the generated strings by position, a
// row delegate that paints the stripes, the hover wash and the copy button,
// and the list view that copies a row concealed from its button, from
// Enter or Ctrl+C on the current row or from its context menu. The painted
// button is no widget: the keyboard reaches the rows through the list (a
// Tab stop whose arrows move the current row), and assistive technologies
// see each row as a list item with a "Copy" action and the button inside.
// The rows keep their places across a regeneration, only their values
// change, so a thousand strings cost the rows on screen and nothing is
// rebuilt per keystroke.

#include <QAbstractListModel>
#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTimer>

#include "TinkerdeskKit/Encoding/PasswordTool.h"

namespace tinkerdesk {

class GeneratedStringModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // New strings: rows that stay change their value in place, rows past
    // the new end go, new ones are added at the end.
    void setStrings(const QStringList& strings, PasswordMode mode);
    const QStringList& strings() const { return strings_; }
    PasswordMode mode() const { return mode_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList strings_;
    PasswordMode mode_ = PasswordMode::password;
};

class GeneratedStringList;

// One row: the value in the mono style on one line, cut in the middle, and
// the compact copy button at the trailing edge, shown only while the row is
// hovered (or just copied); 8 in left and right, 4 above and below.
class GeneratedStringRow final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int paddingX = 8;
    static constexpr int paddingY = 4;
    static constexpr int spacing = 8;
    static constexpr int buttonSide = 20;
    static constexpr int iconSide = 14;

    explicit GeneratedStringRow(GeneratedStringList* list);

    // Where a row of these bounds draws its copy button.
    static QRect copyButtonRect(const QRect& row);
    static int rowHeight(const QFontMetrics& mono);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    GeneratedStringList* list_;
};

class GeneratedStringList final : public QListView {
    Q_OBJECT

public:
    static constexpr int copiedDurationMs = 1200;

    explicit GeneratedStringList(QWidget* parent = nullptr);

    GeneratedStringModel* stringModel() const { return model_; }
    void setStrings(const QStringList& strings, PasswordMode mode);

    // The row under the pointer, -1 for none.
    int hoveredRow() const { return hovered_; }
    // The row whose copy shows its checkmark, -1 for none.
    int copiedRow() const { return copied_; }
    // Copies the row's value, concealed; true when it reached the clipboard.
    bool copyRow(int row);
    // The context menu's item for a row: "Copy password 3".
    QString copyActionTitle(int row) const;

    // The name of a row's accessible action that copies it.
    static inline const QString copyActionName = QStringLiteral("Copy");

signals:
    void rowCopied(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setHovered(int row);
    void updateRow(int row);

    GeneratedStringModel* model_;
    int hovered_ = -1;
    int copied_ = -1;
    int pressedButton_ = -1;
    QTimer copiedReset_;
};

}  // namespace tinkerdesk
