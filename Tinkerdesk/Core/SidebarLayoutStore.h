#pragma once
// The user's sidebar layout: pinned, hidden and ordered tools and the use
// counts, read from the settings store when made and stored again on every
// assignment. The home grid, the sidebar and the Manage Tools window are
// handed this store; they need nothing else of the model.

#include <QObject>
#include <QTimer>

#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class SidebarLayoutStore final : public QObject {
    Q_OBJECT

public:
    // Reads the stored layout; writes nothing.
    explicit SidebarLayoutStore(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);

    const SidebarLayout& layout() const { return layout_; }
    // Emits layoutChanged(), then stores the layout.
    void setLayout(SidebarLayout layout);

    // Stores the layout under SidebarLayout::defaultsKey.
    void saveSidebarLayout();
    // Counts the tool as used when it stays shown for a second; a newer call
    // replaces the pending one.
    void noteToolUse(Tool tool);
    // Adds one use now and saves.
    void recordToolUse(Tool tool);

signals:
    void layoutChanged();

private:
    vantrell::VantrellDefaults& defaults_;
    SidebarLayout layout_;
    QTimer* pendingUse_ = nullptr;
    std::optional<Tool> pendingUseTool_;
};

}  // namespace tinkerdesk
