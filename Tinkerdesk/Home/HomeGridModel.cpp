/*
 * Serves a grid of tool cards to a view as a two-level tree, sections above cards. setContent() is
 * where grid_ and cards_ change together, either through a model reset or by replacing cards one
 * at a time. The two run in parallel: data() answers for a section row from grid_ and for a card
 * from cards_. positionOf() and indexOf() translate between an index and a section and item, using
 * the internal id that the tree methods also read to tell the two levels apart.
 */
#include "Tinkerdesk/Home/HomeGridModel.h"

#include "Tinkerdesk/Home/HomeText.h"

namespace tinkerdesk {

namespace {

// Section rows carry 0 as their internal id, cards their section's row + 1.
constexpr quintptr sectionTag = 0;

QString qt(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

HomeGridModel::HomeGridModel(QObject* parent) : QAbstractItemModel(parent) {}

// Sections are compared at the same index by id and tools, so swapping two sections with different
// ids counts as a new shape and leads to a reset.
bool HomeGridModel::sameShape(const HomeGrid& a, const HomeGrid& b) {
    if (a.sections.size() != b.sections.size()) return false;
    for (std::size_t s = 0; s < a.sections.size(); ++s)
        if (a.sections[s].id != b.sections[s].id || a.sections[s].tools != b.sections[s].tools) return false;
    return true;
}

int HomeGridModel::setContent(HomeGrid grid, std::vector<std::vector<HomeToolCard>> cards) {
    // Both tests must pass before rows are kept: the loop below indexes cards_ with the new
    // section numbers, and indexes the view already holds must still mean the same tools.
    if (!sameShape(grid_, grid) || cards.size() != cards_.size()) {
        beginResetModel();
        grid_ = std::move(grid);
        cards_ = std::move(cards);
        endResetModel();
        int count = 0;
        for (const auto& section : cards_) count += static_cast<int>(section.size());
        return count;
    }
    grid_ = std::move(grid);
    int changed = 0;
    for (std::size_t s = 0; s < cards.size(); ++s) {
        std::vector<HomeToolCard>& old = cards_[s];
        std::vector<HomeToolCard>& now = cards[s];
        for (std::size_t i = 0; i < now.size() && i < old.size(); ++i) {
            const bool same = old[i] == now[i];
            // The comparison has to come before this move, which empties the new card. The value
            // is stored even when it compares equal, and before the signal, so a slot that reads
            // the model back gets the new card.
            old[i] = std::move(now[i]);
            if (same) continue;
            ++changed;
            const QModelIndex at = indexOf({static_cast<int>(s), static_cast<int>(i)});
            emit dataChanged(at, at);
        }
    }
    return changed;
}

const HomeToolCard* HomeGridModel::card(const QModelIndex& index) const {
    const auto position = positionOf(index);
    return position ? card(*position) : nullptr;
}

// Returns null for a position outside the cards. The pointer leads into cards_, so it must not be
// kept across setContent(), which overwrites or replaces what it points to.
const HomeToolCard* HomeGridModel::card(HomeGrid::Position position) const {
    if (position.section < 0 || static_cast<std::size_t>(position.section) >= cards_.size()) return nullptr;
    const auto& section = cards_[static_cast<std::size_t>(position.section)];
    if (position.item < 0 || static_cast<std::size_t>(position.item) >= section.size()) return nullptr;
    return &section[static_cast<std::size_t>(position.item)];
}

QModelIndex HomeGridModel::indexOf(HomeGrid::Position position) const {
    if (!card(position)) return {};
    // The section travels in the internal id, shifted by one to keep clear of the section tag:
    // item 4 of section 2 gets row 4 and id 3, and positionOf() takes the one off again.
    return createIndex(position.item, 0, static_cast<quintptr>(position.section) + 1);
}

std::optional<HomeGrid::Position> HomeGridModel::positionOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() == sectionTag) return std::nullopt;
    return HomeGrid::Position{static_cast<int>(index.internalId() - 1), index.row()};
}

QModelIndex HomeGridModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        if (static_cast<std::size_t>(row) >= cards_.size()) return {};
        return createIndex(row, 0, sectionTag);
    }
    // Cards have no children, so a card as parent yields an invalid index.
    if (parent.internalId() != sectionTag) return {};
    return indexOf({parent.row(), row});
}

QModelIndex HomeGridModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == sectionTag) return {};
    // The parent's row comes out of the child's id alone: id 3 leads to section row 2.
    return createIndex(static_cast<int>(child.internalId() - 1), 0, sectionTag);
}

int HomeGridModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(cards_.size());
    if (parent.internalId() != sectionTag || parent.column() != 0) return 0;
    const auto row = static_cast<std::size_t>(parent.row());
    return row < cards_.size() ? static_cast<int>(cards_[row].size()) : 0;
}

int HomeGridModel::columnCount(const QModelIndex&) const { return 1; }

QVariant HomeGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (index.internalId() == sectionTag) {
        const auto row = static_cast<std::size_t>(index.row());
        if (row >= grid_.sections.size()) return {};
        const HomeGrid::Section& section = grid_.sections[row];
        switch (role) {
            case Qt::DisplayRole: return qt(section.title);
            case Qt::AccessibleTextRole: return qt(section.title) + QStringLiteral(", ") + HomeText::sectionDetail(section);
            case Qt::DecorationRole: return HomeText::sectionSymbol(section.id);
            case SectionIDRole: return qt(section.id);
            case IsCardRole: return false;
            default: return {};
        }
    }
    const HomeToolCard* shown = card(index);
    if (!shown) return {};
    switch (role) {
        case Qt::DisplayRole: {
            const std::string_view name = title(shown->tool);
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        case Qt::ToolTipRole: return shown->toolTip();
        case Qt::AccessibleTextRole: return shown->accessibilityLabel();
        case Qt::AccessibleDescriptionRole: return shown->accessibilityHint();
        case SelectedRole: return shown->isFocused;
        case PinAccessibleTextRole: return HomeText::pinAccessibilityLabel(shown->tool, shown->isPinned);
        case IsCardRole: return true;
        default: return {};
    }
}

Qt::ItemFlags HomeGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    if (index.internalId() == sectionTag) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace tinkerdesk

#include "moc_HomeGridModel.cpp"
