/*
 * Keeps the layout in memory and writes it to the settings store as JSON on each assignment. A
 * noted tool use waits on a single-shot timer; when that fires, the use is added to a copy of the
 * layout, which goes back through setLayout() and so is announced and saved.
 */
#include "Tinkerdesk/Core/SidebarLayoutStore.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <string>
#include <utility>

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

SidebarLayoutStore::SidebarLayoutStore(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), layout_(loadSidebarLayout(defaults)) {
    pendingUse_ = new QTimer(this);
    pendingUse_->setSingleShot(true);
    pendingUse_->setInterval(std::chrono::milliseconds(1000));
    connect(pendingUse_, &QTimer::timeout, this, [this] {
        if (const auto tool = std::exchange(pendingUseTool_, std::nullopt)) recordToolUse(*tool);
    });
}

void SidebarLayoutStore::setLayout(SidebarLayout layout) {
    layout_ = std::move(layout);
    emit layoutChanged();
    saveSidebarLayout();
}

void SidebarLayoutStore::saveSidebarLayout() {
    const std::string encoded = encodeJSON(layout_);
    defaults_.setValue(QString::fromUtf8(SidebarLayout::defaultsKey),
                       QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())));
}

void SidebarLayoutStore::noteToolUse(Tool tool) {
    pendingUseTool_ = tool;
    // Starting a running timer begins the second again: tool A noted at 0 ms and B at 600 ms leave
    // B alone to be counted, at about 1600 ms.
    pendingUse_->start();
}

void SidebarLayoutStore::recordToolUse(Tool tool) {
    SidebarLayout updated = layout_;
    updated.recordUse(tool, SidebarClock::now());
    setLayout(std::move(updated));
}

}  // namespace tinkerdesk

#include "moc_SidebarLayoutStore.cpp"
