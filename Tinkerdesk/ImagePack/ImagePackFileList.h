#pragma once
// The batch's images as one list view with one painted row per image (never
// a widget per row, so thousands of photos cost only what is on screen): a
// 32-point thumbnail on the checkerboard, the name shortened in the middle,
// the size, format and note, a spinner while the image is worked on or a red
// mark when it failed, and its size or its outputs' size. A click selects,
// the row menu exports, shows or removes, and Delete removes the selected
// image. The rows follow the batch: they are read from its items on every
// paint, so a thumbnail that arrives shows at once.

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <vector>

class QMenu;

namespace tinkerdesk {

class ImageBatchState;
class ImageDropTarget;
struct ImageBatchItem;

class ImageFileListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { IdRole = Qt::UserRole + 1, SelectedRole, DetailRole, SizeTextRole };

    explicit ImageFileListModel(ImageBatchState& batch, QObject* parent = nullptr);

    bool showsOutput() const { return showsOutput_; }
    void setShowsOutput(bool shows);

    // The item of a row, read from the batch; null past the end.
    const ImageBatchItem* itemAt(int row) const;
    int rowOf(const QUuid& id) const;
    bool isSelected(int row) const;
    ImageBatchState* batch() const { return batch_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follows the batch: the same images repaint in place, any other change
    // of the rows resets them.
    void sync();

private:
    QPointer<ImageBatchState> batch_;
    std::vector<QUuid> ids_;
    bool showsOutput_ = false;
};

class ImageFileRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int thumbSide = 32;
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int spacing = 8;
    static constexpr int rowGap = 2;
    static constexpr int statusSide = 12;

    explicit ImageFileRowDelegate(QObject* parent = nullptr);

    // The spinner's step (the list turns it while any image is worked on).
    void setSpinnerStep(int step) { spinnerStep_ = step; }

    // Where a row's parts are drawn.
    struct Layout {
        QRectF row;
        QRectF thumb;
        QRectF name;
        QRectF detail;
        QRectF status;
        QRectF size;
    };
    Layout layout(const QStyleOptionViewItem& option, const QString& sizeText) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    int spinnerStep_ = 0;
};

class ImageFileList final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal radius = 6;
    static constexpr int padding = 4;

    ImageFileList(ImageBatchState& batch, bool showsOutput, QWidget* parent = nullptr);

    QListView* view() const { return view_; }
    ImageFileListModel* model() const { return model_; }
    ImageFileRowDelegate* delegate() const { return delegate_; }
    bool isTargeted() const;

    // The row menu of an image: "Export…", "Show in File Manager", a
    // separator and "Remove". Owned by the caller.
    QMenu* makeRowMenu(const QUuid& id, QWidget* parent);
    // Delete: removes the selected image (the first while none is selected).
    void removeSelected();

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<ImageBatchState> batch_;
    QListView* view_;
    ImageFileListModel* model_;
    ImageFileRowDelegate* delegate_;
    ImageDropTarget* target_;
    QTimer spinner_;
    int spinnerStep_ = 0;
};

}  // namespace tinkerdesk
