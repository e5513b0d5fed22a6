#pragma once
// The kit's views as a snapshot driver renders them: each family of the kit
// lists its views by name with the size to render them at.

#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace vantrell {

struct VantrellSnapshotView {
    QString name;
    QSize size;
    // Makes a fresh view; the driver owns and deletes it.
    std::function<QWidget*()> make;
};

// The flat components (buttons, cards, pills, empty state, indicators).
std::vector<VantrellSnapshotView> componentSnapshotViews();

}  // namespace vantrell
