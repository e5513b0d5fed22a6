#pragma once
// The box shadow screen's "Layers" list: one row per layer (a swatch over a
// checkerboard and the layer's CSS value), drawn by a delegate over a model,
// since text may bring any number of layers. The list only shows and asks;
// the screen carries out what a click or the context menu asks for.

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

class QMenu;

namespace tinkerdesk {

class WebShadowLayerModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { colorRole = Qt::UserRole + 1, selectedRole };
    using QAbstractListModel::QAbstractListModel;

    // Resets only when the number of layers changes; otherwise the changed
    // rows report new data, so the view keeps its scroll position.
    void setShadow(const BoxShadow& shadow, int selected);
    const BoxShadow& shadow() const { return shadow_; }
    int selected() const { return selected_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    BoxShadow shadow_;
    int selected_ = 0;
};

class WebShadowLayerDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int padding = 4;
    static constexpr int swatchSize = 14;
    static constexpr int spacing = 8;
    static constexpr int rowSpacing = 2;
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class WebShadowLayerList final : public QListView {
    Q_OBJECT

public:
    // Rows shown before the list scrolls.
    static constexpr int visibleRows = 12;

    explicit WebShadowLayerList(QWidget* parent = nullptr);
    WebShadowLayerModel* layerModel() const { return model_; }
    void setShadow(const BoxShadow& shadow, int selected);
    // The row's context menu: Duplicate, Move Up, Move Down, Delete, with
    // their guards; owned by the caller.
    QMenu* makeContextMenu(int row, QWidget* parent);
    int rowHeight() const;

signals:
    void rowChosen(int row);
    void duplicateRequested(int row);
    void moveRequested(int row, int by);
    void deleteRequested(int row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();

    WebShadowLayerModel* model_;
    bool mirroring_ = false;
};

}  // namespace tinkerdesk
