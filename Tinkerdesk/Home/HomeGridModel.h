#pragma once
// The home grid as an item model: one top-level row per section, the
// section's cards as its children. A new grid whose sections hold the same
// tools keeps the rows and announces only the cards that compare unequal to
// their previous value, so the view repaints just those; any other grid
// resets the model.

#include <QAbstractItemModel>

#include <vector>

#include "Tinkerdesk/Home/HomeToolCard.h"
#include "TinkerdeskKit/Search/HomeGrid.h"

namespace tinkerdesk {

class HomeGridModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        // True for a card, false for a section row.
        IsCardRole = Qt::UserRole + 1,
        // The card carries the focus ring: its selected state.
        SelectedRole,
        // The section's id, on section rows.
        SectionIDRole,
        // The pin button's accessible name: "Unpin <title>" or "Pin <title> to top".
        PinAccessibleTextRole,
    };

    explicit HomeGridModel(QObject* parent = nullptr);

    const HomeGrid& grid() const { return grid_; }
    // The grid and one card per tool of each section, in its order. Returns
    // how many cards were announced as changed (every card on a reset).
    int setContent(HomeGrid grid, std::vector<std::vector<HomeToolCard>> cards);

    const HomeToolCard* card(const QModelIndex& index) const;
    const HomeToolCard* card(HomeGrid::Position position) const;
    QModelIndex indexOf(HomeGrid::Position position) const;
    std::optional<HomeGrid::Position> positionOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    static bool sameShape(const HomeGrid& a, const HomeGrid& b);

    HomeGrid grid_;
    std::vector<std::vector<HomeToolCard>> cards_;
};

}  // namespace tinkerdesk
